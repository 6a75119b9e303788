#pragma once

#include <QByteArray>
#include <QStringList>

// The drawing reader program (drawing-reader/main.cpp) run as a contained
// child: PostScript and DXF files are read only there, so that a damaged or
// crafted file that makes a reader crash, loop or eat memory ends the child
// and leaves the program running.
namespace platform::texteffects::reader {

// Runs the reader with these arguments under its time and memory limits, the
// time given `extraMs` more for a large piece of work. True only when it
// ended well; `output` gets what it wrote on its standard output.
bool run(const QStringList& args, int extraMs = 0, QByteArray* output = nullptr);

// The time given more for rendering that many pixels, or reading a file of
// that many bytes.
int extraTimeForPixels(qint64 pixels);
int extraTimeForBytes(qint64 bytes);

}  // namespace platform::texteffects::reader
