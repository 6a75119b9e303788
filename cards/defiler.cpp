/*
 * Carries out the navigation codes 0 to 5 for the typed, predefined and mixed cards. The first two
 * share Deplacer, which moves Rs_Selection and Fiche_Courante together before the card is shown.
 * The mixed card moves by pages through Rs_Predefinie, or by one card, and reloads the thumbnails
 * only when the page changes. At either end of the set a message replaces the move.
 */
#include "cards/defiler.h"

#include <algorithm>

#include "cards/bande_imagettes.h"
#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "cards/fiche_type.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "platform/db/errors.h"
#include "platform/forms/dialogs.h"
#include "views/ensemble.h"
#include "views/fichemos.h"
#include "views/vue.h"

namespace pf = platform::forms;

namespace {

void Debut_Ensemble() {
    pf::messageBox(Texte_Langue(QStringLiteral("FICHETYP"), 3) + QLatin1Char(' ') + Mots_Ensemble(),
                   pf::Buttons::Ok, pf::Icon::Information);
}

}  // namespace

QString Mots_Ensemble() {
    // Modes 0 to 2 take texts 5 to 7; another mode gives an empty string.
    return Mode_Selection >= 0 && Mode_Selection <= 2
               ? Texte_Langue(QStringLiteral("FICHETYP"), 5 + Mode_Selection)
               : QString();
}

namespace {

// Moves Rs_Selection and Fiche_Courante by the code, the last card allowed to
// be current being `dernier`; at a limit the start or end message instead,
// and false.
bool Deplacer(int code, int dernier) {
    // Codes 0 and 5 go to the first and last card, 2 and 3 move by one card, 1 and 4 by two.
    // Another code does nothing and shows no message.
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
            // The second step is taken only if a card remains: from card 2, code 1 stops at card
            // 1.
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
            // In the double view of 20 cards `dernier` is 19, so one step back from the last card
            // shows the pair 19 and 20.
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
    // Also reached after a reported error, so the target follows Fiche_Courante wherever it
    // stopped. A refused move has already returned.
    Fiche_Cible = Fiche_Courante;
}

namespace {

// Moves Rs_Predefinie and Premiere_Imagette by a page code; at a limit the
// start or end message instead, and false. The level in force becomes that
// of the page's first card, the one the refill makes current.
bool Deplacer_Page(int code) {
    const int p = Premiere_Imagette;
    const int s = std::max(1, Nb_Imagettes_Page);
    const int n = Nb_Selection;
    if ((code == 0 || code == 1) && p == 1) {
        Debut_Ensemble();
        return false;
    }
    // With 20 cards and 6 a page the last page starts at 15, so only a start above 14 is refused.
    // When the set fits on one page, n - s is 0 or less and the refusal is certain, which keeps n
    // - s + 1 above 1 in the cases below.
    if ((code == 4 || code == 5) && p > n - s) {
        Proposer_Toutes_Fiches(Mots_Ensemble());
        return false;
    }
    switch (code) {
        case 0:
            Rs_Predefinie.moveFirst();
            Premiere_Imagette = 1;
            break;
        case 1:
            // A page starting at 5 has fewer than 6 cards before it, so it goes back to card 1
            // rather than below it.
            if (p <= s) {
                Rs_Predefinie.moveFirst();
                Premiere_Imagette = 1;
            } else {
                Rs_Predefinie.move(-s);
                Premiere_Imagette = p - s;
            }
            break;
        case 4: {
            // Never past the last full page.
            const int suivante = std::min(p + s, n - s + 1);
            // From 13, with 20 cards and 6 a page, the next start is min(19, 15) = 15, a move of
            // 2.
            Rs_Predefinie.move(suivante - p);
            Premiere_Imagette = suivante;
            break;
        }
        default:
            Rs_Predefinie.moveLast();
            Rs_Predefinie.move(-(s - 1));
            Premiere_Imagette = n - s + 1;
            break;
    }
    // Read from the clone, because Rs_Selection does not reach this card until the refill.
    Niveau_Fiche_Courante = Rs_Predefinie.field(QStringLiteral("stock$Protection")).toInt();
    return true;
}

// Makes the card at position `cible` current on the page that holds it.
void Changer_Page(int cible) {
    // The order matters: Debut_Page_Imagettes reads the target and sets the page start and rank
    // that the fill uses.
    Fiche_Cible = cible;
    Debut_Page_Imagettes();
    Remplir_Bande_Imagettes();
}

}  // namespace

void Defiler_Fiche_Mixte(int code) {
    FichePredefinie* forme = Forme_Fiche_Predef();
    try {
        Sablier_On(forme);
        const int f = Fiche_Courante;
        const int p = Premiere_Imagette;
        const int s = Nb_Imagettes_Page;
        switch (code) {
            case 0:
            case 1:
            case 4:
            case 5:
                if (Deplacer_Page(code)) Remplir_Bande_Imagettes();
                break;
            case 2:
                if (f == 1) {
                    Debut_Ensemble();
                } else if (f - p - 1 >= 0) {
                    Aller_Imagette(f - p - 1);
                } else {
                    Changer_Page(f - 1);
                }
                break;
            case 3:
                if (f >= Nb_Selection) {
                    Proposer_Toutes_Fiches(Mots_Ensemble());
                } else if (f - p + 1 == s) {
                    Changer_Page(f + 1);
                } else {
                    Aller_Imagette(f - p + 1);
                }
                break;
            default:
                break;
        }
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
    // Placed after the catch, so that Sablier_Off also runs when an error has been reported.
    Sans_Erreur([forme] { Sablier_Off(forme); });
}
