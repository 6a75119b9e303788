#pragma once

// The user's regional settings: how dates and numbers are shown, typed and
// checked. Every form, check and query builder that turns a date or a number
// into text, or text into one, takes its locale from here, never from a
// hard-coded form.

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The system locale; where the system has none (C or POSIX), the locale of
// the program's language (the global Langue: 1 French, 2 German, 3 English).
QLocale Parametres_Regionaux();

// The same rule for a given system locale (what the first form reads).
QLocale Parametres_Regionaux(const QLocale& systeme);

// The locale that goes with a program language.
QLocale Locale_De_Langue(int langue);

// A date as the regional short date writes it, but always with a four-digit
// year, so that the text reads back (Lire_Date) as the same day; a time of
// day other than midnight follows it as "h:mm:ss", and a time alone on
// 30/12/1899 is shown without date.
QString Texte_Date(const QDateTime& moment, const QLocale& regional);
QString Texte_Date(const QDateTime& moment);

// A date (and time of day) as the user types it under the regional settings:
// day, month and year in the settings' order, separated by "/", "-" or ".",
// the year of two or four digits (00 to 29 this century), no year meaning
// this year; or a year first; or the month written out; an optional time
// "h:mm[:ss]" with AM/PM. A time alone falls on 30/12/1899.
std::optional<QDateTime> Lire_Date(const QString& texte, const QLocale& regional);
// A number as the user types it: in the regional notation, digit groups
// included (a blank standing for the settings' blank separator), or with a
// point; infinities and "nan" are no numbers.
std::optional<double> Lire_Nombre(const QString& texte, const QLocale& regional);

// Tests stand a system locale of their choice in for the system's (nullptr
// gives the system's back).
void Remplacer_Locale_Systeme(const QLocale* locale);
