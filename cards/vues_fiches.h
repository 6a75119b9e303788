#pragma once

// The card forms as the session loads them: the typed card and the
// model-based card, with the thumbnail strip of the mixed card.

#include "cards/bande_imagettes.h"
#include "cards/ensemble_fiches.h"
#include "cards/fiche_predef.h"
#include "cards/fiche_type.h"
#include "cards/fichetyp.h"
#include "views/vue.h"
