#pragma once

// The set of the two card forms: Rs_Selection opened on the current set
// (all cards, marked cards, last search or a basket) in the catalogue's sort,
// counted, and for the typed card put on the card to show.

#include <QString>

// True while a card form fills its controls or its set is being replaced; no
// field handler writes meanwhile.
extern bool Remplissage_En_Cours;

// Remplissage_En_Cours true for the life of the object, false after it,
// whatever happened meanwhile.
class Remplissage_Fiche {
  public:
    Remplissage_Fiche() { Remplissage_En_Cours = true; }
    ~Remplissage_Fiche() { Remplissage_En_Cours = false; }
    Remplissage_Fiche(const Remplissage_Fiche&) = delete;
    Remplissage_Fiche& operator=(const Remplissage_Fiche&) = delete;
};

// The query of the current set for a card form. The model-based card leaves
// out the cards of protection level 3 from a search and from a basket; the
// typed card shows them in every set.
QString Requete_Selection_Fiches(bool predefinie);

// Opens the set for the model-based card form, on its first card.
void Ouvrir_Selection_Predef();
// Opens the set for the typed card form and puts it on Fiche_Cible; in the
// double view the last card keeps a partner on screen.
void Ouvrir_Selection_Type();
