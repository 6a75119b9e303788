#pragma once

// The two views over the card set: the grid (vgrille.h) and the pages of
// thumbnails (fiche_mosaique.h).

#include "views/fiche_mosaique.h"
#include "views/fichemos.h"
#include "views/liste.h"
#include "views/vgrille.h"
#include "views/vue.h"
