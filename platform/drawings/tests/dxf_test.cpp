/*
 * Builds small DXF files in memory, converts them with dxfToSvg and checks the result, mainly by
 * painting the SVG with Qt and looking for ink at known drawing coordinates. A drawing goes
 * through pairs, dxfFile, convert and render, after which pixel maps a drawing point to the
 * picture. That mapping holds because dxfFile adds a frame that fixes the extents at 0 to 100 on
 * both axes. Other tests read the SVG text or its viewBox, and the last two feed damaged input and
 * check the error, the processor time and whether Qt can still read the output. Random input comes
 * from fixed seeds, so a failure can be repeated.
 */
#include "platform/drawings/dxf.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSvgRenderer>
#include <cmath>
#include <ctime>

using platform::drawings::dxfToSvg;

namespace {

// Pairs written "code|value|code|value..." as DXF lines ("||" is a bar in a value).
QByteArray pairs(const char* text) {
    QByteArray b(text);
    // The order matters: double bars are parked as \x01 before single bars become line ends, then
    // turned back into one bar. "1|a||b" thus gives the lines "1" and "a|b"; replacing single bars
    // first would split the value.
    b.replace("||", "\x01").replace('|', '\n').replace('\x01', '|');
    // Empty input stays empty, so dxfFile can splice in absent blocks or layers without a stray
    // blank line, which would not parse as a group code.
    if (!b.isEmpty()) b += '\n';
    return b;
}

// A whole DXF file: a layer table, blocks and entities. Every drawing has a
// frame from (0,0) to (100,100) on layer FRAME, so that its extents, and
// where a drawing point falls in the picture, are known.
QByteArray dxfFile(const char* entities, const char* blocks = "", const char* layers = "") {
    QByteArray out = pairs("0|SECTION|2|HEADER|9|$ACADVER|1|AC1015|0|ENDSEC");
    out += pairs("0|SECTION|2|TABLES|0|TABLE|2|LAYER|70|1");
    out += pairs("0|LAYER|2|FRAME|70|0|62|8");
    out += pairs(layers);
    out += pairs("0|ENDTAB|0|ENDSEC|0|SECTION|2|BLOCKS");
    out += pairs(blocks);
    out += pairs("0|ENDSEC|0|SECTION|2|ENTITIES");
    // A closed polyline (70 is 1) round the square. Test entities should stay inside it: one
    // reaching outside would widen the extents and shift the places that pixel computes.
    out += pairs("0|LWPOLYLINE|8|FRAME|90|4|70|1|10|0|20|0|10|100|20|0|10|100|20|100|10|0|20|100");
    out += pairs(entities);
    out += pairs("0|ENDSEC|0|EOF");
    return out;
}

constexpr int Side = 208;  // two pixels a drawing unit, the margin of 2% included

// Paints on white, so that what the drawing leaves out stays at grey level 255. An SVG that Qt
// rejects is recorded as a failure, but the picture is still returned and the test goes on.
QImage render(const QByteArray& svg) {
    QImage image(Side, Side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, Side, Side));
    return image;
}

// The picture's pixel of a drawing point (the extents run from -2 to 102).
QPoint pixel(double x, double y) {
    // The extents of 104 units fill 208 pixels, and y is turned over because image rows run
    // downwards: (0, 0) lands on pixel (4, 204), (50, 50) on (104, 104) and (0, 100) on (4, 4).
    return QPoint(static_cast<int>(std::lround((x + 2) * Side / 104.0)),
                  static_cast<int>(std::lround((102 - y) * Side / 104.0)));
}

// The darkest pixel around a drawing point: ink shows as well below white.
int darkest(const QImage& image, double x, double y, int reach = 2) {
    // Looks at a square of 2 * reach + 1 pixels a side, 5 by 5 by default, which allows for
    // rounding and antialiasing. Pixels outside the picture are skipped; if none is left the
    // result is 255, that is, blank.
    const QPoint c = pixel(x, y);
    int least = 255;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (!image.rect().contains(p)) continue;
            least = std::min(least, qGray(image.pixel(p)));
        }
    }
    return least;
}
// Thin antialiased lines may come out grey rather than black, so the threshold lies well above the
// middle.
bool inkAt(const QImage& image, double x, double y) { return darkest(image, x, y) < 200; }

// Reads a single pixel with no tolerance for position, so it suits the inside of filled shapes,
// not thin lines.
QRgb colourAt(const QImage& image, double x, double y) { return image.pixel(pixel(x, y)); }

// The channels are compared one by one, each allowed to differ by up to 29 levels.
bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 30 && std::abs(qGreen(a) - qGreen(b)) < 30 &&
           std::abs(qBlue(a) - qBlue(b)) < 30;
}

// Milliseconds of processor time this thread has used: a time bound that
// the load of a shared machine does not move.
double threadMs() {
    // Only the difference between two calls on the same thread means anything; work done by other
    // threads is not counted.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Place {
    double x, y;
};

// The table entries fill these fields by position, so their order must not change. The reach
// applies to the ink places; blank places are checked with the default of 2 pixels.
struct Case {
    const char* name;
    const char* entities;
    const char* blocks;
    std::vector<Place> ink, blank;
    int reach = 2;  // pixels looked at round each place (texts: their glyphs vary)
};

// Passes its own string to dxfToSvg even when the caller wants no reason, and copies it over the
// caller's afterwards, so a reason from an earlier conversion does not linger.
QByteArray convert(const QByteArray& dxf, QString* error = nullptr) {
    QString why;
    const QByteArray svg = dxfToSvg(dxf, &why);
    if (error) *error = why;
    return svg;
}

}  // namespace

// The expected places follow from the geometry. A bulge is the tangent of a quarter of the arc's
// angle, positive for counterclockwise: 1 is a half circle, so the chord from (20,50) to (60,50)
// dips to (40,30), and 0.41421356 is a quarter circle, whose middle lies at 20 + 40 * 0.7071 =
// 48.28 and 60 - 28.28 = 31.72. The arcs of radius 30 round (50,50) pass 45 degrees at 50 + 21.2 =
// 71.2 on both axes; mirroring by the extrusion or a scale of -1 moves that x to 28.8.
TEST(DxfDrawing, EachEntityKindIsDrawnWhereItLies) {
    // More worked places: the spline with knots is a quadratic curve whose middle is 0.25 * 10 +
    // 0.5 * 90 + 0.25 * 10 = 50 high, so its middle control point at (50,90) must stay blank. The
    // bar of 10 units, scaled by 3 and turned 90 degrees at (50,30), ends at (50,60): ink at 58,
    // none at 65. The array of 3 columns 30 apart and 2 rows 40 apart puts squares at x 10, 40 and
    // 70 and at y 10 and 50. The inner line reaches from 10 to 30 in its outer block, and half a
    // turn about (50,50) lays it from x 40 to 20.
    const Case cases[] = {
        {"line", "0|LINE|10|10|20|10|11|90|21|90", "", {{50, 50}, {20, 20}}, {{50, 20}, {20, 50}}},
        {"light polyline",
         "0|LWPOLYLINE|90|3|70|0|10|20|20|20|10|80|20|20|10|80|20|80",
         "",
         {{50, 20}, {80, 50}},
         {{20, 50}, {50, 80}}},
        {"light polyline, closed",
         "0|LWPOLYLINE|90|3|70|1|10|20|20|20|10|80|20|20|10|80|20|80",
         "",
         {{50, 50}},
         {{20, 50}}},
        {"bulge +1: half circle below the chord",
         "0|LWPOLYLINE|90|2|10|20|20|50|42|1|10|60|20|50",
         "",
         {{40, 30}, {20 + 20 - 14.14, 50 - 14.14}},
         {{40, 70}, {40, 50}}},
        {"bulge -1: half circle above the chord",
         "0|LWPOLYLINE|90|2|10|20|20|50|42|-1|10|60|20|50",
         "",
         {{40, 70}},
         {{40, 30}}},
        {"bulge 0.414: quarter circle round (20,60)",
         "0|LWPOLYLINE|90|2|10|20|20|20|42|0.41421356|10|60|20|60",
         "",
         {{48.28, 31.72}},
         {{40, 40}, {31.72, 48.28}}},
        {"polyline with vertices and a bulge",
         "0|POLYLINE|66|1|70|0|0|VERTEX|10|20|20|40|42|1|0|VERTEX|10|60|20|40|0|VERTEX|10|60|20|80"
         "|0|SEQEND",
         "",
         {{40, 20}, {60, 60}},
         {{40, 60}, {40, 40}}},
        {"circle",
         "0|CIRCLE|10|50|20|50|40|30",
         "",
         {{80, 50}, {50, 20}, {29, 29}},
         {{50, 50}, {65, 65}}},
        {"arc from 0 to 90 degrees",
         "0|ARC|10|50|20|50|40|30|50|0|51|90",
         "",
         {{71.2, 71.2}},
         {{28.8, 28.8}, {50, 20}}},
        {"arc across 0 degrees",
         "0|ARC|10|50|20|50|40|30|50|270|51|90",
         "",
         {{80, 50}, {50, 20}},
         {{20, 50}}},
        {"arc seen from below (extrusion -z)",
         "0|ARC|10|-50|20|50|40|30|50|0|51|90|210|0|220|0|230|-1",
         "",
         {{28.8, 71.2}},
         {{71.2, 71.2}, {28.8, 28.8}}},
        {"arc in a mirrored insert",
         "0|INSERT|2|QUARTER|10|50|20|50|41|-1|42|1",
         "0|BLOCK|2|QUARTER|70|0|10|0|20|0|0|ARC|10|0|20|0|40|30|50|0|51|90|0|ENDBLK",
         {{28.8, 71.2}},
         {{71.2, 71.2}}},
        {"arc in a turned insert",
         "0|INSERT|2|QUARTER|10|50|20|50|50|180",
         "0|BLOCK|2|QUARTER|70|0|10|0|20|0|0|ARC|10|0|20|0|40|30|50|0|51|90|0|ENDBLK",
         {{28.8, 28.8}},
         {{71.2, 71.2}}},
        {"circle stretched by an insert",
         "0|INSERT|2|ROUND|10|50|20|50|41|2|42|1",
         "0|BLOCK|2|ROUND|70|0|10|0|20|0|0|CIRCLE|10|0|20|0|40|20|0|ENDBLK",
         {{90, 50}, {50, 70}, {10, 50}, {50, 30}},
         {{50, 80}, {70, 50}, {85, 65}}},
        {"ellipse",
         "0|ELLIPSE|10|50|20|50|11|40|21|0|40|0.5|41|0|42|6.283185307",
         "",
         {{90, 50}, {50, 70}, {10, 50}},
         {{50, 80}, {50, 50}}},
        {"half ellipse",
         "0|ELLIPSE|10|50|20|50|11|40|21|0|40|0.5|41|0|42|3.14159265",
         "",
         {{50, 70}},
         {{50, 30}}},
        {"spline from control points and knots",
         "0|SPLINE|70|8|71|2|72|6|73|3|74|0|40|0|40|0|40|0|40|1|40|1|40|1"
         "|10|10|20|10|10|50|20|90|10|90|20|10",
         "",
         {{50, 50}, {10, 10}, {90, 10}},
         {{50, 90}, {50, 20}}},
        {"spline through fit points",
         "0|SPLINE|70|8|71|3|74|3|11|10|21|50|11|50|21|80|11|90|21|50",
         "",
         {{30, 65}, {70, 65}},
         {{50, 50}}},
        {"solid",
         "0|SOLID|10|20|20|20|11|80|21|20|12|20|22|80|13|80|23|80",
         "",
         {{50, 50}, {25, 75}},
         {{10, 50}}},
        {"3d face",
         "0|3DFACE|10|20|20|20|11|80|21|20|12|80|22|80|13|20|23|80",
         "",
         {{50, 50}},
         {{10, 50}}},
        {"trace",
         "0|TRACE|10|20|20|40|11|80|21|40|12|20|22|60|13|80|23|60",
         "",
         {{50, 50}},
         {{50, 70}}},
        {"text", "0|TEXT|10|10|20|40|40|20|1|HHHH", "", {{20, 50}}, {{20, 20}, {20, 80}}, 8},
        {"text turned a quarter",
         "0|TEXT|10|60|20|10|40|20|50|90|1|HHHH",
         "",
         {{50, 20}},
         {{80, 20}},
         8},
        {"text centred on its second point",
         "0|TEXT|10|0|20|0|11|50|21|40|40|10|72|1|1|HHHH",
         "",
         {{50, 45}},
         {{15, 45}, {85, 45}, {50, 70}},
         4},
        {"multiline text",
         "0|MTEXT|10|10|20|90|40|10|71|1|1|{\\fArial||b1;HH}\\PHH",
         "",
         {{15, 85}, {15, 68}},
         {{15, 40}},
         8},
        {"point", "0|POINT|10|50|20|50", "", {{50, 50}}, {{60, 60}}},
        {"block insert, turned and scaled",
         "0|INSERT|2|BAR|10|50|20|30|41|3|42|3|50|90",
         "0|BLOCK|2|BAR|70|0|10|0|20|0|0|LINE|10|0|20|0|11|10|21|0|0|ENDBLK",
         {{50, 55}, {50, 58}},
         {{55, 30}, {70, 30}, {50, 65}}},
        {"block base point",
         "0|INSERT|2|BAR|10|50|20|50",
         "0|BLOCK|2|BAR|70|0|10|10|20|10|0|LINE|10|10|20|10|11|40|21|10|0|ENDBLK",
         {{60, 50}, {75, 50}},
         {{40, 60}, {85, 50}}},
        {"block insert in columns and rows",
         "0|INSERT|2|SQ|10|10|20|10|70|3|71|2|44|30|45|40",
         "0|BLOCK|2|SQ|70|0|10|0|20|0|0|SOLID|10|0|20|0|11|10|21|0|12|0|22|10|13|10|23|10|0|ENDBLK",
         {{15, 15}, {45, 15}, {75, 15}, {15, 55}, {75, 55}},
         {{30, 15}, {15, 35}, {15, 80}}},
        {"dimension, drawn by its block",
         "0|DIMENSION|2|*D1|10|90|20|90|11|50|21|50|70|0|13|10|23|10|14|90|24|10",
         "0|BLOCK|2|*D1|70|1|10|0|20|0|0|LINE|10|10|20|20|11|90|21|20|0|ENDBLK",
         {{50, 20}},
         {{50, 50}, {50, 10}}},
        {"attributes of an insert, the hidden one left out",
         "0|INSERT|66|1|2|BAR|10|0|20|0|0|ATTRIB|10|10|20|20|40|10|1|HHHH|2|TAG|70|0"
         "|0|ATTRIB|10|10|20|70|40|10|1|HHHH|2|SECRET|70|1|0|SEQEND",
         "0|BLOCK|2|BAR|70|2|10|0|20|0|0|ENDBLK",
         {{15, 25}},
         {{15, 75}},
         4},
        {"block in a block",
         "0|INSERT|2|OUTER|10|50|20|50|50|180",
         "0|BLOCK|2|INNER|70|0|10|0|20|0|0|LINE|10|0|20|0|11|20|21|0|0|ENDBLK"
         "|0|BLOCK|2|OUTER|70|0|10|0|20|0|0|INSERT|2|INNER|10|10|20|0|0|ENDBLK",
         {{35, 50}, {25, 50}},
         {{65, 50}, {50, 65}}},
    };
    // Each case is converted and painted by itself, so ink cannot come from a neighbour. A blank
    // place usually marks where the shape would fall if an angle, a mirror or a scale were handled
    // wrongly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const QByteArray svg = convert(dxfFile(c.entities, c.blocks), &error);
        // A fatal check: an empty SVG ends the whole test here, and the cases after it are not
        // run.
        ASSERT_FALSE(svg.isEmpty()) << error.toStdString();
        const QImage image = render(svg);
        // The frame's left edge must show first. Without this, a picture that came out empty or
        // displaced could satisfy the blank places for the wrong reason.
        EXPECT_TRUE(inkAt(image, 0, 50)) << "frame";
        for (const Place& p : c.ink)
            EXPECT_LT(darkest(image, p.x, p.y, c.reach), 200) << "ink at " << p.x << "," << p.y;
        for (const Place& p : c.blank)
            EXPECT_FALSE(inkAt(image, p.x, p.y)) << "blank at " << p.x << "," << p.y;
    }
}

TEST(DxfDrawing, ViewBoxFitsTheExtentsWithYUp) {
    const QByteArray svg = convert(dxfFile(""));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    // The frame alone gives 104 by 104 units with its margin, a square, so both sides are scaled
    // to 1000.
    EXPECT_NEAR(renderer.viewBoxF().width(), 1000, 0.01);
    EXPECT_NEAR(renderer.viewBoxF().height(), 1000, 0.01);

    // A drawing far from the origin keeps its shape: a line in the top half.
    const QByteArray far =
        convert(pairs("0|SECTION|2|ENTITIES|0|LINE|10|1000000|20|2000000|11|1000100|21|2000000"
                      "|0|LINE|10|1000000|20|2000000|11|1000000|21|2000100|0|LINE|10|1000050|20|"
                      "2000075|11|1000100|21|2000075"
                      "|0|ENDSEC|0|EOF"));
    // Two lines along the left and bottom edges make these extents 100 by 100 as well, so pixel
    // applies with coordinates counted from (1000000, 2000000). The third line runs at height 75
    // from x 50 to 100: ink at (75,75), and none at (75,25), where it would lie with y turned
    // over.
    const QImage image = render(far);
    EXPECT_TRUE(inkAt(image, 75, 75));
    EXPECT_FALSE(inkAt(image, 75, 25));
}

// Colour numbers used here: 1 red, 3 green, 5 blue, 6 magenta, and 0 for "take the insert's
// colour". Code 420 holds a true colour as 0xRRGGBB, so 16744448 is FF8000, or (255, 128, 0), and
// 65280 is pure green.
TEST(DxfDrawing, ColoursComeFromEntitiesLayersAndInserts) {
    // A negative colour number switches a layer off, and flag 1 in code 70 freezes it; squares on
    // such layers must leave the paper white.
    const char* layers =
        "0|LAYER|2|RED|70|0|62|1|0|LAYER|2|BLUE|70|0|62|5|0|LAYER|2|HIDDEN|70|0|62|-3"
        "|0|LAYER|2|FROZEN|70|1|62|3|0|LAYER|2|TRUE|70|0|62|7|420|16744448";
    // The two blocks differ in one pair: SQ's square has colour 0 and takes the insert's colour,
    // while ONZERO's names no colour and lies on layer 0, so it takes that of the insert's layer.
    const char* blocks =
        "0|BLOCK|2|SQ|70|0|10|0|20|0|"
        "0|SOLID|8|0|62|0|10|0|20|0|11|10|21|0|12|0|22|10|13|10|23|10|0|ENDBLK"
        "|0|BLOCK|2|ONZERO|70|0|10|0|20|0|"
        "0|SOLID|8|0|10|0|20|0|11|10|21|0|12|0|22|10|13|10|23|10|0|ENDBLK";
    // Squares of 10 units at x = 5, 20, 35 ... on the line y = 45.
    const char* entities =
        "0|SOLID|8|RED|10|5|20|40|11|15|21|40|12|5|22|50|13|15|23|50"          // by layer: red
        "|0|SOLID|8|RED|62|3|10|20|20|40|11|30|21|40|12|20|22|50|13|30|23|50"  // own: green
        "|0|INSERT|8|BLUE|2|SQ|10|35|20|40"                                    // by block: blue
        "|0|INSERT|8|BLUE|62|6|2|SQ|10|50|20|40"                               // by block: magenta
        "|0|SOLID|8|TRUE|10|65|20|40|11|75|21|40|12|65|22|50|13|75|23|50"  // layer's true colour
        "|0|SOLID|8|RED|420|65280|10|80|20|40|11|90|21|40|12|80|22|50|13|90|23|50"  // own true
                                                                                    // colour
        "|0|SOLID|8|HIDDEN|10|5|20|60|11|15|21|60|12|5|22|70|13|15|23|70"           // off
        "|0|SOLID|8|FROZEN|10|20|20|60|11|30|21|60|12|20|22|70|13|30|23|70"         // frozen
        "|0|SOLID|8|NOLAYER|10|35|20|60|11|45|21|60|12|35|22|70|13|45|23|70"  // unknown: black
        "|0|INSERT|8|RED|2|ONZERO|10|50|20|60";  // layer 0 in a block: the insert's layer
    // The samples below are the centres of the squares: x is 10, 25, 40 and so on in steps of 15,
    // at y 45 for the first row and 65 for the second.
    const QImage image = render(convert(dxfFile(entities, blocks, layers)));
    EXPECT_TRUE(near(colourAt(image, 10, 45), qRgb(255, 0, 0)));
    EXPECT_TRUE(near(colourAt(image, 25, 45), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(colourAt(image, 40, 45), qRgb(0, 0, 255)));
    EXPECT_TRUE(near(colourAt(image, 55, 45), qRgb(255, 0, 255)));
    EXPECT_TRUE(near(colourAt(image, 70, 45), qRgb(255, 128, 0)));
    EXPECT_TRUE(near(colourAt(image, 85, 45), qRgb(0, 255, 0)));
    EXPECT_TRUE(near(colourAt(image, 10, 65), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(colourAt(image, 25, 65), qRgb(255, 255, 255)));
    EXPECT_TRUE(near(colourAt(image, 40, 65), qRgb(0, 0, 0)));
    EXPECT_TRUE(near(colourAt(image, 55, 65), qRgb(255, 0, 0)));
}

// Code 370 with the value 200 is 2.00 mm. The test compares the two lines with each other, so it
// does not depend on the exact pixel width of either.
TEST(DxfDrawing, LineWeightsWidenTheirLines) {
    // Two across lines: the default weight and 2 mm (code 370 in 1/100 mm).
    const QImage image = render(
        convert(dxfFile("0|LINE|10|10|20|30|11|90|21|30|0|LINE|370|200|10|10|20|70|11|90|21|70")));
    // Counts dark pixels down a column of 25 centred on the line. Twelve pixels are 6 drawing
    // units, and the lines lie 40 units apart, so neither count picks up the other line.
    const auto inkAcross = [&](double y) {
        int count = 0;
        for (int dy = -12; dy <= 12; ++dy)
            count += qGray(image.pixel(pixel(50, y) + QPoint(0, dy))) < 128;
        return count;
    };
    EXPECT_GE(inkAcross(30), 1);
    EXPECT_GE(inkAcross(70), inkAcross(30) + 4);
}

// The text is split as long ones are, with code 3 holding the first piece and code 1 the last, and
// must be joined before it is decoded. The \f and \H codes go, \P starts a new line, \~ gives a
// space, %%d the degree sign, \S1^2; the fraction 1/2 and \U+00E9 the letter é.
TEST(DxfDrawing, MultilineTextLosesItsFormattingCodes) {
    const QByteArray svg =
        convert(dxfFile("0|MTEXT|10|10|20|90|40|5|71|1|3|{\\fArial||b1||i0;Big}\\Pline\\~two "
                        "\\H2.5x;%%d\\S1^2;|1|\\U+00E9nd"));
    ASSERT_FALSE(svg.isEmpty());
    EXPECT_TRUE(svg.contains(">Big</text>")) << svg.toStdString();
    EXPECT_TRUE(svg.contains(QStringLiteral(">line two °1/2énd</text>").toUtf8()))
        << svg.toStdString();
    EXPECT_FALSE(svg.contains("Arial"));
}

TEST(DxfDrawing, TextsAreDecodedByTheFileVersion) {
    // Before version AC1021 texts are in the drawing's code page, from it in UTF-8.
    QByteArray older = dxfFile("0|TEXT|10|10|20|40|40|10|1|caf\xe9");
    EXPECT_TRUE(convert(older).contains(QStringLiteral(">caf\u00e9</text>").toUtf8()));
    QByteArray newer = older;
    // The same letter is one byte, E9, in the first file and two, C3 A9, in this one, so the
    // version and the bytes are changed together.
    newer.replace("AC1015", "AC1021").replace("caf\xe9", "caf\xc3\xa9");
    EXPECT_TRUE(convert(newer).contains(QStringLiteral(">caf\u00e9</text>").toUtf8()));
    // Windows line ends read the same.
    QByteArray crlf = older;
    // With these line ends, a value read up to the newline would carry a carriage return into the
    // text, and the search for the closing tag right after the é would fail.
    crlf.replace("\n", "\r\n");
    EXPECT_TRUE(convert(crlf).contains(QStringLiteral(">caf\u00e9</text>").toUtf8()));
}

// Code 67 with the value 1 puts an entity in paper space. The first file has nothing else, so its
// diagonal must be drawn.
TEST(DxfDrawing, PaperSpaceIsDrawnOnlyWhenModelSpaceIsEmpty) {
    const QByteArray paperOnly =
        pairs("0|SECTION|2|ENTITIES|0|LINE|67|1|10|0|20|0|11|100|21|100|0|ENDSEC|0|EOF");
    EXPECT_FALSE(convert(paperOnly).isEmpty());
    const QByteArray both = pairs(
        "0|SECTION|2|ENTITIES|0|LINE|67|1|10|0|20|0|11|100|21|100"
        "|0|LINE|10|0|20|0|11|10|21|0|0|ENDSEC|0|EOF");
    // The model space line is flat, 10 units long and 0 high, so the viewBox must be wide and low.
    // Had the diagonal from (0,0) to (100,100) been counted, it would be square.
    QSvgRenderer renderer(convert(both));
    ASSERT_TRUE(renderer.isValid());
    // the paper space diagonal is left out
    EXPECT_LT(renderer.viewBoxF().height(), renderer.viewBoxF().width() / 10);
}

TEST(DxfDrawing, DamagedFilesEndQuicklyWithAnErrorOrABoundedDrawing) {
    const QByteArray good = dxfFile("0|CIRCLE|10|50|20|50|40|30");
    QByteArray random(8192, '\0');
    // The fixed seed gives the same bytes on each run.
    QRandomGenerator gen(11);
    for (char& c : random) c = static_cast<char>(gen.bounded(256));
    // Inputs that cannot be read sit beside ones that stay readable but exaggerate. Cutting 3
    // bytes before the last "EOF" removes its code line too, while dropping the last 5 bytes
    // leaves a code 0 with no value after it. The blocks A and B insert each other 100 by 100
    // times, a factor of 10000 a level, and the huge array asks for 32767 * 32767, over a thousand
    // million circles. In the readable cases the frame from dxfFile is sound, so a drawing is
    // still expected.
    const struct {
        const char* name;
        QByteArray bytes;
        bool readable;  // a drawing is expected (bounded), else an error
    } cases[] = {
        {"empty", {}, false},
        {"random bytes", random, false},
        {"plain text", "hello\nworld\n", false},
        {"binary DXF", QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + random, false},
        {"cut in half", good.left(good.size() / 2), false},
        {"cut before the end record", good.left(good.lastIndexOf("EOF") - 3), false},
        {"group code out of place", QByteArray(good).replace("\n40\n30\n", "\nforty\n30\n"), false},
        {"value without its code line", good.left(good.size() - 5) + "\n", false},
        {"block inserting itself",
         dxfFile("0|INSERT|2|SELF|10|0|20|0",
                 "0|BLOCK|2|SELF|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1|21|1"
                 "|0|INSERT|2|SELF|10|1|20|1|70|4|71|4|44|1|45|1|0|ENDBLK"),
         false},
        {"blocks inserting each other",
         dxfFile("0|INSERT|2|A|10|0|20|0",
                 "0|BLOCK|2|A|70|0|10|0|20|0|0|INSERT|2|B|10|0|20|0|70|100|71|100|0|ENDBLK"
                 "|0|BLOCK|2|B|70|0|10|0|20|0|0|INSERT|2|A|10|0|20|0|70|100|71|100|0|ENDBLK"),
         false},
        {"huge array",
         dxfFile("0|INSERT|2|SQ|10|0|20|0|70|32767|71|32767|44|0.001|45|0.001",
                 "0|BLOCK|2|SQ|70|0|10|0|20|0|0|CIRCLE|10|0|20|0|40|1|0|ENDBLK"),
         true},
        {"coordinates beyond reason",
         dxfFile("0|LINE|10|nan|20|0|11|1|21|1|0|LINE|10|1e300|20|0|11|1|21|1"
                 "|0|CIRCLE|10|50|20|50|40|inf|0|INSERT|2|SQ|10|0|20|0|41|1e200|42|1e200"
                 "|0|LWPOLYLINE|90|2|10|1e308|20|1e308|10|-1e308|20|5",
                 "0|BLOCK|2|SQ|70|0|10|0|20|0|0|LINE|10|0|20|0|11|1e20|21|1|0|ENDBLK"),
         true},
        {"vertex counts that lie",
         dxfFile("0|LWPOLYLINE|90|2000000000|42|5|20|3|10|1|20|1|10|2|20|2|10|3"
                 "|0|LWPOLYLINE|90|-5|10|1|20|1|42|1|10|2|20|2"
                 "|0|SPLINE|71|3|72|1000000000|73|-1|74|7|41|2|41|3|40|1|10|1|20|1|10|5|20|5|10|9|"
                 "20|1"),
         true},
        {"a group code number out of range",
         QByteArray(good).replace("\n40\n30\n", "\n99999999999\n30\n"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double started = threadMs();
        QString error;
        const QByteArray svg = convert(c.bytes, &error);
        // Measured around the conversion alone, before Qt parses or paints anything: one second of
        // processor time at most.
        EXPECT_LT(threadMs() - started, 1000);
        if (!c.readable) {
            // A refused file must give both signs, no SVG and a reason, since callers may look at
            // either.
            EXPECT_TRUE(svg.isEmpty());
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        ASSERT_FALSE(svg.isEmpty()) << error.toStdString();
        // 64 << 20 is 67108864 bytes, the most that even the huge array may produce.
        EXPECT_LT(svg.size(), 64 << 20);
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        const QRectF box = renderer.viewBoxF();
        // Infinite or NaN coordinates that reached the extents would show up here, as would a box
        // without area in the two checks after it.
        EXPECT_TRUE(std::isfinite(box.width()) && std::isfinite(box.height()));
        EXPECT_GT(box.width(), 0);
        EXPECT_GT(box.height(), 0);
    }
}

// A drawing with every kind of entity, then damaged at random in many ways:
// lines dropped, repeated, swapped or replaced with numbers out of reason or
// text, the file cut anywhere. Every result is an error or a drawing Qt SVG
// reads, and none takes long.
TEST(DxfDrawing, RandomDamageNeverTakesTheReaderDown) {
    const QByteArray whole = dxfFile(
        "0|LINE|10|10|20|10|11|90|21|90|0|LWPOLYLINE|90|3|70|1|10|20|20|20|42|0.5|10|80|20|20"
        "|10|80|20|80|0|POLYLINE|66|1|70|1|0|VERTEX|10|1|20|2|42|1|0|VERTEX|10|3|20|4|0|SEQEND"
        "|0|CIRCLE|10|50|20|50|40|30|0|ARC|10|50|20|50|40|30|50|0|51|90"
        "|0|ELLIPSE|10|50|20|50|11|40|21|0|40|0.5|41|0|42|3.14"
        "|0|SPLINE|70|8|71|2|72|6|73|3|74|0|40|0|40|0|40|0|40|1|40|1|40|1"
        "|10|10|20|10|10|50|20|90|10|90|20|10|0|SPLINE|71|3|74|3|11|10|21|50|11|50|21|80|11|90|21|"
        "50"
        "|0|SOLID|10|20|20|20|11|80|21|20|12|20|22|80|13|80|23|80"
        "|0|TEXT|10|10|20|40|40|20|72|1|11|30|21|40|1|%%dHH"
        "|0|MTEXT|10|10|20|90|40|10|71|5|3|{\\\\fArial||b1;HH}\\\\P|1|\\\\S1^2;HH"
        "|0|DIMENSION|2|B|8|RED|10|1|20|1|0|POINT|10|50|20|50|0|INSERT|2|B|10|50|20|30|41|3|42|2|"
        "50|90|70|2|71|2|44|5|45|5",
        "0|BLOCK|2|B|70|0|10|1|20|1|0|LINE|62|0|10|0|20|0|11|10|21|0|0|INSERT|2|C|10|5|20|5"
        "|0|ARC|10|0|20|0|40|3|50|10|51|20|0|ENDBLK"
        "|0|BLOCK|2|C|70|0|10|0|20|0|0|CIRCLE|10|0|20|0|40|2|0|ENDBLK",
        "0|LAYER|2|RED|70|0|62|1");
    // The file is damaged by whole lines, codes and values alike, so a dropped or repeated line
    // also shifts the pairing of the lines after it.
    const QList<QByteArray> lines = whole.split('\n');
    // The numbers sit at the edges of common types: 2147483648 is one more than a 32-bit int
    // holds, 4294967296 one more than its unsigned form, 1e308 is near the largest double and
    // 1e-320 below the smallest normal one. The names change a record's type when they land after
    // a code 0, and are no group code when they land on a code line.
    const QByteArray junk[] = {"-1",         "0",         "2147483648", "99999999", "1e308",
                               "-1e308",     "nan",       "inf",        "SEQEND",   "BLOCK",
                               "ENDBLK",     "INSERT",    "VERTEX",     "",         "1e-320",
                               "4294967296", "\\P\\S^;{", "LWPOLYLINE", "SPLINE"};
    // With this seed the sequence of damage is fixed, so the round number printed by a failed
    // check is enough to find its input again.
    QRandomGenerator gen(74);
    int drawings = 0, errors = 0;
    for (int round = 0; round < 500; ++round) {
        QList<QByteArray> damaged = lines;
        const int changes = 1 + static_cast<int>(gen.bounded(4));
        // One to four changes a round. The size test keeps the list from running empty, which
        // would leave no valid index to choose.
        for (int c = 0; c < changes && damaged.size() > 2; ++c) {
            const qsizetype at = gen.bounded(static_cast<int>(damaged.size()));
            switch (gen.bounded(5)) {
                case 0:
                    damaged.removeAt(at);
                    break;
                case 1:
                    damaged.insert(at, damaged[at]);
                    break;
                case 2:
                    // Both positions may be the same, in which case nothing changes.
                    damaged.swapItemsAt(at, gen.bounded(static_cast<int>(damaged.size())));
                    break;
                default:
                    // Reached for 3 and 4, so replacing a line is twice as likely as each of the
                    // other changes.
                    damaged[at] = junk[gen.bounded(static_cast<int>(std::size(junk)))];
            }
        }
        QByteArray bytes = damaged.join('\n');
        // About one round in eight is also cut at a random byte, possibly in the middle of a line.
        if (gen.bounded(8) == 0) bytes.truncate(gen.bounded(static_cast<int>(bytes.size())));
        const double started = threadMs();
        QString error;
        const QByteArray svg = convert(bytes, &error);
        EXPECT_LT(threadMs() - started, 1000) << round;
        // Either outcome is accepted, but not a silent one: an empty result needs a reason, and a
        // drawing must be readable by Qt.
        if (svg.isEmpty()) {
            EXPECT_FALSE(error.isEmpty()) << round;
            ++errors;
        } else {
            EXPECT_TRUE(QSvgRenderer(svg).isValid()) << round;
            ++drawings;
        }
    }
    // Both outcomes were met: the damage reached the reader and the checks.
    EXPECT_GT(drawings, 50);
    // The 500 rounds are split between the two counters. If one stayed low, the damage would be
    // too harsh or too mild to exercise both paths, and the checks above would prove little.
    EXPECT_GT(errors, 50);
}
