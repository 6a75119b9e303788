/*
 * Keeps the pointer to the registered main window, passes refreshes on to it and derives the menu
 * states from the session globals. The pointer is not owned, so the window has to withdraw before
 * it is destroyed.
 */
#include "core/fenetre_principale.h"

#include "core/session.h"
#include "core/settings.h"

namespace {
Fenetre_Principale* enregistree = nullptr;
}

void Enregistrer_Fenetre_Principale(Fenetre_Principale* fenetre) { enregistree = fenetre; }

Fenetre_Principale* Principale() { return enregistree; }

void Calculer_Etats() {
    Etat_Base = Base_Ouverte ? 2 : 0;
    if (!Catalogue_Ouvert) {
        Etat_Catalogue = 0;
    } else {
        Etat_Catalogue = Nb_Fiches != 0 ? 2 : 1;
    }
}

// Types 1 and 2 each cover two views told apart by a flag: type 2 gives 0 with Fiche_Mixte,
// otherwise 3.
int Index_Vue_Courante() {
    switch (Type_Vue) {
        case 1:
            return Fiche_Double ? 2 : 1;
        case 2:
            return Fiche_Mixte ? 0 : 3;
        case 3:
            return 4;
        case 4:
            return 5;
        default:
            return -1;
    }
}

QMainWindow* Fenetre_Mere() { return enregistree ? enregistree->Fenetre() : nullptr; }

void Maj_Menus() {
    // Done before the window refreshes, so that its menus can follow the new states.
    Calculer_Etats();
    if (enregistree) enregistree->Maj_Menus();
}

void Maj_Boutons_Mode() {
    if (enregistree) enregistree->Maj_Boutons_Mode();
}
