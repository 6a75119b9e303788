#pragma once

#include <QString>

// The uniqueness aid of a field: when the field's filling aid asks for
// unique values and another card of the open catalogue (stock$cpt other than
// `fiche`; -1 for a card not stored yet) holds the value as typed, blanks
// included, the user is asked whether to keep it anyway (No by default).
// True when the value may be kept: blanks alone, a field without the aid, no
// other card holding it, or Yes. `champ` is the field's position in the card
// table.
//
// The value reaches the query only as a literal of the field's type: a value
// that does not read as one (letters in a number field) raises a type
// mismatch (error 13) for the caller, which keeps the text and saves nothing.
bool Verifier_Doublon(int champ, const QString& texte, int fiche);
