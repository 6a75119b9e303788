#pragma once

#include <QString>
#include <array>

// The kinds of document that are not pictures, and the extensions never taken
// as documents. Filled once at start-up by Init_Documents; constant after.

struct Type_Document_Def {
    QString Libelle;    // type label
    QString Programme;  // viewer program, started with the document's path
    QString Extension;  // lower case, without the dot
    int Icone = 0;      // picture of the type in the main window's icon set
};

// Rows 0 to 8; row 0 stands for the excluded extensions.
extern std::array<Type_Document_Def, 9> Types_Documents;
// Entries 1 to 11; [0] unused.
extern std::array<QString, 12> Extensions_Exclues;

void Init_Types_Documents();
void Init_Exclusions();
// Both tables, document types first.
void Init_Documents();
