#pragma once

#include <QString>

// The scrambling of the protection texts kept in the catalogue database
// (restriction strings, administrator names, deactivation codes). It hides
// them from a casual look at the file; it is no encryption, and passwords are
// never stored with it.

// The installation's key: seven lower-case letters, the same for every
// program that shares a catalogue database. Lire_Cle_Brouillage() takes it
// from the program INI ([ORVANTEL] CleBrouillage) when it is set there.
extern QString Cle_Brouillage;
inline const QString Cle_Brouillage_Defaut = QStringLiteral("vrezlam");
void Lire_Cle_Brouillage();

// Scrambles the text in place with the key; the same call turns it back.
// Each character is combined by exclusive or with the key character of its
// position (the key repeating), on the single-byte codes of the Windows
// Western code page. The text keeps its length, one character per code; the
// code 0, which a database text cannot hold, is written as the reserved
// character U+2400 (and a NUL read back counts as code 0 too). Characters
// outside the code page are left as they are.
void Brouiller(QString& texte, const QString& cle);

inline const QChar Caractere_Code_Nul = QChar(0x2400);
