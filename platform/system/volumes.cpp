/*
 * Builds the list of volumes from the home folder and Qt's mounted volumes, unless a probe has
 * been set. The probe lives in one static that mountedVolumes reads on each call.
 */
#include "platform/system/volumes.h"

#include <QDir>
#include <QStorageInfo>

namespace platform::system {

namespace {

// Returned by reference, so that setVolumesProbe can assign to the same object that mountedVolumes
// tests.
VolumesProbe& probeOverride() {
    static VolumesProbe probe;
    return probe;
}

bool pseudoFileSystem(const QByteArray& type) {
    static const QList<QByteArray> pseudo = {
        "proc",       "sysfs",  "devtmpfs",    "devpts",   "cgroup",     "cgroup2",   "debugfs",
        "securityfs", "pstore", "bpf",         "tracefs",  "mqueue",     "hugetlbfs", "configfs",
        "fusectl",    "autofs", "binfmt_misc", "efivarfs", "overlay_ro", "nsfs",      "squashfs"};
    return pseudo.contains(type);
}

}  // namespace

QStringList mountedVolumes() {
    // A probe's list is returned as it is, with no home folder added and nothing filtered.
    if (probeOverride()) return probeOverride()();
    QStringList volumes{QDir::homePath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        if (pseudoFileSystem(volume.fileSystemType())) continue;
        const QString root = volume.rootPath();
        // A home folder that is itself a mount point is already in the list.
        if (!volumes.contains(root)) volumes << root;
    }
    return volumes;
}

void setVolumesProbe(VolumesProbe probe) { probeOverride() = std::move(probe); }

}  // namespace platform::system
