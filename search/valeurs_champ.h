#pragma once

// The distinct existing values of a field, offered under the value box of
// the dialogs that ask for a condition.

#include <QString>

#include "search/dialogue_recherche.h"

// Fills the list of the dialog's value box with the distinct values of the
// selected field (of that type) among the cards of `portee` (a condition, ""
// for all cards), cards of protection level 3 left out. Mode 1 the
// successive search, 2 the multi-criteria one, 3 go-to.
void Remplir_Valeurs(int type, Dialogue_Recherche& dialogue, int mode, const QString& portee);
