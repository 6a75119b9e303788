/*
 * Decides whether a typed name can become a new catalogue or value list. Both checks trim the
 * caller's string in place, then test characters, length and finally the existing names, so the
 * first failure alone is reported. Each refusal goes through one helper that beeps, shows a
 * numbered CREACATA text and gives false, while the trimmed name stays in the caller's string.
 */
#include "core/noms.h"

#include <QLineEdit>

#include "core/langue.h"
#include "core/structure.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/codepage.h"

namespace forms = platform::forms;

namespace {

const QString kCreaCata = QStringLiteral("CREACATA");
constexpr int kLongueurMaxListe = 44;

// Returns false in every case, so that a check can end with "return Refuser(n)". A null argument
// selects the text without a parameter.
bool Refuser(int numero, const QString& argument = {}) {
    forms::beep();
    forms::messageBox(argument.isNull() ? Texte_Langue(kCreaCata, numero)
                                        : Texte_Langue_Param(kCreaCata, numero, argument),
                      forms::Buttons::Ok, forms::Icon::Exclamation);
    return false;
}

// Spaces only, as the name boxes are trimmed; other blanks are refused or kept.
QString Sans_Espaces(const QString& nom) {
    qsizetype debut = 0;
    qsizetype fin = nom.size();
    while (debut < fin && nom[debut] == QLatin1Char(' ')) {
        ++debut;
    }
    while (fin > debut && nom[fin - 1] == QLatin1Char(' ')) {
        --fin;
    }
    return nom.mid(debut, fin - debut);
}

bool Contient_Caractere_Refuse(const QString& nom) {
    for (const QChar c : nom) {
        if (Caractere_Nom_Refuse(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool Caractere_Nom_Refuse(QChar c) {
    const int code = platform::codepage::windows1252Code(c);
    if (code < 0) {
        return true;  // becomes "?" in the code page
    }
    // Accented small letters mostly pass and capitals do not: "é" is 233 and is accepted, "É" is
    // 201 and falls in 123 to 223. Space (32), "$" (36) and "_" (95) lie between the refused
    // ranges.
    return (code >= 33 && code <= 35) || (code >= 39 && code <= 47) || (code >= 58 && code <= 63) ||
           (code >= 91 && code <= 94) || (code >= 123 && code <= 223) || code == 230 ||
           code == 248 || code >= 254;
}

bool NomCataOk(QString& nom) {
    nom = Sans_Espaces(nom);
    if (nom.isEmpty() || Contient_Caractere_Refuse(nom)) {
        return Refuser(18);
    }
    if (nom.size() > Longueur_Max_Catalogue) {
        return Refuser(6);
    }
    if (Nom_Catalogue_Reserve(nom) || !Nom_Table_Libre(nom)) {
        return Refuser(9, nom);
    }
    return true;
}

bool NomListeValOk(QString& nom, QLineEdit* boite_nom) {
    nom = Sans_Espaces(nom);
    if (nom.isEmpty() || Contient_Caractere_Refuse(nom)) {
        return Refuser(19);
    }
    if (nom.size() > kLongueurMaxListe) {
        Refuser(11);
        if (boite_nom != nullptr) {
            boite_nom->setText(boite_nom->text().left(kLongueurMaxListe));
        }
        return false;
    }
    // The prefix must be part of the test: "Pays" clashes with a table "liste$Pays", not with a
    // table "Pays".
    if (!Nom_Table_Libre(QStringLiteral("liste$") + nom)) {
        return Refuser(10, nom);
    }
    return true;
}
