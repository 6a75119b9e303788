#pragma once

// The card forms as the session loads them: the typed card and the
// model-based card, with the thumbnail strip of the mixed card.

#include "cards/ensemble_fiches.h"
#include "cards/fiche_predef.h"
#include "cards/fiche_type.h"
#include "cards/fichetyp.h"
#include "core/vue.h"

// The thumbnail strip of the mixed card: its set is a clone of Rs_Selection.
// Until the strip is built, the mixed card shows its current card alone.
void Debut_Page_Imagettes();
void Remplir_Bande_Imagettes();
