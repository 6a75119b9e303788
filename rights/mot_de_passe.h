#pragma once

// The stored form of every administrator password (workstation, catalogue and
// system): a salted one-way hash made by the system's password-hashing
// function (yescrypt), written as the printable text "$y$…" that the function
// gives, at most 80 single-byte characters. Its prefix tells it apart from the
// older forms (the password in clear in the workstation record, scrambled in
// the catalogue database), which the callers still read and replace.

#include <QString>

// The stored form of a password: a fresh random salt at every call, the UTF-8
// bytes of the password hashed. Empty when the system cannot give a salt or
// a hash (no password can then match it).
QString Hacher_Mot_De_Passe(const QString& mot_de_passe);

// True when a stored value is in the hashed form (rather than an older one).
bool Est_Mot_De_Passe_Hache(const QString& stocke);

// True when the typed password matches a stored hashed form: the hash is
// made again with the stored setting and compared in constant time. A stored
// value the function cannot check (damaged, unknown method) matches nothing.
bool Verifier_Mot_De_Passe_Hache(const QString& tape, const QString& stocke);

// True when every character of a text has a code in the Windows Western code
// page, the single-byte form in which names, codes and the workstation record
// are kept; any other character would be stored altered.
bool Texte_Representable(const QString& texte);
