#pragma once

// Moving the card forms through their set, from the navigation buttons of
// the main window: code 0 first, 1 two back, 2 previous, 3 next, 4 two on,
// 5 last; any other code moves nothing. At the start of the set a backward
// move tells so; at its end a forward move offers all cards. Fiche_Courante
// and Fiche_Cible follow the card reached.

#include <QString>

// The words of the current set in the start and end messages; none for a
// basket.
QString Mots_Ensemble();

// The typed card, one card or a pair (the double view always keeps a card
// in pane 1). A card deleted meanwhile by another workstation makes the view
// query its set again.
void Defiler_Fiche_Type(int code);

// The plain model-based card, one card at a time. Any error shows the common
// error box and ends the move.
void Defiler_Fiche_Predef(int code);

// The model-based card with its thumbnail strip: codes 1 and 4 move by a
// page of the strip (never past the last full page), 0 and 5 go to the first
// and last page, whose first card becomes current; 2 and 3 move by a card,
// within the page or onto the page that holds the card. Any error shows the
// common error box and ends the move.
void Defiler_Fiche_Mixte(int code);
