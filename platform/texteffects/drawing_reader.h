#pragma once

#include <QByteArray>
#include <QStringList>

// The drawing reader program (drawing-reader/main.cpp) run as a contained
// child: PostScript and DXF files are read only there, so that a damaged or
// crafted file that makes a reader crash, loop or eat memory ends the child
// and leaves the program running.
namespace platform::texteffects::reader {

// Runs the reader with these arguments under its time and memory limits, the
// time given more for each million pixels it renders. True only when it
// ended well; `output` gets what it wrote on its standard output.
bool run(const QStringList& args, qint64 pixels = 0, QByteArray* output = nullptr);

}  // namespace platform::texteffects::reader
