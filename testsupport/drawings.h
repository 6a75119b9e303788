#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QVector>
#include <cmath>
#include <vector>

namespace testsupport {

// A WordPerfect graphic (WPG 1) written byte by byte: the 16-byte header, the
// start record with the page size in 1/1200 inch, one colour-map entry, a
// solid fill in that colour, one polygon and the end record. Points are in
// 1/1200 inch from the bottom left corner.
inline QByteArray wpgPolygon(QColor colour, QPoint pageSize, const QVector<QPoint>& points) {
    QByteArray b;
    auto u8 = [&](int v) { b.append(static_cast<char>(v & 0xFF)); };
    auto u16 = [&](int v) {
        u8(v);
        u8(v >> 8);
    };
    auto record = [&](int type, const QByteArray& data) {
        u8(type);
        u8(static_cast<int>(data.size()));  // all records here are short
        b.append(data);
    };
    auto words = [](std::initializer_list<int> values) {
        QByteArray d;
        for (int v : values) {
            d.append(static_cast<char>(v & 0xFF));
            d.append(static_cast<char>((v >> 8) & 0xFF));
        }
        return d;
    };
    b.append("\xFFWPC", 4);
    u16(16);  // start of the records
    u16(0);
    u8(1);     // product: WordPerfect
    u8(0x16);  // file type: graphic
    u8(1);     // major version 1
    u8(0);
    u16(0);  // not encrypted
    u16(0);
    record(0x0F, QByteArray("\x01\x00", 2) + words({pageSize.x(), pageSize.y()}));
    record(0x0E, words({0x10, 1}) + QByteArray(1, char(colour.red())) +
                     QByteArray(1, char(colour.green())) + QByteArray(1, char(colour.blue())));
    record(0x01, QByteArray("\x01\x10", 2));  // solid fill, colour 0x10
    QByteArray polygon = words({static_cast<int>(points.size())});
    for (const QPoint& p : points) polygon += words({p.x(), p.y()});
    record(0x08, polygon);
    record(0x10, {});
    return b;
}

// A triangle filling most of a 2 x 1 inch page.
inline QByteArray wpgTriangle(QColor colour) {
    return wpgPolygon(colour, {2400, 1200}, {{100, 100}, {2300, 100}, {1200, 1100}});
}

// An EPS drawing written by hand: a 200 x 100 point bounding box that does not
// start at the origin, a red line across its middle and a blue line down its
// middle, each 2 points wide. On a 2 x 1 picture of the box the red line is
// at half the height and the blue one at half the width.
inline QByteArray epsCross() {
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%BoundingBox: 10 20 210 120\n"
           "%%EndComments\n"
           "2 setlinewidth 0 setlinecap\n"
           "1 0 0 setrgbcolor newpath 15 70 moveto 205 70 lineto stroke\n"
           "0 0 1 setrgbcolor newpath 110 25 moveto 110 115 lineto stroke\n"
           "showpage\n"
           "%%EOF\n";
}

// The same box whose PostScript never ends.
inline QByteArray epsEndlessLoop() {
    return "%!PS-Adobe-3.0 EPSF-3.0\n"
           "%%BoundingBox: 10 20 210 120\n"
           "%%EndComments\n"
           "{} loop\n"
           "showpage\n"
           "%%EOF\n";
}

// A bounding box of a billion points a side.
inline QByteArray epsHugeBox() {
    QByteArray b = epsCross();
    b.replace("10 20 210 120", "0 0 1000000000 1000000000");
    return b;
}

// A DXF drawing written by hand, in model space: the same cross as
// epsCross() on a 200 x 100 frame (a red and a blue band, solids, centred),
// and one of every other kind of entity, in green by their layer, kept in the
// corners away from the cross and the quarters between its arms: a line, a
// polyline with a bulge, a circle, an arc, an ellipse, a spline, a text, a
// multiline text and a block inserted scaled and turned.
inline QByteArray dxfCross() {
    QByteArray d;
    const auto g = [&d](int code, const QByteArray& value) {
        d += QByteArray::number(code) + '\n' + value + '\n';
    };
    const auto n = [](double v) { return QByteArray::number(v); };
    const auto point = [&](int base, double x, double y) {
        g(base, n(x));
        g(base + 10, n(y));
        g(base + 20, "0");
    };
    const auto entity = [&](const char* kind, const char* layer = "TRAITS") {
        g(0, kind);
        g(8, layer);
    };
    g(0, "SECTION");
    g(2, "HEADER");
    g(9, "$ACADVER");
    g(1, "AC1015");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "TABLES");
    g(0, "TABLE");
    g(2, "LAYER");
    g(70, "2");
    for (const auto& [name, colour] : {std::pair{"TRAITS", 3}, std::pair{"CROIX", 1}}) {
        g(0, "LAYER");
        g(2, name);
        g(70, "0");
        g(62, n(colour));
        g(6, "CONTINUOUS");
    }
    g(0, "ENDTAB");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "BLOCKS");
    g(0, "BLOCK");
    g(8, "0");
    g(2, "TRIANGLE");
    g(70, "0");
    point(10, 0, 0);
    for (const auto& [a, b] :
         {std::pair{QPointF(0, 0), QPointF(5, 0)}, std::pair{QPointF(5, 0), QPointF(0, 5)},
          std::pair{QPointF(0, 5), QPointF(0, 0)}}) {
        entity("LINE");
        point(10, a.x(), a.y());
        point(11, b.x(), b.y());
    }
    g(0, "ENDBLK");
    g(8, "0");
    g(0, "ENDSEC");
    g(0, "SECTION");
    g(2, "ENTITIES");
    // The frame, closed.
    entity("LWPOLYLINE");
    g(90, "4");
    g(70, "1");
    for (const QPointF& p : {QPointF(0, 0), QPointF(200, 0), QPointF(200, 100), QPointF(0, 100)}) {
        g(10, n(p.x()));
        g(20, n(p.y()));
    }
    // The cross: solids list their corners in the order 1, 2, 4, 3.
    const auto band = [&](QRectF r, int colour) {
        entity("SOLID", "CROIX");
        g(62, n(colour));
        point(10, r.left(), r.top());
        point(11, r.right(), r.top());
        point(12, r.left(), r.bottom());
        point(13, r.right(), r.bottom());
    };
    band(QRectF(5, 49, 190, 2), 1);
    band(QRectF(99, 5, 2, 90), 5);
    entity("LINE");
    point(10, 10, 92);
    point(11, 40, 92);
    // A half circle, above its chord, from a bulge of -1.
    entity("LWPOLYLINE");
    g(90, "2");
    g(70, "0");
    g(10, "10");
    g(20, "8");
    g(42, "-1");
    g(10, "30");
    g(20, "8");
    entity("CIRCLE");
    point(10, 180, 85);
    g(40, "6");
    entity("ARC");
    point(10, 180, 10);
    g(40, "6");
    g(50, "0");
    g(51, "180");
    entity("ELLIPSE");
    point(10, 25, 82);
    point(11, 10, 0);
    g(40, "0.4");
    g(41, "0");
    g(42, "6.283185307179586");
    entity("SPLINE");
    g(70, "8");
    g(71, "3");
    g(72, "8");
    g(73, "4");
    for (const char* k : {"0", "0", "0", "0", "1", "1", "1", "1"}) g(40, k);
    for (const QPointF& p :
         {QPointF(160, 22), QPointF(168, 35), QPointF(182, 5), QPointF(192, 22)}) {
        point(10, p.x(), p.y());
    }
    entity("TEXT");
    point(10, 60, 88);
    g(40, "5");
    g(1, "A");
    entity("MTEXT");
    point(10, 130, 93);
    g(40, "5");
    g(1, "B\\PC");
    entity("INSERT");
    g(2, "TRIANGLE");
    point(10, 140, 8);
    g(41, "2");
    g(42, "2");
    g(50, "30");
    g(0, "ENDSEC");
    g(0, "EOF");
    return d;
}

// Damaged DXF files: cut short, a group code where a value belongs, a block
// that inserts itself.
inline QByteArray dxfTruncated() {
    const QByteArray whole = dxfCross();
    return whole.left(whole.indexOf("CIRCLE"));
}
inline QByteArray dxfMisplacedCode() {
    QByteArray b = dxfCross();
    b.replace("CIRCLE\n8\nTRAITS\n10\n", "CIRCLE\n8\nTRAITS\n10\n20\n");
    return b;
}
inline QByteArray dxfSelfInsert() {
    QByteArray b = dxfCross();
    // The triangle block inserts itself, and the drawing inserts it.
    b.replace("0\nENDBLK\n", "0\nINSERT\n8\n0\n2\nTRIANGLE\n10\n1\n20\n1\n30\n0\n0\nENDBLK\n");
    return b;
}

// A drawing of each format read by the contained drawing reader, by its
// extension: one showing the cross, one the reader cannot read.
struct ReaderDrawing {
    const char* extension;
    QByteArray cross;
    QByteArray damaged;
};
inline std::vector<ReaderDrawing> readerDrawings() {
    return {{"eps", epsCross(), epsEndlessLoop()}, {"dxf", dxfCross(), dxfTruncated()}};
}

// True when a pixel within `radius` of `at` is plainly of the colour, one of
// pure red, green, blue or white (drawn lines are smoothed at their edges).
inline bool colourNear(const QImage& image, QPointF at, QColor colour, int radius = 2) {
    const auto plain = [&](QRgb p) {
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (colour == QColor(Qt::white)) return r > 230 && g > 230 && b > 230;
        const int want[3] = {colour.red(), colour.green(), colour.blue()};
        const int got[3] = {r, g, b};
        for (int i = 0; i < 3; ++i) {
            if (want[i] > 128 ? got[i] < 150 : got[i] > 100) return false;
        }
        return true;
    };
    const QPoint c(int(std::floor(at.x())), int(std::floor(at.y())));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (image.valid(p) && plain(image.pixel(p))) return true;
        }
    }
    return false;
}

// True when the cross of the reader drawings shows over `where` in the
// picture: the red line across the middle, the blue one down it, neither in
// the quarters between them (white for PostScript, what lies under the
// drawing for the others).
inline bool crossShown(const QImage& image, const QRectF& where) {
    const QPointF c = where.center();
    const double w = where.width();
    const double h = where.height();
    const auto empty = [&](QPointF p) {
        return !colourNear(image, p, Qt::red, 0) && !colourNear(image, p, Qt::blue, 0);
    };
    return colourNear(image, {where.left() + w / 4, c.y()}, Qt::red) &&
           colourNear(image, {c.x(), where.top() + h / 4}, Qt::blue) &&
           colourNear(image, {c.x(), where.bottom() - h / 4}, Qt::blue) &&
           empty({where.left() + w / 4, where.top() + h / 4}) &&
           empty({where.right() - w / 4, where.bottom() - h / 4});
}

}  // namespace testsupport
