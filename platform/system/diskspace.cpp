/*
 * Measures the free bytes for a path by climbing to something that exists, then asking the probe
 * set by setSpaceProbe or, without one, the real file system. The probe is a single static for the
 * whole process, so a replacement stays in force until the next call to setSpaceProbe.
 */
#include "platform/system/diskspace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform::system {

namespace {

SpaceProbe& probeOverride() {
    static SpaceProbe probe;
    return probe;
}

qint64 bytesAvailable(const QString& existingPath) {
    const QStorageInfo storage(existingPath);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

}  // namespace

QString nearestExisting(const QString& path) {
    QString probe = QFileInfo(path.isEmpty() ? QDir::currentPath() : path).absoluteFilePath();
    // Walk up to a folder that exists: a storage folder may not be made yet.
    while (!QFileInfo::exists(probe)) {
        const QString parent = QFileInfo(probe).path();
        // The parent of "/" is "/" itself; without this test the walk would never end.
        if (parent == probe) {
            return {};
        }
        probe = parent;
    }
    return probe;
}

qint64 freeSpace(const QString& path) {
    const QString probe = nearestExisting(path);
    if (probe.isEmpty()) {
        return -1;
    }
    return probeOverride() ? probeOverride()(probe) : bytesAvailable(probe);
}

void setSpaceProbe(SpaceProbe probe) { probeOverride() = std::move(probe); }

}  // namespace platform::system
