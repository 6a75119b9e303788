#pragma once

// The basket menu MENU_PANIER, popped up by a right click on a basket
// button. Its commands act on basket Panier_Courant of the open catalogue.
// The main window's handlers (Orvantel::MF_paniers_Click,
// Orvantel::MP_Enleve_Click) live in commandes_paniers.cpp.

#include <QString>

// Enables the menu's items for a basket before it pops up: showing,
// printing, archiving, sending and emptying need cards in the basket;
// taking the last search needs one; the archive items need an archive of
// the catalogue; removing the current card needs cards and the grid or the
// model-based card; taking the marked cards needs a marked card.
void Etat_Menu_Panier(const QString& catalogue, const QString& table);
