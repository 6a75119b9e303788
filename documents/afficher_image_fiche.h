#pragma once

// Shows document Document_Courant of the current card in the loaded card
// form. On the typed card it goes into pane Index_Image_Cible (pane 0 sets
// Etat_Document); on the model-based card into its frame, with the palette
// state and the document's comment under the picture (masked on a card of
// level 3). A card deleted meanwhile by another workstation makes the view
// query its set again; any other error ends the redraw without a message.
void Afficher_Image_Fiche();
