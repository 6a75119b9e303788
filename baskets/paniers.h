#pragma once

// The three baskets of the open catalogue, as tables of card references
// ("ref", the card's stock$Refunique) in the basket database Base_Paniers.

#include <QString>
#include <QtGlobal>

// The basket addressed by the basket menu and the basket buttons, 1 to 3.
extern int Panier_Courant;

// True when that table of Base_Paniers has no row.
bool Panier_Vide(const QString& table);

// The condition that takes the cards of basket n (1 to 3) of a catalogue from
// its card table: " ([T].stock$Refunique = r)" for the first reference, then
// " or (…)" for each further one; "" for an empty basket.
QString Critere_Panier(const QString& catalogue, int n);

// Removes a card reference from a basket table of Base_Paniers; a reference
// the basket lacks changes nothing. Errors go to the caller.
void Enlever_Fiche_Panier(const QString& table, qint64 ref);

// After a catalogue was renamed from `ancien` to `nouveau`: each basket table
// "<ancien>_paniers<n>" (the name before "_paniers" equal to `ancien`, letter
// case counting) becomes "<nouveau>_paniers<n>". Works in Base_Paniers while
// a session holds it, otherwise in "paniers.mdb" opened exclusively; without
// that file there is no basket to rename. The renames are one transaction:
// a failure renames nothing and goes to the caller. Archives keep their rows.
void Renommer_Paniers(const QString& nouveau, const QString& ancien);

// After a catalogue was deleted: its three basket tables and the archives
// whose first row names it (letter case counting) go. Each step that fails
// is skipped; when the first basket table cannot be read nothing is deleted.
void Supprimer_Paniers(const QString& catalogue);
