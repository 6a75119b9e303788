#pragma once

// The rights of this workstation, kept in "Administrateur.cfg" in the program
// folder: one record of 178 bytes, integers little-endian, nothing before or
// after it. The session holds one copy (Droits_Poste), loaded at start-up and
// kept current by every write; readers never read the file again.

#include <QByteArray>
#include <QString>

struct Droits_Poste_Type {
    bool Creation_Catalogues = false;
    bool Modification_Structure = false;
    bool Suppression_Catalogues = false;
    bool Ajout_Fiches = false;
    bool Modification_Fiches = false;
    bool Suppression_Fiches = false;
    // Stored inverted: true when the display is NOT restricted.
    bool Affichage_Non_Restreint = false;
    QString Nom_Administrateur;  // at most 80 characters, trailing blanks dropped
    QString Mot_De_Passe;        // stored form of the password, never the password in clear
    bool Initialise = false;
    bool Administrateur_Defini = false;

    bool operator==(const Droits_Poste_Type&) const = default;
};

extern Droits_Poste_Type Droits_Poste;

inline constexpr int Taille_Droits_Poste = 178;

// "Administrateur.cfg" in the program folder.
QString Fichier_Droits_Poste();

// The record a workstation gets when its file holds none: initialised, every
// right granted, no administrator.
Droits_Poste_Type Droits_Par_Defaut();

// The 178 bytes of a record, and a record from bytes (missing bytes read as
// zero, bytes beyond 178 are ignored).
QByteArray Octets_Droits_Poste(const Droits_Poste_Type& droits);
Droits_Poste_Type Droits_Depuis_Octets(const QByteArray& octets);

// Start-up: reads the record from the file (created when missing); when it is
// not initialised, the defaults are written back. Returns false when the file
// could not be read or written; Droits_Poste then holds the defaults, so the
// session can still run.
bool Charger_Droits_Poste();

// Writes the whole in-memory record at offset 0 of the file; false on failure.
bool Ecrire_Droits_Poste();
