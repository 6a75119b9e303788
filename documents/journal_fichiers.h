#pragma once

// The files a change of the cards' documents has in flight: a file made for
// the change, before the write that names it; a file the change takes away,
// before its removal. Each is written in a small journal beside the
// database, flushed to the disk, before the file is made or before the write
// that stops naming it, and forgotten once that write has committed and the
// removals are done. A run that ends in between (killed, the power cut)
// leaves its journal behind; the next opening of the database settles it: a
// file that no card of any catalogue names is removed (by the rules of
// Supprimer_Fichier), a named one kept. Only files of a journal are ever
// removed this way.
//
// Each run keeps a journal of its own, locked as long as the run lives, so
// that a workstation never settles the files of another one still at work.

#include <QString>
#include <QStringList>
#include <vector>

#include "documents/supprimer_fichiers.h"

struct Fichier_En_Suspens {
    QString Chemin;
    Genre_Fichier Genre = Genre_Fichier::Stocke;
    QString Stockage;  // the storage folder a stored file must lie in
};

// One command's files in flight. While one is open, every file the writers
// of the storage folder make (copies, thumbnails) is written in the journal
// before it is made. When the last open one ends, what the journal still
// holds is settled at once, as the next opening would settle it.
class Fichiers_En_Cours {
  public:
    Fichiers_En_Cours();
    ~Fichiers_En_Cours();
    Fichiers_En_Cours(const Fichiers_En_Cours&) = delete;
    Fichiers_En_Cours& operator=(const Fichiers_En_Cours&) = delete;
};

// Adds the files to the journal and flushes it to the disk. False when the
// journal could not be written (a folder that cannot be written): the
// command then goes on as before there was a journal.
bool Noter_Fichiers(const std::vector<Fichier_En_Suspens>& fichiers);
// Called by the writers of the storage folder before they make a file: noted
// as a stored file of the current storage folder while a Fichiers_En_Cours
// is open, otherwise nothing.
void Noter_Fichier_Cree(const QString& chemin);
// The command's write has committed and its removals are done: the journal
// emptied.
void Solder_Fichiers();

// At the opening of the database: the journals that ended runs left beside
// it are settled, then go. A journal is kept when the cards could not all be
// read.
void Regler_Journaux_Fichiers();
// At its closing: this run's journal goes, unless files are still in flight
// (then the next opening settles it).
void Fermer_Journal_Fichiers();
// The journal files beside a database (for the tests).
QStringList Journaux_Fichiers(const QString& base);
