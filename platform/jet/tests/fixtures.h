#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

// The shared Jet test files: the folder named by ORVANTEL_FIXTURES_DIR when
// set, otherwise the shared fixtures beside the source tree (wherever the
// build tree is).
inline QString jetFixture(const char* name) {
    QString dir = qEnvironmentVariable("ORVANTEL_FIXTURES_DIR");
    if (dir.isEmpty()) dir = QStringLiteral(ORVANTEL_SHARED_FIXTURES);
    return dir + QStringLiteral("/jet/") + QString::fromLatin1(name);
}

// A continuous-integration run (CI=true) must not pass on tests it did not run.
inline bool fixturesRequired() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

// A test whose file is absent skips and says which file it lacks; in a
// continuous-integration run it fails.
#define JET_FIXTURE_OR_SKIP(var, name)                                     \
    const QString var = jetFixture(name);                                  \
    if (QFileInfo::exists(var)) {                                          \
    } else if (fixturesRequired())                                         \
        GTEST_FAIL() << "shared test file missing: " << var.toStdString(); \
    else                                                                   \
        GTEST_SKIP() << "shared test file missing: " << var.toStdString()
