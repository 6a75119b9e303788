#pragma once

// The one file copy of the exchanges and baskets: the file is written under
// a temporary name in the target's folder and renamed over the target only
// once it is whole, so a failed copy leaves no partial file and never harms
// the file it would have replaced; the source is only read. Failures raise
// platform::Error with the numbers of the copy-error policy.

#include <QString>
#include <functional>

// The policy's number for a system error code (errno): 53 file not found,
// 76 path not found, 64 bad file name, 75 path/file access error, 61 disk
// full, 68 device unavailable, 70 permission denied, 71 disk not ready;
// any other code gives 57 (device I/O error: not one the policy skips).
int Numero_Erreur_Fichier(int code_systeme);

// Copies `source` to the file `cible`, replacing it. The source's permission
// bits are kept where the volume takes them (a volume that refuses them, FAT
// for one, still gets the copy).
void Copier_Fichier(const QString& source, const QString& cible);

// Tests make a step of the copy fail: the function is asked before each step
// and a non-zero system error code fails that step as the system would.
// Ecriture fails after part of the file was written. An empty function ends
// the injection.
enum class Phase_Copie { Ouverture_Source, Creation_Cible, Ecriture, Remplacement };
using Panne_Copie =
    std::function<int(Phase_Copie phase, const QString& source, const QString& cible)>;
void Injecter_Panne_Copie(Panne_Copie panne);
