/*
 * Checks that vector drawings load and draw, using a red triangle in WPG form as the sound sample.
 * The VectorDrawing tests go from bytes to status, size and pixels, and feed in damaged variants
 * that must give a failure status and a null drawing. The VectorView tests write the sample to a
 * file, grab a widget and probe single pixels to tell stretched, fitted and hugely enlarged
 * drawing apart.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include "platform/texteffects/tests/vue_agrandie.h"
#include "platform/texteffects/vector.h"
#include "platform/texteffects/vectorview.h"
#include "testsupport/drawings.h"

using namespace platform::texteffects;

namespace {

const QColor Red(200, 30, 40);

// Each channel may differ by up to 7, which absorbs small rounding in rendering; alpha is not
// compared.
bool near(QRgb a, QColor b) {
    return std::abs(qRed(a) - b.red()) < 8 && std::abs(qGreen(a) - b.green()) < 8 &&
           std::abs(qBlue(a) - b.blue()) < 8;
}

}  // namespace

TEST(VectorDrawing, WpgPolygonIsDrawnInItsColourOverItsPage) {
    // Starts at a value that is no status, so the check passes only if fromBytes writes it.
    int status = -1;
    const VectorDrawing d = VectorDrawing::fromBytes(testsupport::wpgTriangle(Red), &status);
    ASSERT_EQ(status, VectorOk);
    ASSERT_FALSE(d.isNull());
    EXPECT_NEAR(d.size().width() / d.size().height(), 2.0, 0.01);  // a 2 x 1 inch page

    const QImage image = d.toImage({400, 200});
    ASSERT_EQ(image.size(), QSize(400, 200));
    EXPECT_TRUE(near(image.pixel(200, 150), Red));  // inside, near the base
    EXPECT_TRUE(near(image.pixel(200, 30), Red));   // inside, near the apex
    EXPECT_TRUE(near(image.pixel(10, 10), Qt::white));
    EXPECT_TRUE(near(image.pixel(390, 100), Qt::white));
}

TEST(VectorDrawing, DamagedOrForeignBytesFailToLoadWithoutHarm) {
    const QByteArray good = testsupport::wpgTriangle(Red);
    QByteArray random(4096, '\0');
    QRandomGenerator gen(7);
    for (char& c : random) c = static_cast<char>(gen.bounded(256));
    QByteArray randomAfterHeader = good.left(16) + random;
    // The literal is split because \x00 would otherwise take the C and D of CDR9 as further hex
    // digits, and its length is given because it holds zero bytes. The declared 16 + 8 = 24 bytes
    // fit in the 80 present, so the size check alone does not reject it.
    QByteArray riff = QByteArray(
                          "RIFF\x10\x00\x00\x00"
                          "CDR9vrsn",
                          16) +
                      random.left(64);

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"random bytes", random},
        {"header only", good.left(16)},
        {"cut in the start record", good.left(20)},
        {"cut in the polygon", good.left(good.size() - 6)},
        {"random records after a header", randomAfterHeader},
        {"a CorelDRAW header and noise", riff},
        {"a JPEG start", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)},
    };
    for (const auto& c : cases) {
        // Starts as VectorOk, so a load that left the status untouched would be caught.
        int status = 0;
        const VectorDrawing d = VectorDrawing::fromBytes(c.bytes, &status);
        EXPECT_NE(status, VectorOk) << c.name;
        EXPECT_TRUE(d.isNull()) << c.name;
        EXPECT_TRUE(d.toImage({10, 10}).isNull()) << c.name;
    }
}

TEST(VectorView, FillsItsRectangleWhenStretchedAndKeepsProportionsOtherwise) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Dessin.WPG");
    {
        // The end of this block closes the file, so the bytes are flushed before the view reads
        // them.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testsupport::wpgTriangle(Red));
    }
    QWidget parent;
    parent.resize(100, 100);
    // The view paints no background of its own, so green shows wherever the drawing leaves the
    // control bare.
    parent.setAutoFillBackground(true);
    QPalette pal;
    pal.setColor(QPalette::Window, Qt::green);
    parent.setPalette(pal);
    VectorView view(&parent);
    view.setGeometry(0, 0, 100, 100);
    EXPECT_EQ(view.setFileName(path), VectorOk);
    EXPECT_EQ(view.fileName(), path);

    view.setStretch(true);
    QImage shot = parent.grab().toImage();
    EXPECT_TRUE(near(shot.pixel(50, 88), Red));  // the base is near the bottom
    EXPECT_TRUE(near(shot.pixel(2, 2), Qt::green));

    view.setStretch(false);  // 100 x 50, centred from y 25 to 75
    shot = parent.grab().toImage();
    // Row 88 lies below the fitted drawing, while row 65 is (65 - 25) / 50 = 0.8 of the way down
    // it, inside the triangle.
    EXPECT_TRUE(near(shot.pixel(50, 88), Qt::green));
    EXPECT_TRUE(near(shot.pixel(50, 65), Red));

    EXPECT_NE(view.setFileName(dir.filePath("absent.wpg")), VectorOk);
    EXPECT_FALSE(view.hasDrawing());
}

TEST(VectorView, AnEnlargedDrawingIsDrawnThroughItsVisiblePart) {
    // 20,000 pixels a side, its middle under the window's.
    const QImage shot = texteffects_test::enlargedShot(testsupport::wpgTriangle(Red),
                                                       QRect(-9900, -9900, 20000, 20000));
    EXPECT_EQ(shot.size(), QSize(200, 200));
    EXPECT_TRUE(near(shot.pixel(100, 100), Red));
}
