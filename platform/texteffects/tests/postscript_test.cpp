#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QWidget>
#include <memory>

#include "platform/texteffects/tests/vue_agrandie.h"
#include "platform/texteffects/vector.h"
#include "platform/texteffects/vectorview.h"
#include "testsupport/drawings.h"

using namespace platform::texteffects;

namespace {

bool near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 16 && std::abs(qGreen(a) - b.green()) < 16 &&
           std::abs(qBlue(a) - b.blue()) < 16;
}

// Sets the reader's time limit for one test.
class ReaderTime {
  public:
    explicit ReaderTime(int ms) { qputenv(kVariable, QByteArray::number(ms)); }
    ~ReaderTime() { qunsetenv(kVariable); }

  private:
    static constexpr const char* kVariable = "ORVANTEL_DRAWING_READER_TIME_MS";
};

}  // namespace

TEST(PostScriptDrawing, SizedByItsBoxAndRenderedSharpAtEachSize) {
    int status = -1;
    const VectorDrawing d = VectorDrawing::fromBytes(testsupport::epsCross(), &status);
    ASSERT_EQ(status, VectorOk);
    ASSERT_FALSE(d.isNull());
    EXPECT_EQ(d.size(), QSizeF(200, 100));
    EXPECT_TRUE(d.svg().isEmpty());

    // The lines, 2 points wide, stand in the middle whatever the offset of
    // the box; at 8 pixels a point they stay 16 pixels wide with white just
    // beyond, which a picture enlarged from a small one would blur.
    for (const int scale : {2, 8}) {
        SCOPED_TRACE(scale);
        const QImage image = d.toImage({200 * scale, 100 * scale});
        ASSERT_EQ(image.size(), QSize(200 * scale, 100 * scale));
        const int midX = 100 * scale;
        const int midY = 50 * scale;
        EXPECT_TRUE(near(image.pixel(20 * scale, midY), Qt::red));
        EXPECT_TRUE(near(image.pixel(20 * scale, midY - scale + 1), Qt::red));
        EXPECT_TRUE(near(image.pixel(20 * scale, midY - scale - 2), Qt::white));
        EXPECT_TRUE(near(image.pixel(midX, 10 * scale), Qt::blue));
        EXPECT_TRUE(near(image.pixel(midX + scale - 1, 10 * scale), Qt::blue));
        EXPECT_TRUE(near(image.pixel(midX + scale + 2, 10 * scale), Qt::white));
        EXPECT_TRUE(near(image.pixel(20 * scale, 10 * scale), Qt::white));
    }
}

TEST(PostScriptDrawing, AnEnlargedViewRendersOnlyItsVisiblePartAtFullScale) {
    // 100 pixels a point across, 200 down: the blue line is 200 pixels wide
    // from x 9900, the red one 400 pixels high from y 9800.
    const QImage shot =
        texteffects_test::enlargedShot(testsupport::epsCross(), QRect(-9800, -10100, 20000, 20000));
    ASSERT_EQ(shot.size(), QSize(200, 200));
    EXPECT_TRUE(near(shot.pixel(50, 50), Qt::red));
    EXPECT_TRUE(near(shot.pixel(150, 50), Qt::blue));
    EXPECT_TRUE(near(shot.pixel(150, 190), Qt::blue));
    EXPECT_TRUE(near(shot.pixel(50, 190), Qt::white));
}

TEST(PostScriptDrawing, DamagedFilesAreUnreadableWithinTheTimeLimit) {
    constexpr int kLimitMs = 2000;
    auto limit = std::make_unique<ReaderTime>(kLimitMs);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"an endless loop", testsupport::epsEndlessLoop()},
        {"a huge bounding box", testsupport::epsHugeBox()},
        {"no box and nothing drawn, cut", QByteArray("%!PS-Adobe-3.0\n%%Pages: 1\n%%Page: 1 1\n(")},
        {"an error",
         QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nundefinedname\n")},
        {"a DOS header and nothing else", QByteArray("\xC5\xD0\xD3\xC6\x20\x00\x00\x00", 8)},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        int status = VectorOk;
        const VectorDrawing d = VectorDrawing::fromBytes(c.bytes, &status);
        EXPECT_EQ(status, VectorBadDrawing) << c.name;
        EXPECT_TRUE(d.isNull()) << c.name;
        // The limit, and the time to start the reader and end it, even on a
        // busy machine.
        EXPECT_LT(clock.elapsed(), kLimitMs + 5000) << c.name;
    }
    limit.reset();
    // The program goes on reading drawings.
    int status = -1;
    EXPECT_FALSE(VectorDrawing::fromBytes(testsupport::epsCross(), &status).isNull());
    EXPECT_EQ(status, VectorOk);
}
