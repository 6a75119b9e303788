#pragma once

// Copying a card table between databases, and a catalogue's registry texts
// under a new name: what the export, the import and the CD-ROM master share.

#include <QString>
#include <QtGlobal>

namespace platform::db {
class Database;
class Recordset;
}  // namespace platform::db

// Before a table copy: the most rows to copy (-1, or any number the count
// cannot reach: all); after it: the rows copied.
extern qint64 Nb_Fiches_A_Copier;
// The description the registry copy writes into the new catalogue's row.
extern QString Description_Catalogue_Echange;
// The new catalogue's storage folder after a registry copy: a full path
// ending with "/".
extern QString Stockage_Import;

// Creates table `cible` in `destination` with the fields of `source_table` in
// `source` (names, types, Text sizes; Text and Memo fields take the empty
// text and are not required; no index, no default, no rule; an auto-number
// stays one) and copies its rows in order, at most Nb_Fiches_A_Copier of
// them, values as they are. Failures raise to the caller: a target table that
// exists already fails before any row; a later failure keeps the table with
// the rows copied so far. A where-clause `condition`, when given, leaves out
// the rows that do not meet it.
void Copier_Structure_Table(platform::db::Database& source, const QString& source_table,
                            platform::db::Database& destination, const QString& cible,
                            const QString& condition = {});

// Copies into the registry row of `nouveau` in `destination` (which must
// exist) the texts of the row of `ancien` in `source`: file-naming field,
// sort and layouts; the filling aids emptied, the description
// Description_Catalogue_Echange, protection off. Sets Stockage_Import. A
// missing row or one of the first three columns raises to the caller; the
// rest is written as far as it goes.
void Copier_Catalogue_Renomme(platform::db::Database& source, const QString& ancien,
                              platform::db::Database& destination, const QString& nouveau);

// The registry copy from the row at which `ligne_source` stands.
void Copier_Registre_Depuis(const platform::db::Recordset& ligne_source,
                            platform::db::Database& destination, const QString& nouveau);
