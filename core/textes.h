#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "core/regional.h"

#include "platform/db/value.h"

// Small text helpers for display.

// A part of a path, lower-cased: 1 the folder (without the last "/"), 2 the
// name without extension, 3 the extension (without the dot), 4 the name with
// its extension; any other part gives "". A dot or a "/" in first position
// does not count: "/file.txt" has no folder and is its own name, ".profile"
// has no extension.
// Only for comparisons (extensions, kinds of document).
QString Partie_Chemin(const QString& chemin, int partie);
// The same part with the letters as the path has them: for a part handed on
// to the system, stored or shown, since names differing only in case are
// different files here.
QString Partie_Chemin_Exacte(const QString& chemin, int partie);

// "" for Null, else the value as the user reads and types it under the
// regional settings: dates in the short format with a four-digit year and a
// 24-hour time when there is one (Texte_Date), numbers in the regional
// notation without digit groups and with every digit they hold, Booleans as
// the yes and no words. What it writes reads back (Valeur_Texte) as the same
// value. Texts come back as they are.
QString Texte_Non_Nul(const platform::db::Value& valeur);
QString Texte_Non_Nul(const platform::db::Value& valeur, const QLocale& regional);

// What a field of the type receives from text the user typed under the
// regional settings: Null of the type for "", a date (Lire_Date), a number
// (Lire_Nombre) that the type can hold, a truth word or number for a Boolean.
// nullopt when the text is no value of the type.
std::optional<platform::db::Value> Valeur_Texte(const QString& texte, platform::db::FieldType type,
                                                const QLocale& regional);

// True or false from the yes and no words (of every language of the program,
// case ignored) or from a number (0 false); nullopt for any other text.
std::optional<bool> Lire_Booleen(const QString& texte, const QLocale& regional);

// A number for display with grouped digits and at most three decimals,
// rounded, without trailing zeros or a trailing decimal sign, in the user's
// regional notation; no significant digit (zero, Null) gives "". A text that
// is no number comes back as it is.
QString Format_Nombre(const platform::db::Value& valeur,
                      const QLocale& regional = Parametres_Regionaux());

// The text with every control character (tab, line feed, the C0 and C1
// controls, DEL) made a blank; every printable character, accented capitals,
// "€" and "œ" included, stays. The length is kept.
QString Texte_Imprimable(const QString& texte);
