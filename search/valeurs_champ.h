#pragma once

// The distinct existing values of a field, offered under the value box of
// the dialogs that ask for a condition.

#include <QLocale>
#include <QString>

#include "platform/db/value.h"
#include "search/dialogue_recherche.h"

// Fills the list of the dialog's value box with the distinct values of the
// selected field (of that type) among the cards of `portee` (a condition, ""
// for all cards), cards of protection level 3 left out; in mode 1 (the
// successive search) only among the cards of the steps made (Critere_En_Cours).
// Mode 2 is the multi-criteria search, 3 go-to. A Memo gives its
// comma-separated words, each once whatever its case (the first form met);
// a Boolean the yes and no words; Nulls and blank values are left out. A
// query the engine refuses shows the error box and keeps what was added.
void Remplir_Valeurs(int type, Dialogue_Recherche& dialogue, int mode, const QString& portee);
