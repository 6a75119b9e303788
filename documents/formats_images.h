#pragma once

#include <QString>

// The save formats by code, name and extension, the depths each can hold,
// the Photo CD resolutions offered to the user, and the thumbnail sizes.

// Three-letter upper-case name of a save-format code; "" for 0 and unknown codes.
QString Nom_Format(int code);
// Code of an extension (any case), -2 when it cannot be saved.
int Code_Format(const QString& extension);
// The same, with the smallest and largest depth the format holds (1 and 24
// for an extension that cannot be saved).
int Code_Format_Profondeur(const QString& extension, int& profondeur_min, int& profondeur_max);

// Photo CD: choice index 0 to 4 to the kit's page, and back (any page not
// 1 to 4 gives the largest, 4).
int Page_PhotoCD(int index);
int Index_PhotoCD(int page);

// Pixels on the longer side for a thumbnail size index 0 to 6; 0 otherwise.
int Taille_Imagette(int index);
