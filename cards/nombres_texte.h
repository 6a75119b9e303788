#pragma once

#include <QString>
#include <optional>

// Numbers as the stored layout texts hold them. Decimal numbers are written
// with a comma, as the layouts have always been written, and read back with a
// comma or a point whatever the locale the program runs in, so that a text
// moves between machines unchanged.

// A decimal number with at most `chiffres` significant digits, no exponent for
// ordinary values and a comma as decimal sign: 8.25 gives "8,25", 10 gives "10".
QString Texte_Decimal(double valeur, int chiffres);

// The whole text (blanks around it aside) as a number, with "," or "." as
// decimal sign; nullopt when it is no number.
std::optional<double> Nombre_Texte(const QString& texte);

// The whole text as a 16-bit (or 32-bit) signed integer, a fraction rounded
// half to even; nullopt when it is no number or does not fit.
std::optional<int> Entier16_Texte(const QString& texte);
std::optional<int> Entier32_Texte(const QString& texte);
