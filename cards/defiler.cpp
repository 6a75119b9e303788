#include "cards/defiler.h"

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fiche_type.h"
#include "core/erreur.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/vue.h"
#include "mainwindow/langue.h"
#include "platform/db/errors.h"
#include "platform/forms/dialogs.h"

namespace pf = platform::forms;

namespace {

void Debut_Ensemble() {
    pf::messageBox(Texte_Langue(QStringLiteral("FICHETYP"), 3) + QLatin1Char(' ') + Mots_Ensemble(),
                   pf::Buttons::Ok, pf::Icon::Information);
}

}  // namespace

QString Mots_Ensemble() {
    return Mode_Selection >= 0 && Mode_Selection <= 2
               ? Texte_Langue(QStringLiteral("FICHETYP"), 5 + Mode_Selection)
               : QString();
}

namespace {

// Moves Rs_Selection and Fiche_Courante by the code, the last card allowed to
// be current being `dernier`; at a limit the start or end message instead,
// and false.
bool Deplacer(int code, int dernier) {
    if (code < 0 || code > 5) return false;
    if (code <= 2 && Fiche_Courante == 1) {
        Debut_Ensemble();
        return false;
    }
    if (code >= 3 && Fiche_Courante >= dernier) {
        Proposer_Toutes_Fiches(Mots_Ensemble());
        return false;
    }
    switch (code) {
        case 0:
            Rs_Selection.moveFirst();
            Fiche_Courante = 1;
            break;
        case 1:
        case 2:
            Rs_Selection.movePrevious();
            --Fiche_Courante;
            if (code == 1 && Fiche_Courante > 1) {
                Rs_Selection.movePrevious();
                --Fiche_Courante;
            }
            break;
        case 3:
        case 4:
            Rs_Selection.moveNext();
            ++Fiche_Courante;
            if (code == 4 && Fiche_Courante < dernier) {
                Rs_Selection.moveNext();
                ++Fiche_Courante;
            }
            break;
        default:
            Rs_Selection.moveLast();
            Fiche_Courante = Nb_Selection;
            while (Fiche_Courante > dernier) {
                Rs_Selection.movePrevious();
                --Fiche_Courante;
            }
            break;
    }
    return true;
}

int Niveau_Courant() { return Rs_Selection.field(QStringLiteral("stock$Protection")).toInt(); }

}  // namespace

void Defiler_Fiche_Type(int code) {
    const int n = Nb_Selection;
    try {
        // The double view ends one card early, so that the last pair stays whole.
        if (!Deplacer(code, Fiche_Double ? n - 1 : n)) return;
        if (Fiche_Double && n > 1) {
            Afficher_Fiche_Type(1);
        }
        Niveau_Fiche_Courante = Niveau_Courant();
        Afficher_Fiche_Type(0);
        Fiche_Cible = Fiche_Courante;
    } catch (const platform::Error& e) {
        if (e.number() == platform::db::kRecordDeleted) {
            Rafraichir_Vue();
        } else {
            Message_Erreur(e);
        }
    }
}

void Defiler_Fiche_Predef(int code) {
    try {
        if (!Deplacer(code, Nb_Selection)) return;
        Niveau_Fiche_Courante = Niveau_Courant();
        Afficher_Fiche_Predef(Forme_Fiche_Predef());
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    Fiche_Cible = Fiche_Courante;
}

void Defiler_Fiche_Mixte(int code) {
    // Until the thumbnail strip pages, the mixed card moves like the plain one.
    Defiler_Fiche_Predef(code);
}
