#pragma once

// Reaching a catalogue's rows whatever its name: its registry row in table
// "20vetrask" and its card table.

#include <QString>

#include "platform/db/recordset.h"

// The row whose NomCatalogue is `catalogue` (the name goes in as a bound
// value, so any name is safe); at its end when no row carries it.
platform::db::Recordset Ouvrir_Ligne_Registre(const QString& catalogue,
                                              platform::db::RecordsetType type);

// Writes one column of a catalogue's registry row; false, writing nothing,
// when no row carries the name.
bool Ecrire_Registre(const QString& catalogue, const QString& colonne,
                     const platform::db::Value& valeur);

// The card table of a catalogue, opened by its name, which may hold an
// apostrophe or a bracket.
platform::db::Recordset Ouvrir_Table_Fiches(const QString& catalogue,
                                            platform::db::RecordsetType type);
