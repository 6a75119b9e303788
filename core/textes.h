#pragma once

#include <QLocale>
#include <QString>

#include "core/regional.h"

#include "platform/db/value.h"

// Small text helpers for display.

// A part of a path, lower-cased: 1 the folder (without the last "/"), 2 the
// name without extension, 3 the extension (without the dot), 4 the name with
// its extension; any other part gives "". A dot or a "/" in first position
// does not count: "/file.txt" has no folder and is its own name, ".profile"
// has no extension.
QString Partie_Chemin(const QString& chemin, int partie);

// "" for Null, else the value as text.
QString Texte_Non_Nul(const platform::db::Value& valeur);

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
