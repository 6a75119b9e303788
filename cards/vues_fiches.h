#pragma once

// The two card forms as the session loads them, until the forms themselves
// are built: empty MDI children that open the current set as the forms do, so
// that the counts, the caption and the panels are those of the set shown.

#include "core/vue.h"

// The typed card (view kind 1).
class fichetyp : public Forme_Vue_Base {
  public:
    fichetyp();
    void Form_Load() override;
};

// The model-based card (view kind 2).
class FichePredefinie : public Forme_Vue_Base {
  public:
    FichePredefinie();
    void Form_Load() override;
};

// Rs_Selection on the current set in the catalogue's sort, counted, on its
// first card; then the caption and panels.
void Ouvrir_Selection_Type();
void Ouvrir_Selection_Predef();

// Pane 0 shows the current card; pane 1 the next one.
void Afficher_Fiche_Type(int volet);
void Vider_Volet_Type();

// The thumbnail strip of the mixed card: its set is a clone of Rs_Selection.
void Debut_Page_Imagettes();
void Remplir_Bande_Imagettes();

void Afficher_Fiche_Predef(QWidget* forme);
