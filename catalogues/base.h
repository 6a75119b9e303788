#pragma once

// The catalogue database and the basket database as files: opening the
// catalogue database (with the upgrade of its registry table), checking it,
// closing it, compacting and repairing either file.
//
// State: Base_Ouverte (core/session.h) is true from a successful Ouvrir_Base
// until Fermer_Base or a failed Base_Valide. Compaction and repair end with
// the database open again whenever it can be opened, even after a failure.

#include <QString>

// Opens Chemin_Base into Base_Courante (shared in the network edition,
// exclusive otherwise) and upgrades its registry table. A failure shows the
// error box, sets Base_Ouverte to false and keeps the former Base_Courante.
// The viewer edition, whose database may lie on a disc, opens a file that it
// cannot write (or whose folder it cannot write) read-only, and then writes
// nothing: no upgrade, no lock file of its own, no repair or compaction.
void Ouvrir_Base();

// Whether the file and its folder can be written by this process.
bool Base_Inscriptible(const QString& chemin);
// Tests stand in for the check (the tests run with every right); nullptr
// puts the real one back.
void Remplacer_Test_Ecriture(bool (*test)(const QString& chemin));

// True when the open database holds the registry table "20vetrask" (exact
// name). Otherwise closes the database, sets Base_Ouverte to false and answers
// false; the caller reports.
bool Base_Valide();

// Closes the catalogue database when it is open.
void Fermer_Base();

// Compact or repair the catalogue database and open it again. The original
// file is replaced in one step only once the new one is complete. A failure
// (another workstation holding the file, say) shows the error box with the
// engine's reason and leaves the file as it was.
void Compacter_Base();
void Reparer_Base();

// Compact or repair "paniers.mdb"; only while no catalogue is open. A failure
// changes nothing; it is silent when there is no file yet and shows the error
// box otherwise.
void Compacter_Paniers();
void Reparer_Paniers();

// Path of the temporary output of a compaction, "compact.mdb" in the program
// folder.
QString Chemin_Compact();
