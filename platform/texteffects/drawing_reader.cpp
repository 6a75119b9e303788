#include "platform/texteffects/drawing_reader.h"

#include "platform/system/contained.h"

namespace platform::texteffects::reader {

namespace {

// A sound drawing of the sizes met takes well under a second.
constexpr int kTimeMs = 5000;
constexpr qint64 kMemory = qint64(1) << 30;

}  // namespace

bool run(const QStringList& args, QByteArray* output) {
    system::ContainedLimits limits;
    limits.timeMs = system::timeLimitMs("ORVANTEL_DRAWING_READER_TIME_MS", kTimeMs);
    limits.memoryBytes = system::readerMemory(kMemory);
    const QString program =
        system::helperProgram(QStringLiteral("orvantel-drawing-reader"), "ORVANTEL_DRAWING_READER",
                              QStringLiteral(ORVANTEL_DRAWING_READER_BUILT));
    const system::ContainedResult r = system::runContained(program, args, limits);
    if (output) *output = r.output;
    return r.end == system::ContainedEnd::Done;
}

}  // namespace platform::texteffects::reader
