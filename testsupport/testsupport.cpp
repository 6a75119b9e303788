#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>

namespace testsupport {

QString resourcesDir() { return QStringLiteral(ORVANTEL_RESOURCES_DIR); }

TempFolders::TempFolders() {
    EXPECT_TRUE(dir_.isValid());
    QDir root(dir_.path());
    root.mkpath(QStringLiteral("program"));
    root.mkpath(QStringLiteral("windows"));
    root.mkpath(QStringLiteral("windows/system"));
    for (const char* name : {"langue1.lex", "langue2.lex"}) {
        QFile::copy(resourcesDir() + '/' + name, programDir() + '/' + name);
    }
    qputenv("ORVANTEL_PROGRAM_DIR", programDir().toUtf8());
    qputenv("ORVANTEL_WINDOWS_DIR", windowsDir().toUtf8());
    qputenv("ORVANTEL_SYSTEM_DIR", (windowsDir() + QStringLiteral("/system")).toUtf8());
}

TempFolders::~TempFolders() {
    qunsetenv("ORVANTEL_PROGRAM_DIR");
    qunsetenv("ORVANTEL_WINDOWS_DIR");
    qunsetenv("ORVANTEL_SYSTEM_DIR");
}

QString TempFolders::programDir() const { return dir_.path() + QStringLiteral("/program"); }
QString TempFolders::windowsDir() const { return dir_.path() + QStringLiteral("/windows"); }
QString TempFolders::path(const QString& name) const { return dir_.path() + '/' + name; }

}  // namespace testsupport
