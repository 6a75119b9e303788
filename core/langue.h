#pragma once

#include <QString>

// Every text the user sees is looked up in the language files "langue1.lex"
// and "langue2.lex" beside the program, by a section name and a number. One
// value holds the text in every language, separated by "\" (1 French,
// 2 German, 3 English); the setting Langue picks the piece. Nothing is cached:
// a change to a file shows at the next lookup.

// The text of the current language, with "@" made a line feed. A missing text
// gives "."; when "langue1.lex" itself is missing the program stops with
// "Fichier Absent !".
QString Texte_Langue(const QString& section, int numero);

// The same text with its first "#" replaced by the argument.
QString Texte_Langue_Param(const QString& section, int numero, const QString& argument);

// The language file that holds a section: "langue1.lex" for names beginning
// below "I" (A to H, digits, blanks, the empty name), else "langue2.lex".
QString Fichier_Langue(const QString& section);

// Puts the program's language into force beyond its own texts: Qt's standard
// buttons and dialogs speak it, and dates and numbers follow the regional
// settings (Parametres_Regionaux). Run at start-up once the settings are
// read, and again whenever Langue changes.
void Appliquer_Langue();
