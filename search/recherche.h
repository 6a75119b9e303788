#pragma once

// The result of the last search over the open catalogue, and the card a view
// opens at.

// Nb_Recherchees from Critere_Recherche (0 without one); a criterion that
// takes no card is forgotten. Fiche_Cible back to -1 in every case.
void Recompter_Recherche();

// Rs_Selection on the card of position Fiche_Cible (the first for -1), with
// Fiche_Courante counted up to it.
void Positionner_Fiche_Courante();
