#pragma once

#include <QString>

// The uniqueness aid of a field: when the field's filling aid asks for
// unique values and another card of the open catalogue (stock$cpt other than
// `fiche`) already holds the text, the user is asked whether to keep it
// anyway (No by default). True when the text may be kept: empty text, a field
// without the aid, no other card holding it, or Yes. `champ` is the field's
// position in the card table. The text reaches the query only as a literal
// of the field's type; a number or a date that does not read as one matches
// no card.
bool Verifier_Doublon(int champ, const QString& texte, int fiche);
