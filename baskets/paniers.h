#pragma once

// The three baskets of the open catalogue, as tables of card references
// ("ref", the card's stock$Refunique) in the basket database Base_Paniers.

#include <QString>

// The basket addressed by the basket menu and the basket buttons, 1 to 3.
extern int Panier_Courant;

// True when that table of Base_Paniers has no row.
bool Panier_Vide(const QString& table);

// The condition that takes the cards of basket n (1 to 3) of a catalogue from
// its card table: " ([T].stock$Refunique = r)" for the first reference, then
// " or (…)" for each further one; "" for an empty basket.
QString Critere_Panier(const QString& catalogue, int n);
