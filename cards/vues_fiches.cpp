/*
 * Gives the thumbnail strip its own cursor over the selection and draws the current card.
 */
#include "cards/vues_fiches.h"

#include "core/session.h"
#include "search/recherche.h"

void Debut_Page_Imagettes() {
    Rs_Predefinie = Rs_Selection.clone();
    Rs_Predefinie.moveFirst();
}

void Remplir_Bande_Imagettes() {
    Positionner_Fiche_Courante();
    Afficher_Fiche_Predef(Forme_Fiche_Predef());
}
