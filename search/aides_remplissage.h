#pragma once

// The filling aids of the open catalogue, one entry per field position of its
// card table, kept in the registry column AideRemplissage as a blank followed
// by "position;kind;text;" groups for the positions whose kind is not 0
// (" 0;4;Couleurs;3;1;;").

#include <QString>
#include <array>

// The aid kinds.
enum Genre_Aide {
    Aide_Aucune = 0,
    Aide_Unicite = 1,          // the value should be unique
    Aide_Date_Heure = 2,       // the current date and time
    Aide_Pre_Remplissage = 3,  // a fixed text, the aid's text
    Aide_Liste = 4,            // the value list named by the aid's text, typing free
    Aide_Liste_Exclusive = 5,  // the same, the value taken from the list only
    Aide_Vrai = 6,             // True
    Aide_Date = 7,             // the current date
    Aide_Heure = 8,            // the current time
    Aide_Label_Amovible = 9,   // the label of the removable volume of the document
};

struct Aide_Champ {
    int Type_Aide = 0;   // Genre_Aide
    QString Texte_Aide;  // kind 3: the pre-fill text; kinds 4 and 5: the list name
};

// Positions 0 to 68, all of them stored and read back; a field beyond has no
// aid.
inline constexpr int kNombreAides = 69;
extern std::array<Aide_Champ, kNombreAides> Table_Aides;

// The stored text of the aids of the table (a blank, then the groups).
QString Texte_Aides();

// Rebuilds Table_Aides from Aide_Remplissage; an aid naming a value list that
// no longer exists is dropped, and the stored text is then rewritten. A text
// of another shape (a piece that is no number, a position beyond 68) raises
// its error to the caller.
void Lire_Affectation_Listes();

// Stores the aids of Table_Aides in the registry row of Catalogue_Courant and
// makes Aide_Remplissage their text. A row that cannot be opened raises its
// error; a write the database refuses shows the common error box, keeps the
// row and Aide_Remplissage as they were, and gives false.
bool Sauver_Affectation_Listes();
