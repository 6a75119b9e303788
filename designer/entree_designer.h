#pragma once

// What the caller of the model designer sets before showing it: a list model
// or a card model, its kind (1 list model, 2 print card model, 0 and 1 the
// screen cards for a card model) and its number; the designer sets Type_Modele
// to -1 when the user leaves without saving. Improved printing is the
// setting Impression_Amelioree.

extern int Est_Modele_Liste;
extern int Type_Modele;
extern int Numero_Modele;

// All three back to 0 (for tests).
void Reinitialiser_Entree_Designer();
