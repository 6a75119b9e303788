// Each value of the style draws something that tells it from the others.

#include <gtest/gtest.h>

#include <vector>

#include "platform/texteffects/tests/pixels.h"

namespace {

using namespace texteffects_test;

// Checks the text renderer by reading back pixels. Each test starts from one plain style, changes
// the fields under test, paints into an in-memory image and then samples points, counts colours,
// measures the bounds of a colour or compares whole images. Most tests are tables of cases run
// through one loop, with the failing case named in the message. The colours are far enough apart
// that the matching tolerances, which absorb blended edges, do not confuse them.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);
const QColor kMagenta(255, 0, 255);
const QColor kGrey(64, 64, 64);
// A solid block: its ink is a rectangle, which makes places easy to find.
const QString kBlock = QString(QChar(0x2588));

// The transparent back lets the canvas fill show through, so the ink can be measured against that
// fill. Fields not set here keep the defaults of TextStyle, and some tests rely on them, such as
// the alignment in the rotation test.
TextStyle plain() {
    TextStyle s;
    s.backStyle = kBackTransparent;
    s.foreColor = kBlack;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 20;
    return s;
}

// A point as fractions of the image's width and height, so that it does not depend on the image
// size: at() turns .02 of 64 pixels into pixel 1 and clamps to the last pixel.
struct Sample {
    double fx, fy;
    QColor expected;
};

TEST(BackTest, EachBackStyleFillsTheInsideItsOwnWay) {
    struct Case {
        int backStyle;
        std::vector<Sample> samples;
    };
    // Lies under the label as the canvas fill, so that translucent backs have something to mix
    // with. Half yellow on this grey gives (255 * 128 + 64 * 127) / 255 = 159 for red and green,
    // and 31 for blue.
    const QColor under = kGrey;
    const std::vector<Case> cases = {
        {kBackTransparent, {{.5, .5, under}}},
        {kBackOpaque, {{.5, .5, kYellow}}},
        {kBackTranslucent, {{.5, .5, half(kYellow, under)}}},
        {kBackGradient, {{.02, .5, kRed}, {.98, .5, kBlue}}},
        {kBackTranslucentGradient, {{.02, .5, half(kRed, under)}, {.98, .5, half(kBlue, under)}}},
        // Squares of 8 pixels: back colour, then gradient colour 1.
        {kBackTiled, {{4 / 64.0, 4 / 64.0, kYellow}, {12 / 64.0, 4 / 64.0, kRed}}},
    };
    for (const Case& c : cases) {
        TextStyle s = plain();
        s.backStyle = c.backStyle;
        s.backColor = fromQColor(kYellow);
        s.gradientColor1 = fromQColor(kRed);
        s.gradientColor2 = fromQColor(kBlue);
        // The empty caption keeps letters away from the sampled points.
        const QImage image = draw(s, QString(), QSize(64, 64), TextKind::Label, 0, under);
        for (const Sample& p : c.samples) {
            EXPECT_TRUE(near(at(image, p.fx, p.fy), p.expected))
                << "back style " << c.backStyle << " at " << p.fx << "," << p.fy << ": "
                << at(image, p.fx, p.fy).name().toStdString();
        }
    }
}

// Sampling two points proves where each colour lies but does not tell all directions apart: 4 and
// 14 share the same ends, as do 5 and 17, 6 and 15, and 7 and 16. The images are therefore kept
// and compared with each other afterwards.
TEST(BackTest, EachGradientDirectionHasItsOwnEnds) {
    struct Case {
        int direction;
        double x1, y1;  // where colour 1 is
        double x2, y2;  // where colour 2 is
    };
    // Directions 8 to 13 have one colour at the centre instead of at the far side. For 18 and 19
    // both ends lie at the right edge, at rows 46 and 54 of 100, just above and below the middle.
    const std::vector<Case> cases = {
        {0, .02, .5, .98, .5},    {1, .98, .5, .02, .5},    {2, .5, .02, .5, .98},
        {3, .5, .98, .5, .02},    {4, .02, .02, .98, .98},  {5, .98, .98, .02, .02},
        {6, .98, .02, .02, .98},  {7, .02, .98, .98, .02},  {8, .02, .5, .5, .5},
        {9, .5, .5, .02, .5},     {10, .5, .02, .5, .5},    {11, .5, .5, .5, .02},
        {12, .5, .5, .02, .02},   {13, .02, .02, .5, .5},   {14, .02, .02, .98, .98},
        {15, .98, .02, .02, .98}, {16, .02, .98, .98, .02}, {17, .98, .98, .02, .02},
        {18, .98, .46, .98, .54}, {19, .98, .54, .98, .46},
    };
    std::vector<QImage> images;
    for (const Case& c : cases) {
        TextStyle s = plain();
        s.backStyle = kBackGradient;
        s.gradientStyle = c.direction;
        s.gradientColor1 = fromQColor(kRed);
        s.gradientColor2 = fromQColor(kBlue);
        images.push_back(draw(s, QString(), QSize(100, 100)));
        // The samples lie slightly inside the ends, where the blend has already begun, hence a
        // wider tolerance than the default.
        EXPECT_TRUE(near(at(images.back(), c.x1, c.y1), kRed, 30)) << "direction " << c.direction;
        EXPECT_TRUE(near(at(images.back(), c.x2, c.y2), kBlue, 30)) << "direction " << c.direction;
    }
    // Starting j after i compares each pair once: 20 images give 190 comparisons.
    for (size_t i = 0; i < images.size(); ++i) {
        for (size_t j = i + 1; j < images.size(); ++j) {
            EXPECT_NE(images[i], images[j]) << "directions " << i << " and " << j << " look alike";
        }
    }
}

// The row through the middle crosses the left and right sides of the frame away from its corners.
// In an image 60 pixels wide, x 1 and x 58 are the second pixels from the edges, which lie inside
// even the 2-pixel inner bevel.
TEST(FrameTest, BevelsAndBorderAreDrawnFromTheOutsideIn) {
    struct Case {
        const char* name;
        int outer, inner, border;
        std::vector<std::pair<int, QColor>> alongMiddleRow;  // x, colour
    };
    // In the last case the outer bevel takes x 0 to 3, the border 4 to 6 and the inner bevel 7 and
    // 8, so x 11 is back colour. A raised bevel has its colour 1 on the left and colour 2 on the
    // right; an inset one swaps them.
    const std::vector<Case> cases = {
        {"none", kBevelNone, kBevelNone, 0, {{1, kGrey}, {58, kGrey}}},
        {"outer raised", kBevelRaised, kBevelNone, 0, {{1, kRed}, {58, kBlue}, {6, kGrey}}},
        {"outer inset", kBevelInset, kBevelNone, 0, {{1, kBlue}, {58, kRed}}},
        {"inner raised", kBevelNone, kBevelRaised, 0, {{1, kYellow}, {58, kCyan}}},
        {"inner inset", kBevelNone, kBevelInset, 0, {{1, kCyan}, {58, kYellow}}},
        {"border", kBevelNone, kBevelNone, 3, {{1, kGreen}, {58, kGreen}, {4, kGrey}}},
        {"all", kBevelRaised, kBevelRaised, 3, {{1, kRed}, {5, kGreen}, {8, kYellow}, {11, kGrey}}},
    };
    for (const Case& c : cases) {
        TextStyle s = plain();
        s.backStyle = kBackOpaque;
        s.backColor = fromQColor(kGrey);
        s.outerStyle = c.outer;
        // Set in every case, even with no outer bevel: the expected pixels then also prove that a
        // width without a style takes up no room.
        s.outerWidth = 4;
        s.outerColor1 = fromQColor(kRed);
        s.outerColor2 = fromQColor(kBlue);
        s.innerStyle = c.inner;
        s.innerWidth = 2;
        s.innerColor1 = fromQColor(kYellow);
        s.innerColor2 = fromQColor(kCyan);
        s.borderWidth = c.border;
        s.borderColor = fromQColor(kGreen);
        const QImage image = draw(s, QString(), QSize(60, 40));
        for (const auto& [x, colour] : c.alongMiddleRow) {
            EXPECT_TRUE(near(image.pixelColor(x, 20), colour))
                << c.name << " at x " << x << ": " << image.pixelColor(x, 20).name().toStdString();
        }
    }
}

TEST(TextFillTest, EachFillPaintsTheLettersItsOwnWay) {
    TextStyle s = plain();
    s.backStyle = kBackOpaque;
    s.backColor = kWhite;
    s.foreColor = fromQColor(kRed);
    s.gradientColor1 = fromQColor(kBlue);
    s.gradientColor2 = fromQColor(kYellow);
    s.outlineColor = fromQColor(kMagenta);
    s.fontSize = 48;
    s.alignment = kCentreMiddle;
    const QSize size(160, 120);
    // Drawn before any fill is chosen, so the default fill must give plain red. The rectangle
    // found here locates the letter in the later images, which holds as long as font size,
    // alignment and image size stay the same.
    const QRect glyph = boundsOf(draw(s, kBlock, size), kRed);
    ASSERT_GT(glyph.width(), 10);
    // Takes fractions of the letter's rectangle rather than of the image; they must stay below 1
    // to remain inside it.
    const auto inside = [&](const QImage& image, double fx, double fy) {
        return image.pixelColor(glyph.left() + static_cast<int>(fx * glyph.width()),
                                glyph.top() + static_cast<int>(fy * glyph.height()));
    };

    s.foreStyle = kForeTranslucent;
    // Half red on the white back is (255, 127, 127).
    EXPECT_TRUE(near(inside(draw(s, kBlock, size), .5, .5), half(kRed, Qt::white)));

    s.foreStyle = kForeGradient;
    const QImage gradient = draw(s, kBlock, size);
    EXPECT_TRUE(near(inside(gradient, .03, .5), kBlue, 40));
    EXPECT_TRUE(near(inside(gradient, .97, .5), kYellow, 40));

    // Cut out of the back: what lies under the label shows, inside an outline.
    s.foreStyle = kForeTransparent;
    // (At three times the screen's resolution, where the outline is 3 pixels
    // wide.)
    const QImage hollow = draw(s, kBlock, size * 3, TextKind::Label, 0, kGreen, 288);
    // The centre shows the green canvas through the letter, while the corner keeps the white back,
    // so the back is cut out only where the letter stands. This image is three times as large, so
    // the rectangle measured above does not apply to it.
    EXPECT_TRUE(near(at(hollow, .5, .5), kGreen));
    EXPECT_TRUE(near(hollow.pixelColor(5, 5), Qt::white));
    EXPECT_GT(countOf(hollow, kMagenta, 60), 20);

    s.foreStyle = kForeTiled;
    const QImage tiled = draw(s, kBlock, size);
    const QImage letters = tiled.copy(glyph);
    // Two tile colours sharing the letter evenly would cover about half of it each; asking for
    // more than a quarter leaves room for tiles cut at the edges. The second colour is gradient
    // colour 2 here, where a tiled back uses colour 1.
    EXPECT_GT(countOf(letters, kRed), glyph.width() * glyph.height() / 4);
    EXPECT_GT(countOf(letters, kYellow), glyph.width() * glyph.height() / 4);
}

// The relief is seen only where it sticks out from under the black letter. Each case therefore
// compares the outermost edge of a relief colour with the same edge of the letter drawn without
// relief.
TEST(ReliefTest, EachThreeDStyleLaysItsColoursAroundTheLetters) {
    // Colours of the relief and how far beyond the letters each reaches,
    // left/up as negative, right/down as positive, in device pixels (drawn at
    // three times the screen's resolution).
    struct Reach {
        QColor colour;
        int dx, dy;
    };
    struct Case {
        int style;
        std::vector<Reach> reaches;
        bool outlined;
    };
    // At 288 dots an inch each unit of the style is 3 pixels: the drop of 4 gives 12 and the block
    // size of 10 gives 30. The light styles reach one unit and the heavy ones two.
    const std::vector<Case> cases = {
        {k3DNone, {}, false},
        {k3DRaisedLight, {{kRed, -3, -3}, {kBlue, 3, 3}}, false},
        {k3DRaisedHeavy, {{kRed, -6, -6}, {kBlue, 6, 6}}, false},
        {k3DInsetLight, {{kBlue, -3, -3}, {kRed, 3, 3}}, false},
        {k3DInsetHeavy, {{kBlue, -6, -6}, {kRed, 6, 6}}, false},
        {k3DDropShadow, {{kGreen, 12, 12}}, false},
        {k3DBlockShadow, {{kGreen, 30, 30}}, false},
        {k3DOutlineBlock, {{kGreen, 30, 30}}, true},
    };
    TextStyle s = plain();
    s.backStyle = kBackOpaque;
    s.backColor = kWhite;
    s.foreColor = kBlack;
    s.font3DColor1 = fromQColor(kRed);
    s.font3DColor2 = fromQColor(kBlue);
    s.shadowColor = fromQColor(kGreen);
    s.outlineColor = fromQColor(kMagenta);
    s.dropX = 4;
    s.dropY = 4;
    s.blockSize = 10;
    s.fontSize = 30;
    s.alignment = kCentreMiddle;
    // Leaves room around the centred letter for the 30-pixel shadow, which would measure short if
    // the image cut it off.
    const QSize size(420, 360);
    const QRect glyph =
        boundsOf(draw(s, kBlock, size, TextKind::Label, 0, Qt::white, 288), Qt::black, 60);
    ASSERT_GT(glyph.width(), 30);
    for (const Case& c : cases) {
        s.font3D = c.style;
        const QImage image = draw(s, kBlock, size, TextKind::Label, 0, Qt::white, 288);
        for (const QColor& colour : {kRed, kBlue, kGreen}) {
            // A colour missing from the case's list is not ignored: it must be absent from the
            // image, so a style cannot pass while painting extra colours.
            const auto expected = std::find_if(c.reaches.begin(), c.reaches.end(),
                                               [&](const Reach& r) { return r.colour == colour; });
            const QRect found = boundsOf(image, colour, 60);
            if (expected == c.reaches.end()) {
                EXPECT_TRUE(found.isEmpty())
                    << "style " << c.style << " " << colour.name().toStdString();
                continue;
            }
            ASSERT_FALSE(found.isEmpty()) << "style " << c.style;
            // The sign selects the side to measure. For a light raised style, red should start 3
            // pixels left of the letter, giving -3, and blue should end 3 pixels right of it,
            // giving 3.
            const int reachX =
                expected->dx < 0 ? found.left() - glyph.left() : found.right() - glyph.right();
            const int reachY =
                expected->dy < 0 ? found.top() - glyph.top() : found.bottom() - glyph.bottom();
            EXPECT_NEAR(reachX, expected->dx, 1.5) << "style " << c.style;
            EXPECT_NEAR(reachY, expected->dy, 1.5) << "style " << c.style;
        }
        // Comparing the two truth values checks both ways: the outline must be there for the
        // outlined style and missing for the others.
        EXPECT_EQ(countOf(image, kMagenta, 60) > 20, c.outlined) << "style " << c.style;
    }
}

// The image is split into a 3 by 3 grid of 100-pixel cells, and the centre of the ink must fall in
// the expected one. The block is small enough for its centre to stay in an outer cell when it is
// aligned to an edge.
TEST(AlignmentTest, TheTextStandsWhereItsAlignmentSays) {
    struct Case {
        TextKind kind;
        double angle;
        int alignment;
        int column;  // 0 left, 1 centre, 2 right third
        int row;     // 0 top, 1 middle, 2 bottom third
    };
    const std::vector<Case> cases = {
        {TextKind::Label, 0, kLeftTop, 0, 0},
        {TextKind::Label, 0, kLeftMiddle, 0, 1},
        {TextKind::Label, 0, kLeftBottom, 0, 2},
        {TextKind::Label, 0, kRightTop, 2, 0},
        {TextKind::Label, 0, kRightMiddle, 2, 1},
        {TextKind::Label, 0, kRightBottom, 2, 2},
        {TextKind::Label, 0, kCentreTop, 1, 0},
        {TextKind::Label, 0, kCentreMiddle, 1, 1},
        {TextKind::Label, 0, kCentreBottom, 1, 2},
        {TextKind::Rotated, 0, kAlongLeft, 0, 1},
        {TextKind::Rotated, 0, kAlongRight, 2, 1},
        {TextKind::Rotated, 0, kAlongCentre, 1, 1},
        // Turned a quarter, the text reads upwards: its start is at the bottom.
        {TextKind::Rotated, 90, kAlongLeft, 1, 2},
        {TextKind::Rotated, 90, kAlongRight, 1, 0},
        {TextKind::Rotated, 180, kAlongLeft, 2, 1},
        {TextKind::Rotated, 270, kAlongLeft, 1, 0},
        // A label value on a rotated text draws with its horizontal part.
        {TextKind::Rotated, 0, kRightBottom, 2, 1},
    };
    TextStyle s = plain();
    const QSize size(300, 300);
    for (const Case& c : cases) {
        s.alignment = c.alignment;
        const QImage image = draw(s, kBlock, size, c.kind, c.angle);
        const QRect ink = inkBounds(image, Qt::white);
        ASSERT_FALSE(ink.isEmpty());
        const QPointF centre = QRectF(ink).center();
        // Dividing by 100 and cutting off the fraction gives the cell: a centre at 150 is in
        // column 1, one at 285 in column 2.
        EXPECT_EQ(static_cast<int>(centre.x() / 100), c.column)
            << "alignment " << c.alignment << " angle " << c.angle;
        EXPECT_EQ(static_cast<int>(centre.y() / 100), c.row)
            << "alignment " << c.alignment << " angle " << c.angle;
    }
}

// The rectangle sits well inside a larger image, so ink that spilled out of it would be found
// rather than lost at the image's edge.
TEST(RotationTest, TurnedTextStaysWholeInsideItsRectangle) {
    TextStyle s = plain();
    s.fontSize = 14;
    const QRect box(100, 100, 200, 120);
    QRect atZero;
    // Zero must come first: the half turn is compared with the ink measured in that pass.
    for (const double angle : {0.0, 45.0, 90.0, 180.0}) {
        QImage image = canvas(QSize(400, 400));
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            paintStyledText(painter, box, s, QStringLiteral("Orvantel"), TextKind::Rotated, angle);
        }
        const QRect ink = inkBounds(image, Qt::white);
        ASSERT_FALSE(ink.isEmpty()) << angle;
        // Not touching the rectangle's edges: nothing was cut off.
        EXPECT_TRUE(box.adjusted(1, 1, -1, -1).contains(ink)) << angle;
        if (angle == 0) {
            atZero = ink;
            EXPECT_GT(ink.width(), 2 * ink.height());
        } else if (angle == 90) {
            EXPECT_GT(ink.height(), 2 * ink.width());
        } else if (angle == 45) {
            // At 45 degrees a text of length l and height h spans (l + h) / √2 both ways, so width
            // and height should agree; a fifth is allowed for the shape of the letters.
            EXPECT_NEAR(ink.width(), ink.height(), ink.height() / 5);
        } else {
            // Turned about the centre: the same size, on the other side.
            EXPECT_NEAR(ink.width(), atZero.width(), 2);
            EXPECT_NEAR(ink.height(), atZero.height(), 2);
            // The default alignment puts the text left of the centre at zero, so a half turn must
            // bring it to the right.
            EXPECT_GT(ink.center().x(), box.center().x());
            EXPECT_LT(atZero.center().x(), box.center().x());
        }
    }
}

// Rotated text is centred vertically, so its counterparts are the middle alignments of a label.
// The frame, gradient, shadow and two-line caption are there so that a difference in any of them
// shows up, since the images must match pixel for pixel.
TEST(RotationTest, ALabelAndItsRotatedTwinAtZeroDrawAlike) {
    TextStyle s = plain();
    s.backStyle = kBackGradient;
    s.gradientStyle = 4;
    s.outerStyle = kBevelRaised;
    s.outerWidth = 3;
    s.borderWidth = 1;
    s.font3D = k3DDropShadow;
    s.fontSize = 16;
    for (const auto& [label, rotated] :
         {std::pair{kLeftMiddle, kAlongLeft}, std::pair{kRightMiddle, kAlongRight},
          std::pair{kCentreMiddle, kAlongCentre}}) {
        s.alignment = label;
        const QImage asLabel = draw(s, QStringLiteral("Twin\ntext"), QSize(180, 90));
        s.alignment = rotated;
        // A full turn instead of 0, so an angle of 360 must also draw exactly as no turn at all.
        EXPECT_EQ(asLabel,
                  draw(s, QStringLiteral("Twin\ntext"), QSize(180, 90), TextKind::Rotated, 360))
            << "alignment " << label;
    }
}

TEST(RangeTest, AValueOutsideItsRangeDrawsAsTheNearestOne) {
    // The two functions each change one field, the first to a value out of range and the second to
    // the one it should draw as. Lambdas without captures convert to these plain function
    // pointers.
    struct Case {
        const char* name;
        void (*outside)(TextStyle&);
        void (*nearest)(TextStyle&);
    };
    // For most fields the nearest value is the end of the range, but a font size of 0 or less
    // draws as size 8.
    const std::vector<Case> cases = {
        {"back style past the list", [](TextStyle& s) { s.backStyle = 9; },
         [](TextStyle& s) { s.backStyle = kBackTiled; }},
        {"back style below 0", [](TextStyle& s) { s.backStyle = -3; },
         [](TextStyle& s) { s.backStyle = kBackTransparent; }},
        {"gradient past the list", [](TextStyle& s) { s.gradientStyle = 25; },
         [](TextStyle& s) { s.gradientStyle = 19; }},
        {"text fill past the list", [](TextStyle& s) { s.foreStyle = 7; },
         [](TextStyle& s) { s.foreStyle = kForeTiled; }},
        {"3D style past the list", [](TextStyle& s) { s.font3D = 12; },
         [](TextStyle& s) { s.font3D = k3DOutlineBlock; }},
        {"bevel style past the list", [](TextStyle& s) { s.outerStyle = 5; },
         [](TextStyle& s) { s.outerStyle = kBevelRaised; }},
        {"negative bevel width", [](TextStyle& s) { s.innerWidth = -4; },
         [](TextStyle& s) { s.innerWidth = 0; }},
        {"negative border width", [](TextStyle& s) { s.borderWidth = -1; },
         [](TextStyle& s) { s.borderWidth = 0; }},
        {"font size 0", [](TextStyle& s) { s.fontSize = 0; }, [](TextStyle& s) { s.fontSize = 8; }},
        {"negative font size", [](TextStyle& s) { s.fontSize = -5; },
         [](TextStyle& s) { s.fontSize = 8; }},
        {"alignment past the list", [](TextStyle& s) { s.alignment = 11; },
         [](TextStyle& s) { s.alignment = kCentreBottom; }},
        {"alignment below 0", [](TextStyle& s) { s.alignment = -1; },
         [](TextStyle& s) { s.alignment = kLeftTop; }},
        {"block size 0", [](TextStyle& s) { s.blockSize = 0; },
         [](TextStyle& s) { s.blockSize = 1; }},
    };
    for (const Case& c : cases) {
        TextStyle outside = plain();
        outside.backStyle = kBackOpaque;
        outside.innerStyle = kBevelRaised;
        outside.innerWidth = 3;
        outside.borderWidth = 2;
        // Gives the block size something to change, as the bevel and border set above do for their
        // widths.
        outside.font3D = k3DBlockShadow;
        outside.alignment = kCentreMiddle;
        // Copied before either change is applied, so the two styles differ in the tested field
        // alone.
        TextStyle nearest = outside;
        c.outside(outside);
        c.nearest(nearest);
        EXPECT_EQ(draw(outside, QStringLiteral("Az"), QSize(120, 60)),
                  draw(nearest, QStringLiteral("Az"), QSize(120, 60)))
            << c.name;
    }
}

// Only the presence of ink is checked, because the font that stands in for a missing one depends
// on the machine.
TEST(FontTest, StoredFontNamesThatAreNotInstalledStillDrawTheirText) {
    for (const char* name : {"MS Sans Serif", "Modern", "Arial"}) {
        TextStyle s = plain();
        s.fontName = QString::fromLatin1(name);
        s.fontSize = 12;
        EXPECT_FALSE(
            inkBounds(draw(s, QStringLiteral("Titre"), QSize(120, 40)), Qt::white).isEmpty())
            << name;
    }
}

TEST(FontTest, CaptionsKeepTheirLineBreaks) {
    TextStyle s = plain();
    const QRect one = inkBounds(draw(s, kBlock, QSize(100, 140)), Qt::white);
    const QRect two = inkBounds(draw(s, kBlock + "\n" + kBlock, QSize(100, 140)), Qt::white);
    // The same width shows that the blocks are stacked and not set side by side.
    EXPECT_NEAR(two.width(), one.width(), 1);
    // The second line below the first (by the font's line spacing, which a
    // block from a fallback font may overlap by a pixel or two).
    EXPECT_GT(two.height(), one.height() * 3 / 2);
    // A carriage return before the line feed must neither add a line nor draw a sign of its own.
    EXPECT_EQ(draw(s, "a\r\nb", QSize(100, 140)), draw(s, "a\nb", QSize(100, 140)));
}

// The same label is painted at 96 and at 192 dots an inch; everything measured in pixels should
// double.
TEST(DeviceTest, ATwipsRectangleKeepsItsSizeOnEveryResolution) {
    TextStyle s = plain();
    s.borderWidth = 2;
    s.borderColor = fromQColor(kRed);
    s.backStyle = kBackOpaque;
    s.backColor = kWhite;
    s.fontSize = 12;
    s.alignment = kCentreMiddle;
    const QRect twips(0, 0, 2880, 1440);  // two inches by one
    QRect borders[2];
    QRect inks[2];
    for (const int i : {0, 1}) {
        const int dpi = 96 * (i + 1);
        // Ten pixels larger than the label each way, so the right and bottom borders are not cut
        // off.
        QImage image = canvas(QSize(2 * dpi + 10, dpi + 10), Qt::white, dpi);
        {
            QPainter painter(&image);
            // The image carries its own resolution, set by canvas(), and the conversion from twips
            // depends on it.
            paintStyledText(painter, twipsToDevice(image, twips), s, kBlock);
        }
        // A single row at half height, and only its left half, so that the right border is left
        // out and the width found is the thickness of the left one.
        borders[i] = boundsOf(image.copy(0, dpi / 2, dpi, 1), kRed);
        // Trims 10 pixels from the label on each side, which keeps the red border out of the ink.
        inks[i] = inkBounds(image.copy(10, 10, 2 * dpi - 20, dpi - 20), Qt::white);
    }
    EXPECT_EQ(borders[0].width(), 2);
    EXPECT_EQ(borders[1].width(), 4);
    EXPECT_NEAR(inks[1].height(), 2 * inks[0].height(), 2);
    EXPECT_NEAR(inks[1].width(), 2 * inks[0].width(), 2);
}

}  // namespace
