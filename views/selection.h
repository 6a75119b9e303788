#pragma once

// The query of the current set of the open catalogue, shared by the views.

#include <QString>

#include "platform/db/recordset.h"

// The text of the current set (Mode_Selection) in the catalogue's sort: every
// card, or for the grid the cards without protection level 3.
QString Requete_Ensemble(bool grille);

// Opens `rs` on `requete` (kept in Requete_Selection) and counts it into the
// count of the current set and Nb_Selection, on its first record. A failure
// leaves the set closed and the counts as they were.
void Ouvrir_Ensemble(platform::db::Recordset& rs, const QString& requete);

// The set of the thumbnail pages, in Rs_Mosaique.
void Ouvrir_Selection();

// The grid's set; with the caption and panels written again.
void Source_Grille();
