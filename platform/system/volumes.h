#pragma once

#include <QStringList>
#include <functional>

// The volumes a folder chooser offers: the user's home folder first, then the
// mount points of the mounted volumes that hold files (pseudo file systems
// left out), each once.
namespace platform::system {

QStringList mountedVolumes();

// Tests give volumes of their own; an empty function restores the real list.
using VolumesProbe = std::function<QStringList()>;
void setVolumesProbe(VolumesProbe probe);

}  // namespace platform::system
