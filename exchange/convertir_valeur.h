#pragma once

// Storing a field's value into a field of another type: the conversion that
// imports, updates and structure changes share.

#include <optional>

#include "platform/db/schema.h"
#include "platform/db/value.h"

namespace platform::db {
class Recordset;
}

// The value a field of definition `cible` receives for `source`: Null stays
// Null, a value of the target's type (but Text) stays as it is; otherwise the value is taken as
// text and stored by the target's type: Date the date it reads as (Null when it reads as none),
// Text its first characters up to the field's size, Memo the text; a numeric text (a Boolean
// counting as -1 or 0) gives a Boolean (true when its rounded value is not 0), Long, Currency or
// Double, and nothing (nullopt) for any other type; a text that is not numeric gives 0 (false) for
// every type but Date, Text and Memo. A value the target cannot hold (a Long overflow) throws
// platform::Error 6 to the caller.
std::optional<platform::db::Value> Valeur_Convertie(const platform::db::Value& source,
                                                    const platform::db::FieldDef& cible);

// Writes the converted value of the source set's field into the target set's
// field (a record being edited or added); nothing when the conversion stores
// nothing. Errors go to the caller.
void Convertir_Valeur_Champ(const platform::db::Recordset& source, int champ_source,
                            platform::db::Recordset& cible, int champ_cible);
