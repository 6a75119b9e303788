#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The folder of the delivered resources (language files, pictures) in the
// source tree.
QString resourcesDir();

// A fresh temporary folder holding "program/" and "windows/", made the
// program folder and the Windows folder for as long as the object lives,
// with the language files copied into the program folder.
class TempFolders {
  public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString root() const { return dir_.path(); }
    QString programDir() const;
    QString windowsDir() const;
    // A path inside the temporary folder.
    QString path(const QString& name) const;

  private:
    QTemporaryDir dir_;
};

// Every file below a folder with a digest of its bytes, and every folder, as
// sorted lines: two calls compare to tell whether anything changed.
QStringList treeDigest(const QString& folder);

// Sets the local time zone (TZ) for the life of the object, then puts back
// the one before.
class LocalTimeZone {
  public:
    explicit LocalTimeZone(const char* tz);
    ~LocalTimeZone();
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

  private:
    QByteArray before_;
    bool had_;
};

// Base of tests that need their own folders.
class FolderTest : public ::testing::Test {
  protected:
    TempFolders folders;
};

}  // namespace testsupport
