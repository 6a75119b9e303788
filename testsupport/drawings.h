#pragma once

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QVector>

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

}  // namespace testsupport
