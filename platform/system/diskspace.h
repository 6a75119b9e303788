#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace platform::system {

// Bytes free for this user on the file system that holds a path, in 64 bits.
// A path that does not exist yet is measured on its nearest existing folder;
// -1 when nothing of it can be measured.
qint64 freeSpace(const QString& path);

// The path itself when it exists, else its nearest existing parent folder;
// "" when none exists.
QString nearestExisting(const QString& path);

// Tests replace the measure of the bytes available on the file system of an
// existing path (-1 when it cannot be measured); an empty function restores
// the real one.
using SpaceProbe = std::function<qint64(const QString& existingPath)>;
void setSpaceProbe(SpaceProbe probe);

}  // namespace platform::system
