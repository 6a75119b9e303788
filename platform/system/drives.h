#pragma once

#include <QString>
#include <functional>

// The kind of drive a path lies on, and its volume label, from the mount
// table: what decides whether a picture is copied into a catalogue and how it
// is labelled.
namespace platform::system {

enum class DriveKind {
    Unknown,    // no mount holds the path, a pseudo file system, a relative path
    Removable,  // a removable disk (USB stick, memory card)
    Fixed,
    Network,
    CdRom,
    RamDisk,
};

struct Drive {
    DriveKind kind = DriveKind::Unknown;
    QString root;   // mount point, "" for an unknown drive
    QString label;  // volume label, "" when the medium has none
};

// One line of the mount table as the classification needs it.
struct MountEntry {
    QString fileSystem;  // "ext4", "nfs4", "iso9660" …
    QString device;      // "/dev/sdb1", "server:/export" …
    QString mountPoint;
    bool removableDevice = false;  // the block device says it is removable
};

// Kind of a mounted file system.
DriveKind classifyMount(const MountEntry& entry);

// The drive that holds a path (which need not exist yet). A path that is not
// absolute, or that begins with two slashes (a share named without a mount),
// lies on no drive.
Drive driveOf(const QString& path);

// Tests replace the probe of driveOf; an empty function restores the real one.
using DriveProbe = std::function<Drive(const QString& path)>;
void setDriveProbe(DriveProbe probe);

}  // namespace platform::system
