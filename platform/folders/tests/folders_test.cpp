/*
 * Checks the folder lookup, the path conversion and the search that ignores letter case. The tests
 * built on the fixture compare results with the folders it hands out, while the path conversions
 * are pure text and need only the user's home folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/folders/folders.h"
#include "testsupport/testsupport.h"

namespace pf = platform::folders;

namespace {

using FoldersTest = testsupport::FolderTest;

TEST_F(FoldersTest, EnvironmentMovesEveryFolder) {
    EXPECT_EQ(pf::programDir(), folders.programDir());
    EXPECT_EQ(pf::windowsDir(), folders.windowsDir());
    EXPECT_EQ(pf::systemDir(), folders.windowsDir() + "/system");
}

TEST_F(FoldersTest, WindowsDirDefaultsToTheUserConfiguration) {
    // The override has to go first, since it wins over the configuration folder and the fallback
    // would not be reached.
    qunsetenv("ORVANTEL_WINDOWS_DIR");
    qputenv("XDG_CONFIG_HOME", folders.path("cfg").toUtf8());
    EXPECT_EQ(pf::windowsDir(), folders.path("cfg") + "/orvantel");
    EXPECT_TRUE(QDir(folders.path("cfg/orvantel")).exists());
}

TEST(Folders, WindowsPathsBecomePathsOfThisMachine) {
    // Drive paths land under the home folder, so the expected values are built from the same
    // variable that the conversion reads.
    const QString home = qEnvironmentVariable("HOME");
    EXPECT_EQ(pf::fromWindowsPath("c:\\orvt1.bak"), home + "/orvt1.bak");
    EXPECT_EQ(pf::fromWindowsPath("D:\\photos\\a.jpg"), home + "/photos/a.jpg");
    EXPECT_EQ(pf::fromWindowsPath("/already/posix"), "/already/posix");
    EXPECT_EQ(pf::fromWindowsPath("relative\\x"), "relative/x");
    EXPECT_EQ(pf::join("/a/", "/b"), "/a/b");
    EXPECT_EQ(pf::join("/", "b"), "/b");
}

TEST_F(FoldersTest, FindsAFileWhateverItsLetterCase) {
    QFile f(folders.windowsDir() + "/ORVANTEL40.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(pf::findCaseInsensitive(folders.windowsDir(), "Orvantel40.ini"),
              folders.windowsDir() + "/ORVANTEL40.INI");
    // No file matches here in any letter case, so the path comes back with the spelling asked for.
    EXPECT_EQ(pf::findCaseInsensitive(folders.windowsDir(), "Orvini.ini"),
              folders.windowsDir() + "/Orvini.ini");
}

}  // namespace
