/*
 * Compares freeSpace with what Qt reports for the same file system.
 */
#include <gtest/gtest.h>

#include <QStorageInfo>

#include "platform/system/diskspace.h"
#include "testsupport/testsupport.h"

using platform::system::freeSpace;

TEST(FreeSpace, MeasuresTheFileSystemOfAFolderOrOfItsNearestExistingParent) {
    testsupport::TempFolders folders;
    const qint64 expected = QStorageInfo(folders.root()).bytesAvailable();
    ASSERT_GT(expected, 0);
    // Other processes write meanwhile: allow a little drift.
    EXPECT_NEAR(static_cast<double>(freeSpace(folders.root())), static_cast<double>(expected),
                64.0 * 1024 * 1024);
    // The test creates none of these folders, so the figure expected is that of the root above
    // them.
    EXPECT_NEAR(static_cast<double>(freeSpace(folders.path("not/made/yet"))),
                static_cast<double>(expected), 64.0 * 1024 * 1024);
}
