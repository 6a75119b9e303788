/*
 * Takes pictures through Qt: to and from QImage, onto a painter, over the clipboard and into the
 * PictureBox widget. The source is mostly the four-quadrant picture, so one pixel tells which part
 * is shown and whether it was mirrored. The widget tests set a state on a 100 by 100 box, let
 * pending events run where scroll bars or layout depend on it, then compare the box's reported
 * geometry with a grab of its viewport.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/qtbridge.h"
#include "platform/imaging/tests/fixtures.h"
#include "testsupport/testsupport.h"

namespace pi = platform::imaging;
using namespace imagingtest;

namespace {

// Opaque values, so they compare directly with what pixel() returns. Grey is the box's background
// where no picture covers it.
constexpr QRgb Red = 0xffff0000, Green = 0xff00ff00, Blue = 0xff0000ff, Grey = 0xffc0c0c0;

// PNG keeps colours exactly, so the tests can compare pixels without a tolerance. At the default
// size the quadrants meet at x = 8, y = 6.
pi::Picture sample(int w = 16, int h = 12) {
    return pi::Picture::fromBytes(encode(quadrants(w, h), "PNG24"));
}

}  // namespace

TEST(QtBridge, QImageBothWays) {
    const QImage image = sample().toImage();
    ASSERT_EQ(image.size(), QSize(16, 12));
    EXPECT_EQ(image.pixel(0, 0), Red);
    EXPECT_EQ(image.pixel(15, 0), Green);
    EXPECT_EQ(image.pixel(0, 11), Blue);

    const pi::Picture back = pi::Picture::fromImage(image);
    EXPECT_EQ(back.bitsPerPixel(), 24);
    EXPECT_EQ(back.pixel(0, 11), Blue);
    // The depth follows the QImage's format: one bit for Format_Mono, eight for greyscale.
    EXPECT_EQ(pi::Picture::fromImage(image.convertToFormat(QImage::Format_Mono)).bitsPerPixel(), 1);
    EXPECT_EQ(
        pi::Picture::fromImage(image.convertToFormat(QImage::Format_Grayscale8)).bitsPerPixel(), 8);
    EXPECT_THROW(pi::Picture::fromImage(QImage()), platform::Error);
}

TEST(QtBridge, DrawsIntoARectangleOfAPainter) {
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The block ends the painter before the canvas is read.
        QPainter painter(&canvas);
        // The 16 by 12 picture is stretched to fill the square, so its quadrants meet at (20, 20)
        // on the canvas.
        pi::draw(painter, sample(), QRectF(10, 10, 20, 20));
        pi::draw(painter, sample(), QRectF(0, 0, 4, 4), QRect(8, 6, 8, 6));  // the white quarter
    }
    EXPECT_EQ(canvas.pixel(12, 12), Red);
    EXPECT_EQ(canvas.pixel(28, 12), Green);
    EXPECT_EQ(canvas.pixel(12, 28), Blue);
    EXPECT_EQ(canvas.pixel(35, 35), 0xffffffffu);
    EXPECT_EQ(canvas.pixel(1, 1), 0xffffffffu);
    // Halving 200 by 100 makes it fit the width; the 50 rows left over are split evenly, giving y
    // = 25.
    EXPECT_EQ(pi::fitInside(QSize(200, 100), QRect(0, 0, 100, 100)), QRect(0, 25, 100, 50));
}

TEST(QtBridge, Clipboard) {
    // This rectangle is exactly the top right quadrant, so the pasted picture starts with green.
    pi::copyToClipboard(sample(), QRect(8, 0, 8, 6));
    ASSERT_TRUE(pi::clipboardHasPicture());
    const pi::Picture pasted = pi::pictureFromClipboard();
    EXPECT_EQ(pasted.size(), QSize(8, 6));
    EXPECT_EQ(pasted.pixel(0, 0), Green);
    // Setting text replaces the picture on the clipboard; asking for a picture then throws instead
    // of giving an empty one.
    QGuiApplication::clipboard()->setText("text");
    EXPECT_FALSE(pi::clipboardHasPicture());
    EXPECT_THROW(pi::pictureFromClipboard(), platform::Error);
    EXPECT_THROW(pi::copyToClipboard(pi::Picture()), platform::Error);
}

// GoogleTest builds a new fixture for each test, so no zoom, error count or picture carries over
// from one box to the next.
class PictureBoxTest : public testsupport::FolderTest {
  protected:
    pi::PictureBox box;
    void SetUp() override {
        box.resize(100, 100);
        box.show();
    }
    // grab() renders the viewport on the spot, so no paint event has to be awaited. Pixel
    // positions are viewport positions, without scroll bars.
    QImage shot() { return box.viewport()->grab().toImage(); }
};

TEST_F(PictureBoxTest, FitsWithOrWithoutProportions) {
    box.setPicture(sample(200, 100));
    EXPECT_EQ(box.pictureRect(), QRect(0, 25, 100, 50));
    EXPECT_EQ(shot().pixel(5, 30), Red);
    EXPECT_EQ(shot().pixel(5, 5), Grey);  // background above the picture
    box.setKeepProportions(false);
    QApplication::processEvents();
    EXPECT_EQ(box.pictureRect(), QRect(0, 0, 100, 100));
    EXPECT_EQ(shot().pixel(5, 5), Red);
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST_F(PictureBoxTest, ZoomShowsScrollBarsWhenLarger) {
    box.setPicture(sample(200, 100));
    box.setFit(pi::PictureBox::Fit::Actual);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(box.zoomPercent(), 100);
    EXPECT_TRUE(box.horizontalScrollBar()->isVisible());
    EXPECT_GT(box.horizontalScrollBar()->maximum(), 0);
    // Scrolled fully right, the last visible columns belong to the right half of the picture,
    // hence green near the top.
    box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum());
    EXPECT_EQ(shot().pixel(box.viewport()->width() - 2, 5), Green);

    // Giving a percentage also switches the fit mode to Zoom; a quarter of 200 by 100 is 50 by 25.
    box.setZoomPercent(25);
    QApplication::processEvents();  // scroll bars show and hide as the layout runs
    EXPECT_EQ(box.fit(), pi::PictureBox::Fit::Zoom);
    EXPECT_EQ(box.pictureRect().size(), QSize(50, 25));
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());

    box.setScrollBarsEnabled(false);
    // At 400 percent the picture is far larger than the box, yet the disabled bars must stay
    // hidden.
    box.setZoomPercent(400);
    QApplication::processEvents();
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST_F(PictureBoxTest, LoadsClearsAndReportsErrors) {
    // The name has no extension, so the format must be found from the content.
    const QString path = folders.path("picture");
    writeFile(path, encode(quadrants(40, 30), "JPEG"));
    EXPECT_TRUE(box.loadFile(path));
    EXPECT_TRUE(box.hasPicture());
    EXPECT_EQ(box.errorCount(), 0);
    box.clear();
    EXPECT_FALSE(box.hasPicture());
    EXPECT_EQ(shot().pixel(50, 50), Grey);

    EXPECT_FALSE(box.loadFile(folders.path("missing.png")));
    EXPECT_EQ(box.errorCount(), 1);
    EXPECT_TRUE(box.errorText().contains("missing.png"));
    EXPECT_FALSE(box.hasPicture());
    // A successful load sets the error count back to zero.
    EXPECT_TRUE(box.loadFile(path));
    EXPECT_EQ(box.errorCount(), 0);
}

// A picture merely shown is held as its screen copy; the full picture is read
// again once a caller asks for it. A failing load leaves the box empty with
// its error.
TEST_F(PictureBoxTest, KeepsTheScreenCopyAndReportsFailingLoads) {
    const QString path = folders.path("photo");
    writeFile(path, encode(quadrants(40, 30), "PNG24"));
    ASSERT_TRUE(box.loadFile(path));
    EXPECT_FALSE(box.holdsFullPicture());
    // A small picture is enlarged to fit: 40 by 30 becomes 100 by 75, and half of the 25 spare
    // rows rounds down to 12.
    EXPECT_EQ(box.pictureRect(), QRect(0, 12, 100, 75));
    EXPECT_EQ(shot().pixel(5, 20), Red);
    // Calling picture() is what brings in the full picture, so the check that it is not held must
    // come before this line.
    EXPECT_EQ(box.picture().size(), QSize(40, 30));
    EXPECT_EQ(box.picture().format(), "PNG");
    EXPECT_TRUE(box.holdsFullPicture());
    box.modify([](pi::Picture& p) { p.mirrorHorizontal(); });
    EXPECT_EQ(shot().pixel(5, 20), Green);

    const QString giant = folders.path("giant.jpg");
    writeFile(giant, jpegDeclaring(64000, 64000));
    EXPECT_FALSE(box.loadFile(giant));
    EXPECT_FALSE(box.hasPicture());
    EXPECT_FALSE(box.holdsFullPicture());
    EXPECT_EQ(box.errorCount(), 1);
    EXPECT_TRUE(box.errorText().contains("too large: 64000 × 64000 pixels"))
        << box.errorText().toStdString();
    EXPECT_EQ(shot().pixel(50, 50), Grey);
}

TEST_F(PictureBoxTest, DisplayBrightnessLeavesThePictureAlone) {
    box.setPicture(sample(100, 100));
    box.setDisplayBrightness(-160);
    EXPECT_EQ(shot().pixel(10, 10), 0xff000000u);
    EXPECT_EQ(box.picture().pixel(10, 10), Red);
    // Brightness 0 and contrast 1 are the neutral settings: the display shows the picture's own
    // colours again.
    box.setDisplayBrightness(0);
    box.setDisplayContrast(1);
    EXPECT_EQ(shot().pixel(10, 10), Red);
    box.modify([](pi::Picture& p) { p.mirrorHorizontal(); });
    EXPECT_EQ(shot().pixel(10, 10), Green);
}

TEST_F(PictureBoxTest, DrawnRectangleIsReportedAndZoomedTo) {
    box.setPicture(sample(100, 100));
    box.setSelection(pi::PictureBox::Selection::Zoom);
    QRect reported;
    QObject::connect(&box, &pi::PictureBox::rectangleSelected, [&](QRect r) { reported = r; });
    // sendEvent delivers each event before it returns, so the drag needs no event loop. The held
    // buttons are those down after the event, hence none on release.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), box.viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &event);
    };
    send(QEvent::MouseButtonPress, {50, 0}, Qt::LeftButton);
    send(QEvent::MouseMove, {99, 49}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {99, 49}, Qt::NoButton);
    // Both end pixels count: 50 to 99 is 50 columns, and 0 to 49 is 50 rows. Filling the 100-pixel
    // box with them takes 200 percent.
    EXPECT_EQ(reported, QRect(50, 0, 50, 50));
    EXPECT_DOUBLE_EQ(box.zoomPercent(), 200);
    QApplication::processEvents();
    EXPECT_EQ(shot().pixel(10, 10), Green);  // the top right quarter fills the box
}
