#pragma once

// Internal to the imaging layer: the pixel memory that loads running at once
// may take, so that parallel loads wait for one another instead of running
// the kit out of memory and cache.

#include <QtGlobal>

namespace platform::imaging::budget {

// Pixel memory held while a load runs; waits until the budget has room. A
// load larger than the whole budget, or one asked to run alone, waits until
// no other load runs and then holds the whole budget.
class Ticket {
  public:
    explicit Ticket(qint64 bytes, bool alone = false);
    ~Ticket();
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    bool alone() const { return alone_; }

  private:
    qint64 bytes_;
    bool alone_;
};

// Bytes of the kit's pixel cache for a picture of that many pixels.
qint64 pixelBytes(qint64 pixels);

}  // namespace platform::imaging::budget
