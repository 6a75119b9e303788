#pragma once

// Applying to an existing catalogue the structure edited in the structure
// editor. Inputs: Champs_Structure (Source: the field's ordinal in the old
// card table, -1 for an added field), Catalogue_Choisi (the name before),
// Nom_Structure (the name after), Description_Structure, Ajout_Seul and
// Champs_Inchanges. The catalogue is never the open one.

#include <QString>

// Fields only added: they are appended to the card table, which keeps its
// cards. Any other change rebuilds the card table from the array, each card's
// values converted to the new types, its system fields and its stock$Refunique
// kept, so that baskets still name the same cards; the baskets follow a new
// name. The registry row then takes the new name, file-naming field and
// description; the sort is emptied unless no field was modified or deleted,
// the fill aids unless fields were only added. Everything is one transaction:
// a failure shows the error box and leaves the catalogue, its registry row and
// its baskets as they were. True when the change was made.
bool Appliquer_Structure();

// Appends to the card table Nom_Structure every entry of Champs_Structure
// whose Source is -1, after all its fields. Errors go to the caller.
void Ajouter_Champs_Nouveaux();

// Copies every card of the card table `ancienne`, in stored order, into the
// card table `nouvelle` (made from Champs_Structure): entry i takes the value
// of the old field number Source converted to its type (a value it refuses
// leaves it empty), the fields after the entries take the old field of the
// same name, stock$Refunique its old number. The new table's numbering then
// goes on after the old table's. A card that cannot be written throws to the
// caller.
void Copier_Fiches_Converties(const QString& ancienne, const QString& nouvelle);
