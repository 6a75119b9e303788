/*
 * Keeps the workstation's rights in the global Droits_Poste and mirrors them in a fixed-length
 * binary file. Charger_Droits_Poste runs first: it reads the record, or falls back on the
 * defaults, and notes whether an existing file was unreadable, which blocks later writes.
 * Octets_Droits_Poste and Droits_Depuis_Octets convert between the structure and its bytes.
 * Enregistrer_Droits_Poste passes new rights through both before writing, and puts the old ones
 * back if the write fails.
 */
#include "rights/droits_poste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <iterator>

#include "core/langue.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/codepage.h"

Droits_Poste_Type Droits_Poste;

namespace {

// Layout in bytes: seven two-byte rights at 0 to 13, the name at 14 to 93, the password at 94 to
// 173, then two more booleans at 174 and 176. Moving one offset makes existing files unreadable.
constexpr int kLongueurTexte = 80;
constexpr int kPositionNom = 14;
constexpr int kPositionMotDePasse = 94;
constexpr int kPositionInitialise = 174;
constexpr int kPositionAdministrateur = 176;

void ecrireBooleen(QByteArray& octets, int position, bool valeur) {
    // True is stored as -1, both bytes 0xFF, in little-endian order on every machine.
    qToLittleEndian<qint16>(valeur ? -1 : 0, octets.data() + position);
}

bool lireBooleen(const QByteArray& octets, int position) {
    // Any non-zero value counts as true, not only the -1 written above.
    return qFromLittleEndian<qint16>(octets.constData() + position) != 0;
}

void ecrireTexte(QByteArray& octets, int position, const QString& texte) {
    QByteArray code = platform::codepage::toWindows1252(texte.left(kLongueurTexte));
    // Padded or cut to exactly 80 bytes, so the replace below never shifts the fields after it:
    // "ABC" is followed by 77 blanks.
    code = code.leftJustified(kLongueurTexte, ' ', true);
    octets.replace(position, kLongueurTexte, code);
}

// Trailing blanks (and the NULs of a short file) are not part of the text.
QString lireTexte(const QByteArray& octets, int position) {
    QByteArray code = octets.mid(position, kLongueurTexte);
    while (!code.isEmpty() && (code.back() == ' ' || code.back() == '\0')) {
        code.chop(1);
    }
    return platform::codepage::fromWindows1252(code);
}

// The seven rights in the order of the record.
constexpr bool Droits_Poste_Type::*kDroits[] = {
    &Droits_Poste_Type::Creation_Catalogues,    &Droits_Poste_Type::Modification_Structure,
    &Droits_Poste_Type::Suppression_Catalogues, &Droits_Poste_Type::Ajout_Fiches,
    &Droits_Poste_Type::Modification_Fiches,    &Droits_Poste_Type::Suppression_Fiches,
    &Droits_Poste_Type::Affichage_Non_Restreint};

// When null, ouvrir falls back on QFile's own open.
Ouverture_Droits_Poste ouverture_fichier = nullptr;
// Set by a start-up that found the file but could not read it.
bool fichier_illisible = false;

bool ouvrir(QFile& fichier, QIODevice::OpenMode mode) {
    return ouverture_fichier ? ouverture_fichier(fichier, mode) : fichier.open(mode);
}

// The whole record at offset 0 of an open file.
bool ecrire(QFile& fichier, const Droits_Poste_Type& droits) {
    const QByteArray octets = Octets_Droits_Poste(droits);
    // The flush is part of the result, so a failure that shows only when the buffer is written out
    // is still reported.
    return fichier.seek(0) && fichier.write(octets) == octets.size() && fichier.flush();
}

}  // namespace

QString Fichier_Droits_Poste() {
    return platform::folders::join(platform::folders::programDir(),
                                   QStringLiteral("Administrateur.cfg"));
}

Droits_Poste_Type Droits_Par_Defaut() {
    Droits_Poste_Type droits;
    for (const auto droit : kDroits) {
        droits.*droit = true;
    }
    droits.Initialise = true;
    droits.Administrateur_Defini = false;
    return droits;
}

QByteArray Octets_Droits_Poste(const Droits_Poste_Type& droits) {
    QByteArray octets(Taille_Droits_Poste, '\0');
    for (int numero = 0; numero < std::ssize(kDroits); ++numero) {
        // Right number n sits at byte 2n, the seventh at 12. The order of kDroits is therefore
        // part of the file format.
        ecrireBooleen(octets, 2 * numero, droits.*kDroits[numero]);
    }
    ecrireTexte(octets, kPositionNom, droits.Nom_Administrateur);
    ecrireTexte(octets, kPositionMotDePasse, droits.Mot_De_Passe);
    ecrireBooleen(octets, kPositionInitialise, droits.Initialise);
    ecrireBooleen(octets, kPositionAdministrateur, droits.Administrateur_Defini);
    return octets;
}

Droits_Poste_Type Droits_Depuis_Octets(const QByteArray& lus) {
    QByteArray octets = lus.left(Taille_Droits_Poste);
    // A short or empty file is completed with zeros: its missing booleans read as false,
    // Initialise among them.
    octets.append(QByteArray(Taille_Droits_Poste - octets.size(), '\0'));
    Droits_Poste_Type droits;
    for (int numero = 0; numero < std::ssize(kDroits); ++numero) {
        droits.*kDroits[numero] = lireBooleen(octets, 2 * numero);
    }
    droits.Nom_Administrateur = lireTexte(octets, kPositionNom);
    droits.Mot_De_Passe = lireTexte(octets, kPositionMotDePasse);
    droits.Initialise = lireBooleen(octets, kPositionInitialise);
    droits.Administrateur_Defini = lireBooleen(octets, kPositionAdministrateur);
    return droits;
}

Lecture_Droits_Poste Charger_Droits_Poste() {
    Droits_Poste = Droits_Poste_Type{};
    fichier_illisible = false;
    const QString chemin = Fichier_Droits_Poste();
    QFile fichier(chemin);
    // ReadWrite creates the file when it does not exist, ready to receive the defaults.
    const bool ecriture = ouvrir(fichier, QIODevice::ReadWrite);
    // The last test also opens the file: a file that can only be read gets past this block open,
    // with ecriture false.
    if (!ecriture && QFileInfo::exists(chemin) && !ouvrir(fichier, QIODevice::ReadOnly)) {
        // Granting every right here would ignore the rights the file holds;
        // and writing the defaults over it would lose them for good.
        fichier_illisible = true;
        Droits_Poste = Droits_Poste_Type{};
        Droits_Poste.Initialise = true;
        platform::forms::messageBox(
            Texte_Langue_Param(QStringLiteral("ADMIN"), 20, QDir::toNativeSeparators(chemin)),
            platform::forms::Buttons::Ok, platform::forms::Icon::Exclamation);
        return Lecture_Droits_Poste::Illisible;
    }
    if (fichier.isOpen()) {
        Droits_Poste = Droits_Depuis_Octets(fichier.read(Taille_Droits_Poste));
        // A file just created is empty, so Initialise comes back false and the defaults follow.
        if (Droits_Poste.Initialise) return Lecture_Droits_Poste::Lu;
    }
    Droits_Poste = Droits_Par_Defaut();
    // Defauts means the defaults reached the disk; Non_Ecrits means they hold in memory only.
    return ecriture && ecrire(fichier, Droits_Poste) ? Lecture_Droits_Poste::Defauts
                                                     : Lecture_Droits_Poste::Non_Ecrits;
}

bool Ecrire_Droits_Poste() {
    // Stays in force until another Charger_Droits_Poste manages to read or create the file.
    if (fichier_illisible) return false;
    QFile fichier(Fichier_Droits_Poste());
    // ReadWrite does not truncate, so the old record stays in place until the new one is written
    // over it.
    if (!ouvrir(fichier, QIODevice::ReadWrite)) {
        return false;
    }
    return ecrire(fichier, Droits_Poste);
}

bool Enregistrer_Droits_Poste(const Droits_Poste_Type& droits) {
    // Ecrire_Droits_Poste writes the global, so the new rights must be put there first; this copy
    // restores it if the write fails.
    const Droits_Poste_Type ancien = Droits_Poste;
    // What a reader of the file gets back: texts cut to 80 characters,
    // trailing blanks dropped.
    Droits_Poste = Droits_Depuis_Octets(Octets_Droits_Poste(droits));
    // A defined administrator always has a stored password (an empty one
    // means the system could not hash it).
    const bool complet = !droits.Administrateur_Defini || !droits.Mot_De_Passe.isEmpty();
    // With an incomplete record the file is not even opened, and the failure is reported like a
    // failed write.
    if (complet && Ecrire_Droits_Poste()) return true;
    Droits_Poste = ancien;
    platform::forms::messageBox(
        Texte_Langue_Param(QStringLiteral("ADMIN"), 21,
                           QDir::toNativeSeparators(Fichier_Droits_Poste())),
        platform::forms::Buttons::Ok, platform::forms::Icon::Exclamation);
    return false;
}

void Remplacer_Ouverture_Droits_Poste(Ouverture_Droits_Poste ouverture) {
    // Null brings back the ordinary opening.
    ouverture_fichier = ouverture;
}
