#pragma once

// What the card forms tell the rest of the program about the card they show.

// Protection level (stock$Protection, 0 to 3) of the card shown by the active
// card form; a deactivation code accepted lowers it.
extern int Niveau_Fiche_Courante;
// The active card form has a visible picture frame.
extern bool Zone_Image_Visible;
// The pane of the typed card whose card is being acted on (0 or 1), -1 on
// the model-based card.
extern int Volet_Actif;
// A field control of a card form or of the acquisition dialog was changed and
// is to be written when it loses the focus.
extern bool Saisie_Modifiee;

// All of them back to their values at start-up. For tests.
void Reinitialiser_Fiche_Courante();
