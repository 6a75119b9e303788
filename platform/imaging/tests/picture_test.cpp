#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace pi = platform::imaging;
using namespace imagingtest;

namespace {

constexpr QRgb Red = 0xffff0000, Green = 0xff00ff00, Blue = 0xff0000ff, White = 0xffffffff,
               Black = 0xff000000;

class PictureTest : public testsupport::FolderTest {};

// A picture held to a depth as the save-as command would leave it.
pi::Picture atDepth(int bits) {
    pi::Picture p = pi::Picture::fromBytes(encode(colourful(40, 30), "PNG24"));
    switch (bits) {
        case 1:
            p.reduceToMono();
            break;
        case 4:
            p.reduceTo16Colours();
            break;
        case 8:
            p.octree(8);
            break;
        default:
            break;
    }
    return p;
}

// The depth a file comes back with where the kit's writer cannot store the
// depth asked for: PCX has no 16-colour writer, icons and PICT files are read
// as true colour, indexed PSD files are written as RGB (the kit cannot read
// its own indexed ones), SGI holds only grey or RGB, and XPM keeps at most
// 256 colours.
int storedDepth(int code, int bits) {
    switch (code) {
        case pi::format::Pcx:
        case pi::format::Dcx:
            return bits == 4 ? 8 : bits;
        case pi::format::Ico:
        case 30:
            return 24;
        case pi::format::Psd:
            return 24;
        case 38:
            return bits == 1 ? 8 : 24;
        case 45:
            return bits == 24 ? 8 : bits;
        default:
            return bits;
    }
}

}  // namespace

// Every format of the save table that the kit writes comes back with its
// depth and its pixels, at each depth of its range.
TEST_F(PictureTest, RoundTripThroughEveryWritableFormat) {
    for (const pi::SaveFormat& f : pi::saveFormats()) {
        if (!f.writable) continue;
        for (int bits : {1, 4, 8, 24}) {
            if (bits < f.minDepth || bits > f.maxDepth) continue;
            SCOPED_TRACE(QStringLiteral("%1 at %2 bits").arg(f.extension).arg(bits).toStdString());
            const pi::Picture original = atDepth(bits);
            const QString path = folders.path("round." + f.extension.toLower());
            original.save(path, f.code, 90);
            const pi::Picture back = pi::Picture::fromFile(path);
            EXPECT_EQ(back.size(), original.size());
            EXPECT_EQ(back.bitsPerPixel(), storedDepth(f.code, bits));
            const QRgb want = original.pixel(2, 2);
            const QRgb got = back.pixel(2, 2);
            const int tolerance = f.code == pi::format::Jpeg ? 40 : 0;
            EXPECT_LE(std::abs(qRed(got) - qRed(want)), tolerance);
            EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), tolerance);
            EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), tolerance);
        }
    }
}

namespace {

Magick::Image withDpi(Magick::Image img, double dpi) {
    img.resolutionUnits(MagickCore::PixelsPerInchResolution);
    img.density(Magick::Geometry(static_cast<size_t>(dpi), static_cast<size_t>(dpi)));
    return img;
}

Magick::Image ofType(Magick::Image img, MagickCore::ImageType type) {
    img.type(type);
    if (type == MagickCore::BilevelType) img.depth(1);
    return img;
}

}  // namespace

TEST_F(PictureTest, InformationOfCommonFormats) {
    Magick::Image page2 = quadrants(20, 10);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* format;
        const char* compression;
        int width, height, bits;
        double dpi;
        int pages;
    } cases[] = {
        {"jpeg", encode(withDpi(colourful(40, 30), 300), "JPEG"), "JPEG", "JPEG", 40, 30, 24, 300,
         1},
        {"png", encode(withDpi(colourful(40, 30), 72), "PNG24"), "PNG", "Zip", 40, 30, 24, 72, 1},
        {"tiff", encodeList({ofType(quadrants(40, 30), MagickCore::TrueColorType), page2}, "TIFF"),
         "TIFF", "None", 40, 30, 24, 0, 2},
        {"gif", encode(colourful(40, 30), "GIF"), "GIF", "LZW", 40, 30, 8, 0, 1},
        {"bmp", encode(withDpi(ofType(quadrants(40, 30), MagickCore::BilevelType), 96), "BMP3"),
         "BMP", "None", 40, 30, 1, 96, 1},
        {"tiff1", encode(ofType(quadrants(40, 30), MagickCore::BilevelType), "TIFF"), "TIFF",
         "None", 40, 30, 1, 0, 1},
        {"gif4", encode(quadrants(40, 30), "GIF"), "GIF", "LZW", 40, 30, 4, 0, 1},
        {"png8", encode(colourful(40, 30), "PNG8"), "PNG", "Zip", 40, 30, 8, 0, 1},
        {"pcx", encode(ofType(colourful(40, 30), MagickCore::TrueColorType), "PCX"), "PCX", "RLE",
         40, 30, 24, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folders.path(QString("info_%1").arg(c.name));  // no extension
        writeFile(path, c.bytes);
        const pi::Info info = pi::readFileInfo(path);
        EXPECT_EQ(info.format, c.format);
        EXPECT_EQ(info.compression, c.compression);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.bitsPerPixel, c.bits);
        EXPECT_EQ(info.xDpi, c.dpi);
        EXPECT_EQ(info.yDpi, c.dpi);
        EXPECT_EQ(info.pageCount, c.pages);
        EXPECT_EQ(info.decodedSize, pi::dibSize(c.width, c.height, c.bits));
        // The decoded picture agrees with what was read without decoding.
        const pi::Picture p = pi::Picture::fromFile(path);
        EXPECT_EQ(p.bitsPerPixel(), c.bits);
        EXPECT_EQ(p.pageCount(), c.pages);
        EXPECT_EQ(p.format(), c.format);
    }
}

TEST_F(PictureTest, PagesOfMultiPageFiles) {
    Magick::Image second = quadrants(20, 10);
    second.rotate(180);
    for (const char* format : {"TIFF", "DCX"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encodeList({quadrants(40, 30), second}, format);
        const pi::Picture p2 = pi::Picture::fromBytes(bytes, 2);
        EXPECT_EQ(p2.page(), 2);
        EXPECT_EQ(p2.pageCount(), 2);
        EXPECT_EQ(p2.size(), QSize(20, 10));
        EXPECT_EQ(p2.pixel(0, 0), White);  // turned half round
        EXPECT_THROW(pi::Picture::fromBytes(bytes, 3), platform::Error);
        EXPECT_THROW(pi::Picture::fromBytes(bytes, 0), platform::Error);
    }
}

TEST_F(PictureTest, DibSizeCountsHeaderPaletteAndPaddedRows) {
    EXPECT_EQ(pi::dibSize(3, 2, 24), 40 + 12 * 2);
    EXPECT_EQ(pi::dibSize(33, 1, 1), 40 + 8 + 8);
    EXPECT_EQ(pi::dibSize(10, 10, 8), 40 + 1024 + 12 * 10);
}

TEST_F(PictureTest, SavingRefusesWhatCannotBeWritten) {
    const pi::Picture p = atDepth(24);
    const auto refusal = [&](int code, const QString& path = {}) -> QString {
        try {
            if (path.isEmpty())
                p.encode(code);
            else
                p.save(path, code);
        } catch (const platform::Error& e) {
            return e.text();
        }
        return {};
    };
    for (const pi::SaveFormat& f : pi::saveFormats())
        if (!f.writable) {
            EXPECT_TRUE(refusal(f.code).contains(f.extension)) << refusal(f.code).toStdString();
        }
    EXPECT_TRUE(refusal(29).contains("unknown"));  // Photo CD: read only
    EXPECT_TRUE(refusal(pi::format::Png, folders.path("no/such/folder/x.png")).contains("x.png"));
    const pi::Picture big = pi::Picture::blank(300, 20, 24, White);
    EXPECT_THROW(big.encode(pi::format::Ico), platform::Error);
    EXPECT_THROW(pi::Picture().encode(pi::format::Png), platform::Error);
    EXPECT_FALSE(QFile::exists(folders.path("no")));
}

TEST_F(PictureTest, JpegQualityChangesTheFile) {
    const pi::Picture p = atDepth(24);
    EXPECT_LT(p.encode(pi::format::Jpeg, 10).size(), p.encode(pi::format::Jpeg, 95).size());
    // Saving brings the depth into the format's range: a JPEG of a 1-bit
    // picture is true colour, a GIF of a true-colour picture a palette.
    pi::Picture mono = atDepth(1);
    EXPECT_EQ(pi::Picture::fromBytes(mono.encode(pi::format::Jpeg)).bitsPerPixel(), 24);
    EXPECT_EQ(pi::Picture::fromBytes(p.encode(pi::format::Gif)).bitsPerPixel(), 8);
    EXPECT_EQ(mono.bitsPerPixel(), 1);  // the picture itself is unchanged
}
