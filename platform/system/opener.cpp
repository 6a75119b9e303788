/*
 * Opens a file with the desktop's application, or hands it to a named program that is either left
 * running or waited for. The desktop route first asks runsAsProgram and refuses a file that would
 * run instead of being shown. The program routes resolve the name through findProgram and give up
 * when nothing is found. The last step of each route calls the matching Launcher function if one
 * is set, else the real system call; setLauncher replaces the whole set for the process.
 */
#include "platform/system/opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform::system {

namespace {

Launcher& launcher() {
    static Launcher l;
    return l;
}

bool realDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool realStart(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool realRun(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1)) return false;
    // Repaints go on while the program runs; clicks and keys are held back.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // An error can also be reported while the program is still running; the wait ends here only if
    // it has stopped, as when it never emits finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process] {
        if (process.state() == QProcess::NotRunning) loop.quit();
    });
    // The program may have ended before the connections were made. Its signal would then be
    // missed, and the loop would never quit without this check.
    if (process.state() != QProcess::NotRunning) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // True means the program was started and has ended; its exit code is not looked at.
    return true;
}

// Types that run, by their MIME names and what they inherit from.
bool programType(const QMimeType& type) {
    static const QStringList programs = {
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-sharedlib"),
        QStringLiteral("application/x-pie-executable"),
        QStringLiteral("application/x-shellscript"),
        QStringLiteral("application/x-desktop"),
        QStringLiteral("application/x-ms-dos-executable"),
        QStringLiteral("application/x-msdownload"),
        QStringLiteral("application/x-ms-shortcut"),
        QStringLiteral("application/x-msi"),
        QStringLiteral("application/x-bat"),
        QStringLiteral("application/x-msdos-program"),
        QStringLiteral("application/vnd.microsoft.portable-executable"),
        QStringLiteral("application/x-java-archive"),
        QStringLiteral("text/x-python"),
        QStringLiteral("text/x-python3"),
        QStringLiteral("application/x-perl"),
        QStringLiteral("application/x-ruby"),
        QStringLiteral("application/javascript"),
    };
    if (!type.isValid()) return false;
    for (const QString& p : programs) {
        // inherits() is true for the type itself as well as for its ancestors, so derived types
        // need no entry in the list.
        if (type.inherits(p)) return true;
    }
    return false;
}

}  // namespace

bool runsAsProgram(const QString& path) {
    const QFileInfo info(path);
    static const QStringList extensions = {
        QStringLiteral("desktop"), QStringLiteral("exe"), QStringLiteral("com"),
        QStringLiteral("bat"),     QStringLiteral("cmd"), QStringLiteral("pif"),
        QStringLiteral("lnk"),     QStringLiteral("scr"), QStringLiteral("msi"),
        QStringLiteral("sh"),      QStringLiteral("run"), QStringLiteral("appimage"),
        QStringLiteral("jar"),     QStringLiteral("vbs"), QStringLiteral("js"),
        QStringLiteral("py"),      QStringLiteral("pl"),  QStringLiteral("so"),
    };
    // Only the part after the last dot counts, in any case: "photo.pdf.EXE" gives "exe", while
    // "libx.so.1" gives "1" and is left to the checks below.
    if (extensions.contains(info.suffix().toLower())) return true;
    const QMimeDatabase mimes;
    // The content tells first (an ELF named rapport.doc is still a program),
    // then the name.
    if (programType(mimes.mimeTypeForFile(path, QMimeDatabase::MatchContent))) return true;
    if (programType(mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension))) return true;
    // A file that starts with "#!" is a script whatever its name.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (file.read(2) == "#!") return true;
    }
    return false;
}

bool openWithDesktop(const QString& path) {
    // Comes before the launcher is consulted, so a replacement is not called for such a file
    // either. The caller gets the same false as for a failed opening.
    if (runsAsProgram(path)) return false;
    const auto& desktop = launcher().desktop;
    return desktop ? desktop(path) : realDesktop(path);
}

QString findProgram(const QString& program) {
    const QString p = program.trimmed();
    if (p.isEmpty()) return {};
    // A slash makes it a path, taken from the current directory if relative; a bare name is
    // searched in PATH. isFile() matters because folders usually carry the execute bit too.
    if (p.contains(QLatin1Char('/'))) {
        const QFileInfo info(p);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(p);
}

bool startProgram(const QString& program, const QString& file) {
    const QString found = findProgram(program);
    if (found.isEmpty()) return false;
    const auto& start = launcher().start;
    // The file is one element of the argument list, so spaces in its name need no quoting.
    return start ? start(found, {file}) : realStart(found, {file});
}

bool runProgramAndWait(const QString& program, const QString& file) {
    const QString found = findProgram(program);
    if (found.isEmpty()) return false;
    const auto& run = launcher().run;
    return run ? run(found, {file}) : realRun(found, {file});
}

Launcher setLauncher(Launcher l) {
    // Returned so that the caller can put it back later. A function left empty in the new set
    // falls back to the real call.
    Launcher previous = launcher();
    launcher() = std::move(l);
    return previous;
}

}  // namespace platform::system
