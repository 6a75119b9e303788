#include "platform/imaging/budget.h"

#include <Magick++.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/imaging/limits.h"

namespace platform::imaging {

qint64 pixelBudget() {
    static const qint64 budget = [] {
        const Limits l = limitsInForce();
        const qint64 pages = sysconf(_SC_PHYS_PAGES);
        const qint64 pageSize = sysconf(_SC_PAGESIZE);
        // A quarter of the machine leaves room for the program, the pictures
        // already loaded and the rest of the desktop.
        const qint64 machine =
            pages > 0 && pageSize > 0 ? pages * pageSize / 4 : 1024 * limits::MiB;
        return std::max<qint64>(std::min(machine, l.memory + l.disk), 64 * limits::MiB);
    }();
    return budget;
}

namespace budget {

namespace {

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    qint64 used = 0;
    int running = 0;
    int aloneWaiting = 0;
    bool aloneRunning = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

qint64 pixelBytes(qint64 pixels) {
    return pixels * qint64(sizeof(MagickCore::PixelPacket) + sizeof(MagickCore::IndexPacket));
}

Ticket::Ticket(qint64 bytes, bool alone)
    : bytes_(std::max<qint64>(bytes, 0)), alone_(alone || bytes > pixelBudget()) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (alone_) {
        ++s.aloneWaiting;
        s.changed.wait(lock, [&] { return s.running == 0; });
        --s.aloneWaiting;
        s.aloneRunning = true;
    } else {
        // A load waiting to run alone goes before new ones, so it is not starved.
        s.changed.wait(lock, [&] {
            return !s.aloneRunning && s.aloneWaiting == 0 && s.used + bytes_ <= pixelBudget();
        });
        s.used += bytes_;
    }
    ++s.running;
}

Ticket::~Ticket() {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        --s.running;
        if (alone_) {
            s.aloneRunning = false;
        } else {
            s.used -= bytes_;
        }
    }
    s.changed.notify_all();
}

}  // namespace budget

}  // namespace platform::imaging
