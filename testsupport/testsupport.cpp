/*
 * Backs the tests with throwaway folders, a switchable time zone and a snapshot of a folder tree.
 * TempFolders and LocalTimeZone work through environment variables, which belong to the whole
 * process: the constructor sets them and the destructor undoes them, so two objects of one class
 * must not overlap carelessly in time.
 */
#include "testsupport/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <ctime>

namespace testsupport {

QString resourcesDir() { return QStringLiteral(ORVANTEL_RESOURCES_DIR); }

TempFolders::TempFolders() {
    EXPECT_TRUE(dir_.isValid());
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("program"));
    root.mkpath(QStringLiteral("windows"));
    root.mkpath(QStringLiteral("windows/system"));
    // The source names double as the target names, so the copies keep their lower case.
    for (const char* name : {"langue1.lex", "langue2.lex"}) {
        QFile::copy(resourcesDir() + '/' + name, programDir() + '/' + name);
    }
    qputenv("ORVANTEL_PROGRAM_DIR", programDir().toUtf8());
    qputenv("ORVANTEL_WINDOWS_DIR", windowsDir().toUtf8());
    qputenv("ORVANTEL_SYSTEM_DIR", (windowsDir() + QStringLiteral("/system")).toUtf8());
}

// Both members are read before TZ is overwritten. had_ tells an unset TZ from an empty one, which
// qgetenv returns alike.
LocalTimeZone::LocalTimeZone(const char* tz)
    : before_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    // The C library keeps its own reading of TZ until tzset() runs again.
    tzset();
}

LocalTimeZone::~LocalTimeZone() {
    if (had_) {
        qputenv("TZ", before_);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

TempFolders::~TempFolders() {
    qunsetenv("ORVANTEL_PROGRAM_DIR");
    qunsetenv("ORVANTEL_WINDOWS_DIR");
    qunsetenv("ORVANTEL_SYSTEM_DIR");
}

QString TempFolders::programDir() const { return dir_.path() + QStringLiteral("/program"); }
QString TempFolders::windowsDir() const { return dir_.path() + QStringLiteral("/windows"); }
QString TempFolders::path(const QString& name) const { return dir_.path() + '/' + name; }

QStringList treeDigest(const QString& folder) {
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A folder keeps "/" as its digest, and a file that cannot be opened gets "<absent>".
        QByteArray digest("/");
        if (!QFileInfo(path).isDir()) {
            QFile f(path);
            digest = f.open(QIODevice::ReadOnly)
                         ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()
                         : QByteArray("<absent>");
        }
        lines << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                     QString::fromLatin1(digest);
    }
    // QDirIterator promises no order, so two equal trees compare equal only once sorted.
    lines.sort();
    return lines;
}

}  // namespace testsupport
