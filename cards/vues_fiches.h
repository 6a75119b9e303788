#pragma once

// The card forms as the session loads them: the typed card, and the
// model-based card, which until it is built is an empty MDI child that opens
// the current set as the form does, so that the counts, the caption and the
// panels are those of the set shown.

#include "cards/ensemble_fiches.h"
#include "cards/fiche_type.h"
#include "cards/fichetyp.h"
#include "core/vue.h"

// The model-based card (view kind 2).
class FichePredefinie : public Forme_Vue_Base {
  public:
    FichePredefinie();
    void Form_Load() override;
};

// The thumbnail strip of the mixed card: its set is a clone of Rs_Selection.
void Debut_Page_Imagettes();
void Remplir_Bande_Imagettes();

void Afficher_Fiche_Predef(QWidget* forme);
