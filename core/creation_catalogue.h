#pragma once

// Creating a catalogue: its card table, its registry row and its storage
// folder.

#include <QString>

// Creates the catalogue Nom_Structure from Champs_Structure: its card table,
// its registry row with its storage folder, then ChampsNomsFichier and
// Description_Structure in that row. Stops at the first error without a
// message, except that a card table whose registration failed is removed
// again, so that no catalogue lacks its registry row. True when all was done.
bool Creer_Catalogue_Structure();

// Adds the registry row of a catalogue and creates its storage folder: the
// chosen folder when Dossier_Impose (used as it is when it exists), otherwise
// the program folder's sub-folder named after the catalogue's first 30
// characters, numbered 0 to 99 when that one exists already. A failure shows
// the error box and saves no row (a folder made before it stays). True when
// the row was saved.
bool Enregistrer_Catalogue(const QString& nom);
