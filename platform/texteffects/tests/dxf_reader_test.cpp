#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/texteffects/vector.h"
#include "testsupport/drawings.h"

using namespace platform::texteffects;

TEST(DxfDrawing, ReadByTheContainedReaderAndDrawnAtEachSize) {
    int status = -1;
    const VectorDrawing d = VectorDrawing::fromBytes(testsupport::dxfCross(), &status);
    ASSERT_EQ(status, VectorOk);
    ASSERT_FALSE(d.isNull());
    EXPECT_FALSE(d.svg().isEmpty());
    // The 200 x 100 frame and a margin of 2% of its longer side all round.
    EXPECT_NEAR(d.size().width() / d.size().height(), 208.0 / 108.0, 0.01);
    for (const QSize size : {QSize(300, 150), QSize(2400, 1200)}) {
        SCOPED_TRACE(size.width());
        const QImage image = d.toImage(size);
        EXPECT_TRUE(testsupport::crossShown(image, image.rect()));
        // The entities in the corners, in their layer's green.
        EXPECT_TRUE(testsupport::colourNear(image, {size.width() * 0.9, size.height() * 0.17},
                                            QColor(0, 255, 0), size.width() / 30));
    }
}

// Each damage ends as an unreadable drawing, a block inserting itself too,
// within the reader's time limit.
TEST(DxfDrawing, DamagedFilesEndWithinTheTimeLimit) {
    // The reader's own limit, and the time to start it and end it, even on a
    // busy machine.
    constexpr int kLimitMs = 5000;
    const struct {
        const char* name;
        QByteArray bytes;
        bool unreadable;
    } cases[] = {
        {"cut short", testsupport::dxfTruncated(), true},
        {"a group code where a value belongs", testsupport::dxfMisplacedCode(), true},
        {"sections and nothing else", QByteArray("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"),
         true},
        {"a block inserting itself", testsupport::dxfSelfInsert(), true},
    };
    for (const auto& c : cases) {
        QElapsedTimer clock;
        clock.start();
        int status = VectorOk;
        const VectorDrawing d = VectorDrawing::fromBytes(c.bytes, &status);
        EXPECT_EQ(status, c.unreadable ? VectorBadDrawing : VectorOk) << c.name;
        EXPECT_EQ(d.isNull(), c.unreadable) << c.name;
        EXPECT_LT(clock.elapsed(), kLimitMs + 5000) << c.name;
    }
}
