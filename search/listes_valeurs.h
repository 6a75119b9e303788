#pragma once

// The value lists of the catalogue database: one table "liste$" + name per
// list, with one Text column Valeur of 50 characters, shared by every
// catalogue of the database. A list control is a list box or a combo box
// (see dialogue_recherche.h).

#include <QString>

class QWidget;

// The name typed in the name prompt of a new list, or the list to edit.
extern QString Liste_Choisie;

// The prefix of a value list's table.
inline constexpr char kPrefixeListe[] = "liste$";

// Creates the empty table of a new list. Any failure (the name refused by the
// database, a table of that name) shows the common error box; nothing is made.
void Creer_Liste(const QString& nom);

// Empties the control and adds the name of every value list, in the order of
// the database's tables.
void Lister_Listes(QWidget* liste);

// True when a value list of that name (blanks trimmed, case counting) exists.
bool Liste_Existe(const QString& nom);

// Empties the control and adds the entries of the list (Null reads ""), each
// cut to its first n characters when n > 0. A missing list raises its error.
void Charger_Liste(QWidget* liste, const QString& nom, int n);

// Selects the first entry equal to the text (case counting, nothing trimmed):
// its position goes to `indice`; an empty control gives -1; without a match
// `indice` keeps the caller's value. The control then selects `indice`.
void Selectionner_Valeur_Liste(QWidget* liste, const QString& texte, int& indice);

// Whether a catalogue's stored aid text names the list in one of its value-
// list aids (kinds 4 and 5, the name trimmed, case counting). A text that
// cannot be read entry by entry counts as naming every list it contains.
bool Liste_Mentionnee(const QString& aides, const QString& nom);

// Deletes a list that no catalogue's aids name, once the user confirmed it.
// Each catalogue naming it gets a box and the list is kept. True only when the
// table is gone; a deletion the database refuses shows the common error box.
bool Supprimer_Liste(const QString& nom);

// The name rules of a new list, given the list control of the existing ones:
// not empty, no refused character, at most 80 characters, not the name of a
// listed one in other letter case. A refusal shows its box and empties `nom`.
bool Verifier_Nom_Liste(QString& nom, QWidget* listes);
