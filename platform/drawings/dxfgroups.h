#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// The group pairs of a DXF file checked and rewritten before dxflib sees them.
// dxflib trusts the counts a file declares (vertices of a light polyline,
// knots and points of a spline) and sizes its arrays from them; here the
// counts are taken from the pairs actually present, the pairs are put in the
// order the library expects, and every record the drawing does not use
// (objects, classes, line types, hatches, dimensions, extended data) is left
// out, so that a crafted file cannot lead the library outside its arrays.
// Dimensions become inserts of the blocks that draw them.
namespace platform::drawings {

struct DxfGroups {
    std::string text;   // the cleaned pairs, one code line and one value line each
    bool utf8 = false;  // texts are UTF-8 (files of version AC1021 and later)
};

// False with *error set when the bytes are no text DXF file, or one cut short
// (no end-of-file record) or damaged (a group code line that is no number).
bool cleanDxfGroups(const QByteArray& bytes, DxfGroups& out, QString* error);

}  // namespace platform::drawings
