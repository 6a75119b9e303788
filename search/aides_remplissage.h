#pragma once

// The field-filling aids of the open catalogue, one entry per field position,
// kept in the registry column AideRemplissage as " p;kind;text;" groups.

#include <QString>
#include <array>

struct Aide_Champ {
    int Type_Aide = 0;   // 0 none … 9; 4 and 5 name a value list
    QString Texte_Aide;  // kind 3: the pre-fill text; kinds 4 and 5: the list name
};

// Positions 0 to 68; only 0 to 67 are stored and read back.
extern std::array<Aide_Champ, 69> Table_Aides;

// Rebuilds positions 0 to 67 from Aide_Remplissage; an aid naming a value list
// that no longer exists is dropped, and the stored text is then rewritten.
// A text of another shape raises its error to the caller.
void Lire_Affectation_Listes();

// Rebuilds Aide_Remplissage from Table_Aides and stores it in the registry row
// of Catalogue_Courant.
void Sauver_Affectation_Listes();
