#pragma once

// The basket menu MENU_PANIER, popped up by a right click on a basket
// button, and the procedures behind its commands. Its commands act on basket
// Panier_Courant of the open catalogue. The main window's handlers
// (Orvantel::MP_…_Click, Orvantel::MF_paniers_Click) live in
// commandes_paniers.cpp.

#include <QString>

// Enables the menu's items for a basket before it pops up: showing,
// printing, archiving, sending and emptying need cards in the basket;
// taking the last search needs one; the archive items need an archive of
// the catalogue; removing the current card needs cards and the grid or the
// model-based card; taking the marked cards needs a marked card.
void Etat_Menu_Panier(const QString& catalogue, const QString& table);

// Asks for an archive of the catalogue (LoadPanier) and merges it into
// basket n, making the basket table when it is missing. Cancelling changes
// nothing.
void Recuperer_Archive(const QString& catalogue, int n);

// Asks for an archive name (SauvePanier) and stores basket n under it. An
// archive the user agreed to replace is deleted and the new one made in one
// transaction: when the new one cannot be made, the error box shows and the
// old archive stays.
void Archiver_Panier(const QString& catalogue, int n);

// Asks for a folder (ExportImportCatalogue, mode 3) and copies into it the
// first document of each card of basket n that is not protected (levels 2
// and 3 stay out), under its file name in lower case, replacing a file of
// that name. A card without document, or whose document file is missing, is
// passed over silently; when any other copy failed, a message at the end
// tells how many files were copied and how many were not.
void Envoyer_Panier_Volume(const QString& catalogue, int n);
