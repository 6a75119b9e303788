#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

// How much the imaging layer lets one picture take. The kit's own limits are
// set from these at start-up; a system policy of the kit that is stricter
// still wins, and the limits in force are then the policy's.
namespace platform::imaging {

namespace limits {
constexpr qint64 MiB = qint64(1) << 20;

constexpr qint64 Width = 16000;         // pixels
constexpr qint64 Height = 16000;        // pixels
constexpr qint64 Area = 128'000'000;    // pixels of one picture
constexpr qint64 Memory = 2048 * MiB;   // the kit's pixel memory for the whole program
constexpr qint64 Map = 4096 * MiB;      // pixels mapped from files of the kit's cache
constexpr qint64 Disk = 2048 * MiB;     // the kit's cache files on disk
constexpr qint64 Pages = 1000;          // frames of one file counted and read
constexpr qint64 FileSize = 512 * MiB;  // bytes of a picture file
}  // namespace limits

// The limits really in force: ours, or the kit's policy where it is stricter.
struct Limits {
    qint64 width = 0;
    qint64 height = 0;
    qint64 area = 0;
    qint64 memory = 0;
    qint64 map = 0;
    qint64 disk = 0;
    qint64 pages = 0;
    qint64 fileSize = 0;
    // True when the system's policy holds the picture size below ours.
    bool byPolicy = false;
};
Limits limitsInForce();

// Throws the "too large" error when a picture of that size lies beyond the
// limits in force; the message gives the size and the limits.
void checkPictureSize(qint64 width, qint64 height);

// The bytes of pixel memory that loads running at once may take together:
// the kit's memory and disk in force, bounded by a share of the machine's
// memory. A load that would go beyond waits for others to finish.
qint64 pixelBudget();

}  // namespace platform::imaging
