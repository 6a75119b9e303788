#include "platform/system/diskspace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace platform::system {

QString nearestExisting(const QString& path) {
    QString probe = QFileInfo(path.isEmpty() ? QDir::currentPath() : path).absoluteFilePath();
    // Walk up to a folder that exists: a storage folder may not be made yet.
    while (!QFileInfo::exists(probe)) {
        const QString parent = QFileInfo(probe).path();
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
    const QStorageInfo storage(probe);
    if (!storage.isValid()) {
        return -1;
    }
    return storage.bytesAvailable();
}

}  // namespace platform::system
