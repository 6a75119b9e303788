#pragma once

// The query of the current set of the open catalogue, shared by the views:
// all cards, the marked cards, the last search or a basket, in the
// catalogue's sort. The table's name is always quoted; the system fields
// stand bare behind it ("[T].stock$mark").

#include <QString>

#include "platform/db/recordset.h"

// The text of the current set (Mode_Selection) in the sort Tri_Courant:
// every card of the set, or for the grid the cards without protection
// level 3. A basket is read from the basket database here, and a failure to
// read it reaches the caller. An empty basket gives a text the engine
// refuses.
QString Requete_Ensemble(bool grille);

// Opens `rs` on `requete` (kept in Requete_Selection) and counts it into the
// count of the current set and Nb_Selection, on its first record. A failure
// leaves the set closed and the counts as they were.
void Ouvrir_Ensemble(platform::db::Recordset& rs, const QString& requete);

// The set of the thumbnail pages, in Rs_Mosaique, counted.
void Ouvrir_Selection();

// The counts of Ouvrir_Selection (and its Requete_Selection) without opening
// a set: one count by the engine instead of reading every key of the set,
// for a view that does not walk the set itself. Rs_Mosaique is left as it is;
// a failure leaves the counts as they were.
void Compter_Selection();

// The grid's set handed to the loaded grid, then the status bar written
// again; no count changes.
void Source_Grille();

// True when the current set (Mode_Selection) has no card.
bool Selection_Vide();
