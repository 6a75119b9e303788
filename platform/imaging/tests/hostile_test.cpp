#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/imaging/kit.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace pi = platform::imaging;
using namespace imagingtest;

namespace {

class Hostile : public testsupport::FolderTest {};

// Every way of reading a picture from its bytes, by name.
const std::vector<std::pair<const char*, std::function<void(const QByteArray&)>>>& paths() {
    static const std::vector<std::pair<const char*, std::function<void(const QByteArray&)>>> all = {
        {"thumbnail", [](const QByteArray& b) { pi::Picture::thumbnail(b, 128); }},
        {"fitted", [](const QByteArray& b) { pi::Picture::fitted(b, QSize(800, 600)); }},
        {"fromBytes", [](const QByteArray& b) { pi::Picture::fromBytes(b); }},
        {"information", [](const QByteArray& b) { pi::readInfo(b); }},
    };
    return all;
}

// The error a reading throws, or an empty text when it succeeds.
QString failure(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::Error& e) {
        return e.text();
    }
    return {};
}

// A GIF of that many one-pixel frames, about 15 bytes each.
QByteArray gifOfFrames(int frames) {
    QByteArray b("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff", 19);
    const QByteArray frame("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    b.reserve(b.size() + frames * frame.size() + 1);
    for (int i = 0; i < frames; ++i) b += frame;
    return b + ';';
}

// Peak resident memory of the process since the last reset, in bytes.
qint64 peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ')[0].toLongLong() * 1024;
    return 0;
}

void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

}  // namespace

// A small file whose header declares a giant picture is refused on every path
// before a pixel is decoded, with its size and the limits in the message.
TEST_F(Hostile, GiantHeadersAreRefusedOnEveryPath) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* size;
    } cases[] = {
        {"jpeg", jpegDeclaring(64000, 64000), "64000 × 64000 pixels"},
        {"png", pngDeclaring(64000, 64000), "64000 × 64000 pixels"},
        {"png too wide", pngDeclaring(20000, 10), "20000 × 10 pixels"},
        {"jpeg too many pixels", jpegDeclaring(12000, 12000), "12000 × 12000 pixels"},
    };
    for (const Case& c : cases) {
        for (const auto& [path, read] : paths()) {
            SCOPED_TRACE(std::string(c.name) + " by " + path);
            const QString text = failure([&] { read(c.bytes); });
            EXPECT_TRUE(text.startsWith("The picture is too large: ")) << text.toStdString();
            EXPECT_TRUE(text.contains(c.size)) << text.toStdString();
            EXPECT_TRUE(text.contains("at most 16000 pixels a side and 128 megapixels"))
                << text.toStdString();
        }
    }
    // A page of a multi-page file is judged by its own header.
    QByteArray tiff = encodeList({quadrants(8, 8), quadrants(8, 8)}, "TIFF");
    int secondWidth = -1;  // the image width entry of the second directory, short or long
    for (const char type : {'\x03', '\x04'})
        secondWidth =
            std::max(secondWidth, int(tiff.lastIndexOf(QByteArray("\x00\x01", 2) + type +
                                                       QByteArray("\x00\x01\x00\x00\x00", 5))));
    ASSERT_GT(secondWidth, 0);
    qToLittleEndian(quint16(30000), tiff.data() + secondWidth + 8);
    EXPECT_TRUE(failure([&] { pi::Picture::fromBytes(tiff, 1); }).isEmpty());
    const QString second = failure([&] { pi::Picture::fromBytes(tiff, 2); });
    EXPECT_TRUE(second.contains("30000 × 8 pixels")) << second.toStdString();
}

// A system policy stricter than the layer's limits wins, and the message says
// what it allows.
TEST_F(Hostile, StricterPolicyWinsAndIsNamed) {
    pi::kit::ensureInitialised();
    MagickCore::SetMagickResourceLimit(MagickCore::WidthResource, 1000);
    const QString text = failure([] { pi::Picture::fromBytes(pngDeclaring(2000, 10)); });
    const pi::Limits inForce = pi::limitsInForce();
    pi::kit::setResourceLimits();
    EXPECT_EQ(inForce.width, 1000);
    EXPECT_TRUE(inForce.byPolicy);
    EXPECT_TRUE(
        text.contains("2000 × 10 pixels; the system's imaging policy allows at most 1000 "
                      "pixels wide, 16000 high"))
        << text.toStdString();
    EXPECT_FALSE(pi::limitsInForce().byPolicy);
}

// Many frames are counted without reading each one, up to the page limit,
// and the first one is there at once.
TEST_F(Hostile, ManyFramesAreAnsweredFastAndSmall) {
    const QByteArray gif = gifOfFrames(100000);
    ASSERT_GT(gif.size(), 1400000);
    resetPeakMemory();
    const qint64 before = peakMemory();
    QElapsedTimer clock;
    clock.start();
    const pi::Info info = pi::readInfo(gif);
    const pi::Picture first = pi::Picture::fromBytes(gif);
    const pi::Picture thumb = pi::Picture::thumbnail(gif, 64);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_LT(peakMemory() - before, 64 * pi::limits::MiB);
    EXPECT_EQ(info.pageCount, pi::limits::Pages);
    EXPECT_EQ(first.size(), QSize(1, 1));
    EXPECT_EQ(first.pageCount(), pi::limits::Pages);
    EXPECT_EQ(thumb.size(), QSize(1, 1));
    EXPECT_EQ(pi::readInfo(gifOfFrames(3)).pageCount, 3);
}

// A file beyond the size limit is refused with its size before it is read.
TEST_F(Hostile, OversizedFileIsRefusedBeforeReading) {
    const QString path = folders.path("huge.jpg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode(quadrants(8, 8), "JPEG"));
        ASSERT_TRUE(f.resize(pi::limits::FileSize + pi::limits::MiB));  // sparse: nothing written
    }
    resetPeakMemory();
    const qint64 before = peakMemory();
    for (const auto& [name, read] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"load", [&] { pi::Picture::fromFile(path); }},
             {"information", [&] { pi::readFileInfo(path); }},
             {"bytes", [&] { pi::readFileBytes(path); }},
         }) {
        SCOPED_TRACE(name);
        const QString text = failure(read);
        EXPECT_TRUE(text.contains("huge.jpg is too large: 513.0 MB; at most 512.0 MB"))
            << text.toStdString();
    }
    EXPECT_LT(peakMemory() - before, 64 * pi::limits::MiB);
}

// Information reads the header of a large file, not the whole file.
TEST_F(Hostile, InformationReadsOnlyTheHeader) {
    const QString path = folders.path("large.jpg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(encode(colourful(1000, 1000), "JPEG"));
        ASSERT_TRUE(f.resize(200 * pi::limits::MiB));  // sparse: nothing written
    }
    resetPeakMemory();
    const qint64 before = peakMemory();
    EXPECT_EQ(pi::readFileInfo(path).width, 1000);
    EXPECT_LT(peakMemory() - before, 32 * pi::limits::MiB);
}

// A truncated JPEG loads, grey where its data ends, and says so.
TEST_F(Hostile, TruncatedJpegLoadsWithItsWarning) {
    const QByteArray whole = encode(quadrants(200, 200), "JPEG");
    EXPECT_TRUE(pi::Picture::fromBytes(whole).warning().isEmpty());
    const QByteArray cut = whole.left(whole.size() * 6 / 10);
    for (const pi::Picture& p :
         {pi::Picture::fromBytes(cut), pi::Picture::fitted(cut, {100, 100})}) {
        EXPECT_FALSE(p.warning().isEmpty()) << p.warning().toStdString();
        EXPECT_FALSE(p.warning().contains("Picture error: Picture error"));
        const QRgb end = p.pixel(2, p.height() - 2);  // blue when whole
        EXPECT_NEAR(qRed(end), qBlue(end), 24);
        EXPECT_NEAR(qGreen(end), qBlue(end), 24);
    }
}

// Ordinary photographs loaded on many threads at once all load.
TEST_F(Hostile, ParallelLoadsAllSucceed) {
    Magick::Image photo(Magick::Geometry(4000, 3000), Magick::Color("orange"));
    const QByteArray jpeg = encode(photo, "JPEG");
    constexpr int Loads = 16;
    std::vector<QString> errors(Loads);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Loads; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready < Loads) std::this_thread::yield();
            errors[i] = failure([&] {
                if (pi::Picture::fromBytes(jpeg).size() != QSize(4000, 3000))
                    throw platform::Error(1, "wrong size");
            });
        });
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < Loads; ++i) EXPECT_TRUE(errors[i].isEmpty()) << errors[i].toStdString();
}

// A black and white picture is reduced in greys: a one-pixel line stays
// visible in its thumbnail.
TEST_F(Hostile, ThinLinesOfBlackAndWhitePicturesStayVisible) {
    Magick::Image page = painted(1000, 800, [](int x, int y) {
        return x == 501 || y == 333 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    });
    page.type(MagickCore::BilevelType);
    page.depth(1);
    for (const char* format : {"TIFF", "PNG", "BMP3"}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = encode(page, format);
        ASSERT_EQ(pi::readInfo(bytes).bitsPerPixel, 1);
        const pi::Picture thumb = pi::Picture::thumbnail(bytes, 100);
        EXPECT_EQ(thumb.size(), QSize(100, 80));
        EXPECT_EQ(thumb.bitsPerPixel(), 8);
        int darkestColumn = 255, darkestRow = 255;
        for (int x = 0; x < 100; ++x)
            darkestColumn = std::min(darkestColumn, qGray(thumb.pixel(x, 10)));
        for (int y = 0; y < 80; ++y) darkestRow = std::min(darkestRow, qGray(thumb.pixel(10, y)));
        EXPECT_LT(darkestColumn, 245);
        EXPECT_LT(darkestRow, 245);
        EXPECT_GE(qGray(thumb.pixel(10, 10)), 250);  // the paper stays white
    }
}
