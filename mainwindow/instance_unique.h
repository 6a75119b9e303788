#pragma once

#include <QString>

// One running instance per user and edition: a lock file in the Windows
// folder, held while the program runs. A lock left by a run that crashed
// names a process that no longer exists and does not block.

// True when another instance holds the lock; otherwise this instance takes it
// (and keeps it until Liberer_Instance or the end of the process).
bool Instance_Precedente();
void Liberer_Instance();
// The lock file of the running edition.
QString Fichier_Verrou_Instance();
