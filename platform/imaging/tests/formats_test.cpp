/*
 * Checks the fixed facts about picture formats: the save table with its lookups by code and by
 * extension, the name given to each format code, and the size of each Photo CD page. No picture is
 * opened or decoded here.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/imaging/formats.h"

namespace pi = platform::imaging;

TEST(SaveFormats, LookUpByCodeAndExtension) {
    const pi::SaveFormat* gif = pi::saveFormatByExtension("gif");
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->code, 14);
    EXPECT_EQ(gif->minDepth, 4);
    EXPECT_EQ(gif->maxDepth, 8);
    EXPECT_EQ(pi::saveFormatByCode(pi::format::Rle)->extension, "RLE");
    EXPECT_EQ(pi::saveFormatByExtension("jpeg"), nullptr);
    EXPECT_EQ(pi::saveFormatByCode(29), nullptr);  // Photo CD is read, never written
    EXPECT_EQ(pi::saveFormats().size(), 23u);
}

TEST(SaveFormats, NamesOfEveryCode) {
    EXPECT_EQ(pi::formatName(1), "ATT");
    EXPECT_EQ(pi::formatName(21), "JPG");
    EXPECT_EQ(pi::formatName(49), "AFX");
    EXPECT_EQ(pi::formatName(196611), "BRK");
    EXPECT_EQ(pi::formatName(458754), "RLE");
    EXPECT_EQ(pi::formatName(0), "");
    EXPECT_EQ(pi::formatName(50), "");
    EXPECT_EQ(pi::formatName(-1), "");
}

TEST(SaveFormats, OnlyFormatsWithoutWriterAreRefused) {
    QStringList refused;
    for (const pi::SaveFormat& f : pi::saveFormats())
        if (!f.writable) refused << f.extension;
    // The lists are compared in order too, so the table must hold these five in this sequence.
    EXPECT_EQ(refused, QStringList({"BRK", "CLP", "EPS", "IFF", "IMT"}));
}

// Page numbers do not follow size: from smallest to largest they run 3, 2, 1, 4, 5, both sides
// doubling at each step.
TEST(PhotoCd, ResolutionOfEachPage) {
    EXPECT_EQ(pi::photoCdSize(3), QSize(192, 128));
    EXPECT_EQ(pi::photoCdSize(2), QSize(384, 256));
    EXPECT_EQ(pi::photoCdSize(1), QSize(768, 512));
    EXPECT_EQ(pi::photoCdSize(4), QSize(1536, 1024));
    EXPECT_EQ(pi::photoCdSize(5), QSize(3072, 2048));
    EXPECT_TRUE(pi::photoCdSize(0).isEmpty());
    EXPECT_TRUE(pi::photoCdSize(6).isEmpty());
}
