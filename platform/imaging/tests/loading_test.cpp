#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "platform/imaging/picture.h"
#include "platform/imaging/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace pi = platform::imaging;
using namespace imagingtest;

namespace {

class Loading : public testsupport::FolderTest {};

// A bitmap file whose header announces a picture of that size; the pixels
// are missing, as the size is refused before they are read.
QByteArray bmpHeaderOnly(qint32 width, qint32 height) {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian(quint32(54), b.data() + 10);
    qToLittleEndian(quint32(40), b.data() + 14);
    qToLittleEndian(width, b.data() + 18);
    qToLittleEndian(height, b.data() + 22);
    qToLittleEndian(quint16(1), b.data() + 26);
    qToLittleEndian(quint16(24), b.data() + 28);
    return b;
}

}  // namespace

// A stored name is only ever opened as a file: names that the kit would read
// as a command or a script are plain names here.
TEST_F(Loading, HostileFileNamesAreReadAsPlainFiles) {
    const QString marker = folders.path("ran");
    const QByteArray png = encode(quadrants(8, 6), "PNG24");
    for (const QString& name : {QStringLiteral("|touch %1").arg(marker),
                                QStringLiteral("msl:%1").arg(marker), QStringLiteral("@list")}) {
        SCOPED_TRACE(name.toStdString());
        QDir(folders.root()).mkpath(QStringLiteral("hostile"));
        const QString path = folders.path("hostile/" + name.section('/', -1));
        writeFile(path, png);
        const pi::Picture p = pi::Picture::fromFile(path);
        EXPECT_EQ(p.size(), QSize(8, 6));
        EXPECT_NO_THROW(pi::readFileInfo(path));
        // The same name with no such file is an error, not a command.
        EXPECT_THROW(pi::Picture::fromFile(name), platform::Error);
    }
    EXPECT_FALSE(QFile::exists(marker));
}

// Content that would select one of the kit's script or vector readers is
// refused before the kit sees it.
TEST_F(Loading, ScriptContentIsRefused) {
    const QString marker = folders.path("written.png");
    const QByteArray msl = QStringLiteral(
                               "<?xml version=\"1.0\"?><image><read filename=\"rose:\"/>"
                               "<write filename=\"%1\"/></image>")
                               .arg(marker)
                               .toUtf8();
    const QByteArray mvg = "push graphic-context\nviewbox 0 0 10 10\npop graphic-context\n";
    const QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    for (const QByteArray& bytes : {msl, mvg, svg}) {
        try {
            pi::Picture::fromBytes(bytes);
            ADD_FAILURE() << "accepted " << bytes.left(20).toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_TRUE(e.text().contains("no picture")) << e.text().toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(Loading, FailuresAreReadableErrors) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* words;
    } cases[] = {
        {"empty", QByteArray(), "empty"},
        {"text", QByteArray("hello, this is not a picture"), "no picture"},
        {"truncated", encode(quadrants(40, 30), "JPEG").left(200), "damaged"},
        {"too wide", bmpHeaderOnly(20000, 10), "too large"},
        {"too many pixels", bmpHeaderOnly(12000, 12000), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            pi::Picture::fromBytes(c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const platform::Error& e) {
            EXPECT_GE(e.number(), 1);
            EXPECT_TRUE(e.text().contains(c.words)) << e.text().toStdString();
        }
    }
    try {
        pi::Picture::fromFile(folders.path("missing.jpg"));
        ADD_FAILURE() << "loaded a missing file";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.text().contains("missing.jpg"));
    }
}

TEST_F(Loading, PhotoCdResolutionsArePages) {
    Magick::Image photo = quadrants(768, 512);
    const QByteArray pcd = encode(photo, "PCD");
    const pi::Info info = pi::readInfo(pcd);
    EXPECT_EQ(info.format, "PCD");
    EXPECT_EQ(info.pageCount, 5);
    const pi::Picture small = pi::Picture::fromBytes(pcd, 3);
    EXPECT_EQ(small.size(), QSize(192, 128));
    const pi::Picture base = pi::Picture::fromBytes(pcd, 1);
    EXPECT_EQ(base.size(), QSize(768, 512));
    EXPECT_EQ(pi::Picture::fromBytes(pcd, 2).size(), QSize(384, 256));
    const QRgb topLeft = base.pixel(10, 10);
    EXPECT_GT(qRed(topLeft), 200);
    EXPECT_LT(qBlue(topLeft), 60);
}

TEST_F(Loading, ThumbnailsAndScreenFitting) {
    const QByteArray jpeg = encode(colourful(1200, 800), "JPEG");
    const pi::Picture thumb = pi::Picture::thumbnail(jpeg, 128);
    EXPECT_EQ(thumb.size(), QSize(128, 85));
    EXPECT_EQ(thumb.bitsPerPixel(), 24);
    const QRgb topLeft = thumb.pixel(5, 5);
    EXPECT_GT(qRed(topLeft), 200);
    EXPECT_LT(qGreen(topLeft), 60);

    const pi::Picture screen = pi::Picture::fitted(jpeg, QSize(300, 300));
    EXPECT_EQ(screen.size(), QSize(300, 200));
    // Small pictures are not enlarged; other formats fit the same way.
    EXPECT_EQ(pi::Picture::thumbnail(encode(quadrants(40, 30), "PNG24"), 128).size(),
              QSize(40, 30));
    EXPECT_EQ(pi::Picture::thumbnail(encode(quadrants(400, 300), "GIF"), 100).size(),
              QSize(100, 75));

    // A picture in memory fitted the same way as a fitted load.
    pi::Picture reduite = pi::Picture::thumbnail(jpeg, 600);
    reduite.fit(QSize(300, 300));
    EXPECT_EQ(reduite.size(), screen.size());
    EXPECT_GT(qRed(reduite.pixel(5, 5)), 200);
    pi::Picture petite = pi::Picture::fromBytes(encode(quadrants(40, 30), "PNG24"));
    petite.fit(QSize(128, 128));
    EXPECT_EQ(petite.size(), QSize(40, 30));
    EXPECT_THROW(petite.fit(QSize()), platform::Error);
}
