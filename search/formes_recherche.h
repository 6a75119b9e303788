#pragma once

// The search dialogs of the Recherche menu, shown modally: the query builder
// (simple or multi-criteria) and the search by successive targets. Each runs
// its search, keeps it as the last search and refreshes the view itself.

#include <QDialog>

#include "search/aller_a.h"
#include "search/etablir_liens.h"
#include "search/modiref.h"
#include "search/recherche_cibles.h"
#include "search/recherche_multi.h"
#include "search/regenjpg.h"
#include "search/remplacer.h"
#include "search/tri.h"
