// Deleting the grid's selected rows, each confirmed in ValidationS.

#include <QSet>
#include <algorithm>

#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/session.h"
#include "documents/supprimer_fiches.h"
#include "documents/validation_s.h"
#include "documents/validation_suppression.h"
#include "platform/forms/dialogs.h"
#include "search/recherche.h"
#include "views/liste.h"
#include "views/vgrille.h"
#include "views/vue.h"

void Supprimer_Lignes() {
    auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
    if (grille == nullptr) return;
    Confirmation_Suppression.Reponse_Tous = false;
    Confirmation_Suppression.Reponse_Annuler = false;
    const std::vector<int> lignes = grille->Lignes_Selectionnees();
    const int colonne_ref = grille->Data1->Ensemble().fieldIndex(QStringLiteral("stock$Refunique"));
    std::vector<qint64> references;
    QSet<qint64> avec_sources;
    std::vector<int> retenues;
    // From the last row selected to the first; every answer is asked before
    // any card goes, so a row's number counts the rows above it already
    // confirmed as gone.
    for (auto n = lignes.size(); n > 0 && !Confirmation_Suppression.Reponse_Annuler; --n) {
        const int ligne = lignes[n - 1];
        const auto dessus =
            std::count_if(retenues.begin(), retenues.end(), [ligne](int r) { return r < ligne; });
        const int numero = ligne - static_cast<int>(dessus) + 1;
        grille->Fixer_Cellule(ligne, std::max(grille->Colonne_Courante(), 0));
        Fiche_Cible = numero;
        Fiche_Courante = numero;
        Confirmation_Suppression.Question = Texte_Langue_Param(
            QStringLiteral("BASE"), 6, QLatin1Char(' ') + QString::number(numero));
        if (!Confirmation_Suppression.Reponse_Tous) {
            ValidationS dialogue(grille);
            platform::forms::showModal(&dialogue);
        }
        if (Confirmation_Suppression.Reponse_Annuler || !Confirmation_Suppression.Reponse_Oui) {
            continue;
        }
        const qint64 reference = grille->Data1->Valeur(ligne, colonne_ref).toLong();
        references.push_back(reference);
        if (Confirmation_Suppression.Supprimer_Documents) avec_sources.insert(reference);
        retenues.push_back(ligne);
    }
    if (references.empty()) return;
    // The rows go first, the files only once their rows are gone; the cards
    // leave the baskets and the rest is numbered again.
    Supprimer_Fiches_References(references, avec_sources);
    if (Nb_Fiches == 0) {
        Etat_Catalogue = 1;
        Maj_Menus();
    }
    if (auto* reste = dynamic_cast<VGrille*>(Forme_Vue(3))) reste->DBGrid1->setFocus();
}
