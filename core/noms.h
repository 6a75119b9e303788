#pragma once

// The rules for the name of a new catalogue and of a new value list, which
// become names of tables in the catalogue database.

#include <QString>

class QLineEdit;

// True for a character that no catalogue, value-list or field name may hold:
// punctuation that the database's query text or file names would take for
// something else, accented capitals and every character outside the Windows
// Western code page. Control characters pass, so that Backspace works in
// filtered boxes.
bool Caractere_Nom_Refuse(QChar c);

// Trims the name in place, then checks it for a new catalogue: not empty, no
// refused character, at most 30 characters, not a reserved name and no table
// of that name. A refusal shows its message; the result says whether the name
// may be used.
bool NomCataOk(QString& nom);

// The same for a new value list (table "liste$" + name): at most 44
// characters. When it is too long and the caller's name box is given, the box
// keeps its first 44 characters.
bool NomListeValOk(QString& nom, QLineEdit* boite_nom = nullptr);
