#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QString>

// The shared Jet test files: the folder named by ORVANTEL_FIXTURES_DIR when
// set, otherwise the shared fixtures beside the project. A test whose file is
// absent skips and says so.
inline QString jetFixture(const char* name) {
    QString dir = qEnvironmentVariable("ORVANTEL_FIXTURES_DIR");
    if (dir.isEmpty()) dir = QStringLiteral(ORVANTEL_SHARED_FIXTURES);
    return dir + QStringLiteral("/jet/") + QString::fromLatin1(name);
}

#define JET_FIXTURE_OR_SKIP(var, name)    \
    const QString var = jetFixture(name); \
    if (!QFileInfo::exists(var)) GTEST_SKIP() << "shared test file missing: " << name
