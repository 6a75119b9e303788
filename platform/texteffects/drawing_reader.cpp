#include "platform/texteffects/drawing_reader.h"

#include "platform/system/contained.h"

namespace platform::texteffects::reader {

namespace {

// A sound drawing of the sizes met takes well under a second; a large
// rendering (a full screen, a printed page) up to a second more for each four
// million pixels on a slow machine.
constexpr int kTimeMs = 5000;
constexpr qint64 kPixelsPerSecond = 4 << 20;
constexpr qint64 kMemory = qint64(1) << 30;

}  // namespace

bool run(const QStringList& args, qint64 pixels, QByteArray* output) {
    system::ContainedLimits limits;
    limits.timeMs = system::timeLimitMs("ORVANTEL_DRAWING_READER_TIME_MS", kTimeMs) +
                    int(pixels * 1000 / kPixelsPerSecond);
    limits.memoryBytes = system::readerMemory(kMemory);
    const QString program =
        system::helperProgram(QStringLiteral("orvantel-drawing-reader"), "ORVANTEL_DRAWING_READER",
                              QStringLiteral(ORVANTEL_DRAWING_READER_BUILT));
    const system::ContainedResult r = system::runContained(program, args, limits);
    if (output) *output = r.output;
    return r.end == system::ContainedEnd::Done;
}

}  // namespace platform::texteffects::reader
