#include "mainwindow/instance_unique.h"

#include <QFileInfo>
#include <QLockFile>
#include <memory>

#include "core/settings.h"
#include "platform/folders/folders.h"

namespace {
std::unique_ptr<QLockFile> verrou;
}

QString Fichier_Verrou_Instance() {
    return platform::folders::join(
        platform::folders::windowsDir(),
        QFileInfo(Fichier_Ini).completeBaseName().toLower() + QStringLiteral(".lock"));
}

bool Instance_Precedente() {
    if (verrou && verrou->isLocked()) {
        return false;
    }
    verrou = std::make_unique<QLockFile>(Fichier_Verrou_Instance());
    // Never stale by age alone: only a dead owner frees the lock.
    verrou->setStaleLockTime(0);
    if (verrou->tryLock(0)) {
        return false;
    }
    const bool autre = verrou->error() == QLockFile::LockFailedError;
    verrou.reset();
    // A lock that cannot be made at all (no Windows folder) refuses nobody.
    return autre;
}

void Liberer_Instance() { verrou.reset(); }
