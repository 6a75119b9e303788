#pragma once

#include <QByteArray>
#include <QString>

// DXF drawings (AutoCAD's exchange format, text form) read with dxflib and
// turned into SVG for the vector view.
namespace platform::drawings {

// The SVG text of a DXF drawing: one `svg` element whose viewBox fits the
// drawing's extents, the DXF's y axis pointing up on screen. Model space is
// drawn, paper space only when model space holds nothing to draw. Empty, with
// *error set to a short reason, when the bytes cannot be read as a drawing
// (not DXF, cut short, damaged, nothing to draw). Damaged files never take the
// caller down: self-inserting blocks stop at a depth limit, the drawing stops
// at a size limit, and coordinates that are not finite or beyond any drawing's
// extents are left out.
QByteArray dxfToSvg(const QByteArray& bytes, QString* error = nullptr);

}  // namespace platform::drawings
