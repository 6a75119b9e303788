/*
 * Finds the drive behind a path: its nearest existing folder leads to the mount, the mount's
 * details fill a MountEntry, and classifyMount picks the kind from that entry. The removable flag
 * is read from /sys beforehand, so the classification itself touches no file. A probe installed
 * with setDriveProbe takes the place of all this, and is shared by the whole process.
 */
#include "platform/system/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringList>

#include "platform/system/diskspace.h"

namespace platform::system {

namespace {

DriveProbe& probeOverride() {
    static DriveProbe probe;
    return probe;
}

bool isOneOf(const QString& text, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (text == QLatin1String(n)) return true;
    }
    return false;
}

// The block device's own "removable" flag; a partition asks its disk.
bool removableBlockDevice(const QString& device) {
    if (!device.startsWith(QLatin1String("/dev/"))) return false;
    // Links are resolved first, because /sys lists devices by kernel name: a link to /dev/sdb1
    // gives "sdb1".
    const QString name = QFileInfo(device).canonicalFilePath().section(QLatin1Char('/'), -1);
    const QString sysPath =
        QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sysPath.isEmpty()) return false;
    // The resolved path of a partition ends in "sdb/sdb1". The partition has no flag of its own,
    // so the parent folder "sdb" answers; the first flag that opens decides.
    for (const QString& dir : {sysPath, QFileInfo(sysPath).path()}) {
        QFile flag(dir + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
    }
    return false;
}

Drive probeMount(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("//"))) return {};
    const QString existing = nearestExisting(path);
    if (existing.isEmpty()) return {};
    const QStorageInfo storage(existing);
    if (!storage.isValid()) return {};
    MountEntry entry;
    entry.fileSystem = QString::fromUtf8(storage.fileSystemType());
    entry.device = QString::fromUtf8(storage.device());
    entry.mountPoint = storage.rootPath();
    entry.removableDevice = removableBlockDevice(entry.device);
    Drive drive;
    drive.kind = classifyMount(entry);
    // Drops the mount point and label too, so an unknown drive has an empty root.
    if (drive.kind == DriveKind::Unknown) return {};
    drive.root = entry.mountPoint;
    drive.label = storage.name();
    return drive;
}

}  // namespace

DriveKind classifyMount(const MountEntry& e) {
    const QString fs = e.fileSystem.toLower();
    // The order of the tests decides overlaps: an nfs share mounted under /media/ is Network and
    // an iso9660 disc there is CdRom, because the mount point is looked at last.
    if (isOneOf(fs,
                {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs",
                 "lustre", "davfs", "fuse.sshfs", "fuse.davfs2", "fuse.glusterfs"})) {
        return DriveKind::Network;
    }
    if (isOneOf(fs, {"iso9660", "udf"}) || e.device.startsWith(QLatin1String("/dev/sr")) ||
        e.device.startsWith(QLatin1String("/dev/scd")) ||
        e.device.startsWith(QLatin1String("/dev/cdrom"))) {
        return DriveKind::CdRom;
    }
    if (isOneOf(fs, {"tmpfs", "ramfs"})) return DriveKind::RamDisk;
    if (isOneOf(fs, {"proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "debugfs",
                     "securityfs", "pstore", "bpf", "tracefs", "mqueue", "hugetlbfs", "configfs",
                     "fusectl", "autofs", "binfmt_misc", "efivarfs"})) {
        return DriveKind::Unknown;
    }
    // The closing slash matters: "/media/usb" matches, "/mediathek" does not.
    if (e.removableDevice || e.mountPoint.startsWith(QLatin1String("/media/")) ||
        e.mountPoint.startsWith(QLatin1String("/run/media/"))) {
        return DriveKind::Removable;
    }
    return DriveKind::Fixed;
}

Drive driveOf(const QString& path) {
    // The replacement receives the path as given, before the checks for relative and double-slash
    // paths.
    if (probeOverride()) return probeOverride()(path);
    return probeMount(path);
}

void setDriveProbe(DriveProbe probe) { probeOverride() = std::move(probe); }

}  // namespace platform::system
