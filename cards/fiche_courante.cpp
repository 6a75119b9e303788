/*
 * Holds the state the card forms share; the reset repeats the start-up values, so change both
 * together.
 */
#include "cards/fiche_courante.h"

int Niveau_Fiche_Courante = 0;
bool Zone_Image_Visible = true;
bool Saisie_Modifiee = false;
int Volet_Actif = 0;

void Reinitialiser_Fiche_Courante() {
    Niveau_Fiche_Courante = 0;
    Zone_Image_Visible = true;
    Saisie_Modifiee = false;
    Volet_Actif = 0;
}
