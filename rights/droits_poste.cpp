#include "rights/droits_poste.h"

#include <QFile>
#include <QtEndian>

#include "platform/folders/folders.h"
#include "platform/profile/codepage.h"

Droits_Poste_Type Droits_Poste;

namespace {

constexpr int kLongueurTexte = 80;
constexpr int kNombreDroits = 7;
constexpr int kPositionNom = 14;
constexpr int kPositionMotDePasse = 94;
constexpr int kPositionInitialise = 174;
constexpr int kPositionAdministrateur = 176;

void ecrireBooleen(QByteArray& octets, int position, bool valeur) {
    qToLittleEndian<qint16>(valeur ? -1 : 0, octets.data() + position);
}

bool lireBooleen(const QByteArray& octets, int position) {
    return qFromLittleEndian<qint16>(octets.constData() + position) != 0;
}

void ecrireTexte(QByteArray& octets, int position, const QString& texte) {
    QByteArray code = platform::codepage::toWindows1252(texte.left(kLongueurTexte));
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

bool* droit(Droits_Poste_Type& droits, int numero) {
    bool* const tous[kNombreDroits] = {
        &droits.Creation_Catalogues,    &droits.Modification_Structure,
        &droits.Suppression_Catalogues, &droits.Ajout_Fiches,
        &droits.Modification_Fiches,    &droits.Suppression_Fiches,
        &droits.Affichage_Non_Restreint};
    return tous[numero];
}

}  // namespace

QString Fichier_Droits_Poste() {
    return platform::folders::join(platform::folders::programDir(),
                                   QStringLiteral("Administrateur.cfg"));
}

Droits_Poste_Type Droits_Par_Defaut() {
    Droits_Poste_Type droits;
    for (int numero = 0; numero < kNombreDroits; ++numero) {
        *droit(droits, numero) = true;
    }
    droits.Initialise = true;
    droits.Administrateur_Defini = false;
    return droits;
}

QByteArray Octets_Droits_Poste(const Droits_Poste_Type& droits) {
    QByteArray octets(Taille_Droits_Poste, '\0');
    Droits_Poste_Type copie = droits;
    for (int numero = 0; numero < kNombreDroits; ++numero) {
        ecrireBooleen(octets, 2 * numero, *droit(copie, numero));
    }
    ecrireTexte(octets, kPositionNom, droits.Nom_Administrateur);
    ecrireTexte(octets, kPositionMotDePasse, droits.Mot_De_Passe);
    ecrireBooleen(octets, kPositionInitialise, droits.Initialise);
    ecrireBooleen(octets, kPositionAdministrateur, droits.Administrateur_Defini);
    return octets;
}

Droits_Poste_Type Droits_Depuis_Octets(const QByteArray& lus) {
    QByteArray octets = lus.left(Taille_Droits_Poste);
    octets.append(QByteArray(Taille_Droits_Poste - octets.size(), '\0'));
    Droits_Poste_Type droits;
    for (int numero = 0; numero < kNombreDroits; ++numero) {
        *droit(droits, numero) = lireBooleen(octets, 2 * numero);
    }
    droits.Nom_Administrateur = lireTexte(octets, kPositionNom);
    droits.Mot_De_Passe = lireTexte(octets, kPositionMotDePasse);
    droits.Initialise = lireBooleen(octets, kPositionInitialise);
    droits.Administrateur_Defini = lireBooleen(octets, kPositionAdministrateur);
    return droits;
}

bool Charger_Droits_Poste() {
    Droits_Poste = Droits_Poste_Type{};
    QFile fichier(Fichier_Droits_Poste());
    if (!fichier.open(QIODevice::ReadWrite)) {
        Droits_Poste = Droits_Par_Defaut();
        return false;
    }
    Droits_Poste = Droits_Depuis_Octets(fichier.read(Taille_Droits_Poste));
    if (Droits_Poste.Initialise) {
        return true;
    }
    Droits_Poste = Droits_Par_Defaut();
    const QByteArray octets = Octets_Droits_Poste(Droits_Poste);
    return fichier.seek(0) && fichier.write(octets) == octets.size() && fichier.flush();
}

bool Ecrire_Droits_Poste() {
    QFile fichier(Fichier_Droits_Poste());
    if (!fichier.open(QIODevice::ReadWrite)) {
        return false;
    }
    const QByteArray octets = Octets_Droits_Poste(Droits_Poste);
    return fichier.seek(0) && fichier.write(octets) == octets.size() && fichier.flush();
}
