#pragma once

// The session of the open catalogue: its storage folder, its card counts and
// its stored sort. Opening it: catalogues/ouverture_catalogue.h; the view
// shown for it: views/vue.h.

#include <QString>

#include "platform/db/schema.h"

// The storage folder of Catalogue_Courant, ending with "/": a stored plain
// name is a folder under the program folder (Dossier_Impose false), a stored
// path is taken as it is (Dossier_Impose true). Also left in Dossier_Choisi.
// A failure shows the error box and gives "".
QString Chemin_Stockage();

// The folder a registry row's CheminStockageImages names: a path (it holds a
// separator; Windows paths made paths of this machine) as it is, a plain name
// under the program folder. `impose` tells which. No trailing "/".
QString Dossier_Enregistre(const QString& stocke, bool& impose);

// Counts the cards of Catalogue_Courant into Nb_Fiches; with `message`, an
// empty catalogue shows text BASE 4. True when there is at least one card.
bool Compter_Fiches(bool message);

// Stores a sort text in the registry row of a catalogue; nothing is written
// when no row carries the name. The catalogue's sort index follows it.
void Sauver_Tri(const QString& tri, const QString& catalogue);

// Keeps a sort index on the first field of a catalogue's sort (`tri` as
// Tri_Verifie writes it) in Base_Courante, so that the card set opens sorted
// without sorting the table (the index also holds the protection level and
// the mark, which the views' sets filter on; an index of the field without
// them is replaced). The sort indexes of fields sorted on before stay. A
// database that cannot take the change (read-only, held by another user) is
// left as it is.
void Indexer_Tri(const QString& catalogue, const QString& tri);

// The sort text as a list of levels: each level "[field] ASC " or
// "[field] DESC" naming a field of the card table (letter case of the table
// kept). A level that names no field of the table, or that is not of that
// shape, is left out; the others keep their order. Written back in the form
// the sort dialog writes, so a valid text comes back unchanged.
QString Tri_Verifie(const QString& tri, const platform::db::TableDef& table);
