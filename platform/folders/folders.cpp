/*
 * Works out the base folders from environment variables with fallbacks, and turns stored names
 * into usable paths. The system folder falls back on the Windows folder, that on the configuration
 * folder and that on the home folder, so moving an outer one moves those that depend on it. No
 * folder is cached: a changed variable takes effect at the next call. Asking for the Windows or
 * system folder also creates it.
 */
#include "platform/folders/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::folders {

namespace {

QString fromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset; without this check an empty QDir would yield the working
    // directory.
    if (value.isEmpty()) return {};
    return QDir::cleanPath(QDir(value).absolutePath());
}

QString executableDir() {
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

QString homeDir() {
    const QString home = qEnvironmentVariable("HOME");
    return home.isEmpty() ? QDir::homePath() : home;
}

}  // namespace

QString programDir() {
    const QString dir = fromEnvironment("ORVANTEL_PROGRAM_DIR");
    return dir.isEmpty() ? executableDir() : dir;
}

QString windowsDir() {
    QString dir = fromEnvironment("ORVANTEL_WINDOWS_DIR");
    if (dir.isEmpty()) {
        QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (config.isEmpty()) config = join(homeDir(), QStringLiteral(".config"));
        dir = join(config, QStringLiteral("orvantel"));
    }
    QDir().mkpath(dir);
    return dir;
}

QString systemDir() {
    QString dir = fromEnvironment("ORVANTEL_SYSTEM_DIR");
    if (dir.isEmpty()) dir = join(windowsDir(), QStringLiteral("system"));
    QDir().mkpath(dir);
    return dir;
}

QString fromWindowsPath(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/*"));
    const QRegularExpressionMatch m = drive.match(p);
    // For "D:\photos\a.jpg" the match is "D:/", so mid(3) leaves "photos/a.jpg" to put under the
    // home folder.
    if (m.hasMatch()) p = join(homeDir(), p.mid(m.capturedLength()));
    return p;
}

QString join(const QString& folder, const QString& name) {
    if (folder.isEmpty()) return name;
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/'))) f.chop(1);
    QString n = name;
    while (n.startsWith(QLatin1Char('/'))) n.remove(0, 1);
    // The loop above keeps a lone "/", so the root is joined here; the general case would give
    // "//b".
    if (f == QLatin1String("/")) return f + n;
    return f + QLatin1Char('/') + n;
}

QString findCaseInsensitive(const QString& folder, const QString& name) {
    const QString exact = join(folder, name);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        // Among names that differ only in case, the first one listed wins.
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return join(folder, entry);
    }
    return exact;
}

}  // namespace platform::folders
