/*
 * Builds the query of the current set and opens Rs_Selection on it for either card form, closing
 * Rs_Predefinie on the way. The typed card is then put on its current card.
 */
#include "cards/ensemble_fiches.h"

#include "baskets/paniers.h"
#include "core/barres.h"
#include "core/erreur.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "search/recherche.h"
#include "views/selection.h"

bool Remplissage_En_Cours = false;

namespace {

void Ouvrir_Selection(bool predefinie) {
    // Lives to the end of the function, so field handlers stay quiet even if opening the set
    // throws.
    Remplissage_Fiche remplissage;
    const QString requete = Requete_Selection_Fiches(predefinie);
    Sans_Erreur([] { Rs_Predefinie.close(); });
    Ouvrir_Ensemble(Rs_Selection, requete);
    if (!predefinie) {
        // The double view needs a card after the current one: on card 5 of 5 it steps back to 4. A
        // set of one card has no such partner, and both numbers become 1.
        if (Fiche_Double && Fiche_Courante >= Nb_Selection) {
            Fiche_Courante = Nb_Selection - 1;
            if (Fiche_Courante > 0) {
                --Fiche_Cible;
            } else {
                Fiche_Cible = 1;
                Fiche_Courante = 1;
            }
        }
        Sans_Erreur([] { Positionner_Fiche_Courante(); });
    }
    Sans_Erreur([] { Titre_Fenetre(); });
}

}  // namespace

QString Requete_Selection_Fiches(bool predefinie) {
    if (!predefinie || Mode_Selection < 2) {
        return Requete_Ensemble(false);
    }
    const QString t = platform::db::quoteIdentifier(Catalogue_Courant);
    const QString condition =
        Mode_Selection == 2 ? Critere_Recherche : Critere_Panier(Catalogue_Courant, Panier_Courant);
    const QString ordre =
        Tri_Courant.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + Tri_Courant;
    // The brackets around the condition keep an "or" inside it from getting round the protection
    // test.
    return QStringLiteral("select * from %1 where (%2) and (%1.stock$Protection <> 3)")
               .arg(t, condition) +
           ordre;
}

void Ouvrir_Selection_Predef() { Ouvrir_Selection(true); }

void Ouvrir_Selection_Type() { Ouvrir_Selection(false); }
