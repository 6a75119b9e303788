// The styled label and the rotated text as controls: on a form, and printed.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/texteffects/controls.h"
#include "platform/texteffects/tests/pixels.h"

namespace {

using namespace texteffects_test;

// Checks the controls through real output. The print test sends a label through QPrinter into a
// PDF, reads its text back with pdftotext, rasterises the page with pdftoppm and compares the red
// rectangle with a grab of the same label. The panel test fills a grid through one helper that
// also records the back colours to expect, then takes its colour and text checks from a single
// grab of the shown panel.
const QColor kRed(255, 0, 0);

// Waits up to 20 seconds; a program that cannot start or hangs fails the first expectation.
// Neither expectation is fatal, so the caller still gets whatever reached standard output,
// possibly nothing.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PrintTest, ALabelPrintedToPdfStandsWhereAndAsLargeAsOnScreen) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("label.pdf"));
    StyledLabel label;
    TextStyle s;
    s.backColor = fromQColor(kRed);
    s.foreColor = kWhite;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 12;
    s.alignment = kCentreMiddle;
    label.setStyle(s);
    label.setCaption(QStringLiteral("Catalogue des estampes"));
    // One inch from the left and half an inch from the top of the printable
    // area, two inches by half an inch.
    const QRect twips(1440, 720, 2880, 720);
    constexpr double kMarginMm = 15;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                               QPageLayout::Millimeter);
        // Declared after the printer, so it is destroyed first and ends the job; leaving the block
        // thus completes the PDF before other programs read it. Its origin is the corner inside
        // the margins, as the printer is not in full-page mode.
        QPainter painter(&printer);
        label.printInto(painter, twips);
    }
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Catalogue des estampes")));

    const QString page = dir.filePath(QStringLiteral("page"));
    // At 96 dots an inch the page has the scale of the screen grab. With -singlefile the output
    // name gets no page number.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
         QStringLiteral("-singlefile"), pdf, page});
    const QRect printed = boundsOf(QImage(page + QStringLiteral(".png")), kRed, 40);

    label.setGeometryTwips(0, 0, twips.width(), twips.height());
    const QRect onScreen = boundsOf(label.grab().toImage(), kRed, 40);
    ASSERT_FALSE(onScreen.isEmpty());
    // A twip is 1/1440 inch: 2880 / 1440 * 96 = 192 pixels, and 720 / 1440 * 96 = 48.
    EXPECT_EQ(onScreen.size(), QSize(192, 48));
    EXPECT_NEAR(printed.width(), onScreen.width(), 2);
    EXPECT_NEAR(printed.height(), onScreen.height(), 2);
    // About 56.7 pixels, so the label should start near x 152.7 and y 104.7 on the page.
    const double margin = kMarginMm / 25.4 * 96;
    EXPECT_NEAR(printed.left(), margin + 96, 2);
    EXPECT_NEAR(printed.top(), margin + 48, 2);
}

// A label of the panel and the back colour it must show.
struct Shown {
    TextControl* control;
    QColor back;
};

TEST(PanelTest, APanelOfStyledLabelsIsGrabbedToAPicture) {
    QWidget panel;
    panel.setAutoFillBackground(true);
    panel.setPalette(QPalette(QColor(200, 200, 200)));
    panel.resize(8 * 110 + 10, 4 * 70 + 10);
    std::vector<Shown> shown;
    const auto place = [&](TextControl* c, int column, int row, const TextStyle& s,
                           const QString& caption) {
        c->setStyle(s);
        c->setCaption(caption);
        c->setGeometry(10 + column * 110, 10 + row * 70, 100, 60);
        // An invalid colour makes the corner check below skip the label; a colour is expected just
        // for opaque backs.
        const QColor back = s.backStyle == kBackOpaque ? toQColor(s.backColor) : QColor();
        shown.push_back({c, back});
    };
    TextStyle base;
    base.fontName = QStringLiteral("Arial");
    base.fontSize = 12;
    base.bold = true;
    base.alignment = kCentreMiddle;
    base.backColor = rgb(255, 250, 220);
    base.foreColor = rgb(20, 40, 120);
    base.gradientColor1 = rgb(250, 220, 120);
    base.gradientColor2 = rgb(120, 40, 40);
    base.shadowColor = rgb(90, 90, 90);
    base.outlineColor = rgb(200, 0, 0);
    base.outerStyle = kBevelRaised;
    base.outerWidth = 2;
    // Row 1: the back styles and a bordered label; row 2: the 3D styles.
    for (int i = 0; i <= kBackTiled; ++i) {
        TextStyle s = base;
        s.backStyle = i;
        place(new StyledLabel(&panel), i, 0, s, QStringLiteral("Fond %1").arg(i));
    }
    for (int i = 0; i <= k3DOutlineBlock; ++i) {
        TextStyle s = base;
        s.font3D = i;
        s.fontSize = 16;
        s.font3DColor1 = kWhite;
        s.font3DColor2 = rgb(60, 60, 60);
        place(new StyledLabel(&panel), i, 1, s, QStringLiteral("3D %1").arg(i));
    }
    // Row 3: gradients and text fills; row 4: rotated texts.
    for (int i = 0; i < 8; ++i) {
        TextStyle s = base;
        s.backStyle = i < 4 ? kBackGradient : kBackOpaque;
        // Gives 0, 4, 8, 12, 16, then wraps to 0, 4, 8, staying below 20.
        s.gradientStyle = i * 4 % 20;
        s.foreStyle = i < 4 ? kForeSolid : i - 4;
        s.innerStyle = kBevelInset;
        s.innerWidth = 2;
        s.fontSize = 20;
        place(new StyledLabel(&panel), i, 2, s, QStringLiteral("Aa"));
    }
    for (int i = 0; i < 8; ++i) {
        auto* rotated = new RotatedText(&panel);
        rotated->setAngle(i * 45);
        TextStyle s = base;
        s.alignment = kAlongCentre;
        s.borderWidth = 1;
        s.font3D = k3DDropShadow;
        place(rotated, i, 3, s, QStringLiteral("%1°").arg(i * 45));
    }
    // A hidden label leaves the panel as it is.
    auto* hidden = new StyledLabel(&panel);
    place(hidden, 7, 0, base, QStringLiteral("Caché"));
    // Hidden explicitly, so showing the panel does not show it as well.
    hidden->setVisible(false);
    // The last entry is the hidden label just placed. Expecting the panel's grey there proves that
    // it painted nothing.
    shown.back().back = QColor(200, 200, 200);
    // isVisible() needs the parent shown too; otherwise the text check below would skip every
    // label.
    panel.show();
    QCoreApplication::processEvents();

    const QImage image = panel.grab().toImage();
    for (const Shown& s : shown) {
        if (s.back.isValid()) {
            // Inside the bevels, away from the centred text.
            const QPoint corner = s.control->geometry().topLeft() + QPoint(5, 5);
            EXPECT_TRUE(near(image.pixelColor(corner), s.back))
                << s.control->caption().toStdString() << " "
                << image.pixelColor(corner).name().toStdString();
        }
        if (s.control->isVisible()) {
            // The crop drops 4 pixels on each side for bevels and border, and its first pixel
            // serves as the background.
            EXPECT_FALSE(inkBounds(image.copy(s.control->geometry().adjusted(4, 4, -4, -4)),
                                   image.pixelColor(s.control->geometry().topLeft() + QPoint(4, 4)),
                                   80)
                             .isEmpty())
                << s.control->caption().toStdString();
        }
    }
    QTemporaryDir dir;
    // save() creates no folders, so a folder given by the variable must exist; the temporary one
    // goes away with the test.
    const QString folder = qEnvironmentVariable("ORVANTEL_CAPTURE", dir.path());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/texteffects_panel.png")));
}

}  // namespace
