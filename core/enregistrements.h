#pragma once

#include <QString>

#include "platform/db/recordset.h"

// The number of records of a record set, counted on a copy so that the set
// keeps its position; 0 for an empty set. A failure shows the error box and
// gives the count read so far.
int Nombre_Enregistrements(const platform::db::Recordset& rs);

// True when the current record has a field of that name holding a value;
// false for a missing field, a Null, no current record or any failure.
bool Champ_Existe(const platform::db::Recordset& rs, const QString& nom_champ);
