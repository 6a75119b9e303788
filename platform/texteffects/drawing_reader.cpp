#include "platform/texteffects/drawing_reader.h"

#include "platform/system/contained.h"

namespace platform::texteffects::reader {

namespace {

// A sound drawing of the sizes met takes well under a second; on a slow or
// busy machine a large rendering (a full screen, a printed page) takes up to
// a second more for each four million pixels, and a large file to read up to
// a second for each 200 KB.
constexpr int kTimeMs = 5000;
constexpr qint64 kPixelsPerSecond = 4 << 20;
constexpr qint64 kBytesPerSecond = 200 << 10;
constexpr qint64 kMemory = qint64(1) << 30;

}  // namespace

int extraTimeForPixels(qint64 pixels) { return int(pixels * 1000 / kPixelsPerSecond); }

int extraTimeForBytes(qint64 bytes) { return int(bytes * 1000 / kBytesPerSecond); }

bool run(const QStringList& args, int extraMs, QByteArray* output) {
    system::ContainedLimits limits;
    limits.timeMs = system::timeLimitMs("ORVANTEL_DRAWING_READER_TIME_MS", kTimeMs) + extraMs;
    limits.memoryBytes = system::readerMemory(kMemory);
    const QString program =
        system::helperProgram(QStringLiteral("orvantel-drawing-reader"), "ORVANTEL_DRAWING_READER",
                              QStringLiteral(ORVANTEL_DRAWING_READER_BUILT));
    const system::ContainedResult r = system::runContained(program, args, limits);
    if (output) *output = r.output;
    return r.end == system::ContainedEnd::Done;
}

}  // namespace platform::texteffects::reader
