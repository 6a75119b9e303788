#pragma once

// Showing cards in the typed card form: pane 0 the current card of
// Rs_Selection, pane 1 the card after it; emptying pane 1 when the set has
// no second card. Each call returns with the set on the current card.

// Shows the current card (pane 0) or the next one (pane 1): mark, number,
// every user field and the current document. An error shows the common box.
void Afficher_Fiche_Type(int volet);
// Pane 0, then in the double view pane 1, or pane 1 emptied when the set
// has no second card.
void Afficher_Volets_Type();
// Fills the control of one field from the record the set is on.
void Remplir_Champs_Type(int champ, int volet);
// The card number over a pane's picture.
void Titre_Fiche_Type(int numero, int volet);
// Pane 1 empty and disabled.
void Vider_Volet_Type();
void Vider_Champ_Type(int champ);
