#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::system {

// Bytes free for this user on the file system that holds a path, in 64 bits.
// A path that does not exist yet is measured on its nearest existing folder;
// -1 when nothing of it can be measured.
qint64 freeSpace(const QString& path);

// The path itself when it exists, else its nearest existing parent folder;
// "" when none exists.
QString nearestExisting(const QString& path);

}  // namespace platform::system
