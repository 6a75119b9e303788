#pragma once

// The rights of this workstation, kept in "Administrateur.cfg" in the program
// folder: one record of 178 bytes, integers little-endian, nothing before or
// after it. The session holds one copy (Droits_Poste), loaded at start-up and
// kept current by every write; readers never read the file again.

#include <QByteArray>
#include <QFile>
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

// How the start-up found the record.
enum class Lecture_Droits_Poste {
    Lu,          // an initialised record was read
    Defauts,     // none was there (missing, empty or not initialised): the defaults, written
    Non_Ecrits,  // the same, but the defaults could not be written: in memory only
    Illisible,   // the file is there but cannot be read: no right, no administrator
};

// Start-up: reads the record from the file, writing the defaults when it
// holds no initialised record (the file created when missing). A file that
// can only be read is read all the same. A file that exists but cannot be
// read at all leaves the session without any of the seven rights (display
// restricted) and without administrator, is reported once, and nothing of
// this session writes over it.
Lecture_Droits_Poste Charger_Droits_Poste();

// Writes the whole in-memory record at offset 0 of the file; false on failure
// (and always after a start-up that could not read the file).
bool Ecrire_Droits_Poste();

// Writes a changed record; on success it becomes the session's record (as a
// reader of the file would see it), on failure the error is reported with
// the file's name and the session's record stays as it was.
bool Enregistrer_Droits_Poste(const Droits_Poste_Type& droits);

// How the record's file is opened (tests make a file that opens for reading
// only, or not at all); nullptr restores QFile::open.
using Ouverture_Droits_Poste = bool (*)(QFile& fichier, QIODevice::OpenMode mode);
void Remplacer_Ouverture_Droits_Poste(Ouverture_Droits_Poste ouverture);
