#pragma once

#include <QString>
#include <array>
#include <vector>

// The field-type table: for every column of the current card table its kind
// code and how many earlier columns share that kind, indexed (column, slot).
// Two shapes share the one global, whichever was built last:
// - the model shape (Creer_Table_Types): slot 0 the kind, slot 1 the
//   occurrence; after the table's columns the pseudo columns picture (99),
//   mark box (98) and card number (97), each with occurrence 1;
// - the typed card's two-pane shape: slots 0 and 1 for pane 0, slots 2 and 3
//   for pane 1, without pseudo columns.
// Kind codes are the engine's field types (1 Boolean … 12 Memo), 0 for a
// system field (name beginning with "stock$", case counting).
extern std::vector<std::array<int, 4>> Table_Types;

inline constexpr int Type_Systeme = 0;
inline constexpr int Type_Image = 99;
inline constexpr int Type_Marque = 98;
inline constexpr int Type_Numero = 97;

// True for a column name of the system fields: the exact prefix "stock$".
bool Est_Champ_Systeme(const QString& nom);

// The kind code of column i (slot 0); a system field's for a column outside
// the table.
int Type_Colonne(int i);

// Rebuilds Table_Types in the model shape from the definition of the table
// Catalogue_Courant in Base_Courante. A missing table raises to the caller.
void Creer_Table_Types();

// Counts over the columns of pane 0 or 1 (pane 1 only in the two-pane shape):
// kind 1 the user fields that are not Boolean among columns 0 .. n-1 (the
// index of a field's text control), kind 2 the Currency fields among them,
// kind 3 the index of the text control of the memo of occurrence n; any other
// kind 0.
int Compter_Champs_Type(int kind, int n, int pane);
