#pragma once

#include <QByteArray>
#include <QString>

// DXF drawings (the CAD exchange format, in its text form) read with dxflib and
// turned into SVG for the vector view.
namespace platform::drawings {

// The SVG text of a DXF drawing: one `svg` element whose viewBox fits the
// drawing's extents with a margin of 2% (scaled to 1000 units on its longer
// side, whatever the drawing's units), the DXF's y axis pointing up on
// screen; lines keep their width in pixels at any size. Model space is
// drawn, paper space only when model space holds nothing to draw. Empty, with
// *error set to a short reason, when the bytes cannot be read as a drawing
// (not DXF, cut short, damaged, nothing to draw). Damaged files never take the
// caller down: self-inserting blocks stop at a depth limit, the drawing stops
// at a size limit, and coordinates that are not finite or beyond any drawing's
// extents are left out.
QByteArray dxfToSvg(const QByteArray& bytes, QString* error = nullptr);

}  // namespace platform::drawings
