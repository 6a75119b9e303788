#pragma once

// Shows document Document_Courant of the current card in the loaded
// model-based card form: the picture frame, Etat_Document, and the
// document's comment under the picture (masked on a card of level 3). A card
// deleted meanwhile by another workstation makes the view query its set again.
void Afficher_Image_Fiche();
