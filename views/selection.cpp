/*
 * Turns the current selection mode into a database request, then opens, counts or hands over the
 * matching set. Source_Ensemble writes the table and condition that the other requests share, so
 * the rows opened and the rows counted follow the same rule. Requete_Selection keeps the latest
 * request, and Fixer_Compte files the count under its mode, where Selection_Vide reads it back for
 * modes 0 to 2.
 */
#include "views/selection.h"

#include "baskets/paniers.h"
#include "core/barres.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "views/vue.h"
#include "views/vues_ensemble.h"

namespace db = platform::db;

namespace {

// The set's table and condition ("from [T] where ..."), without its sort.
QString Source_Ensemble(bool grille) {
    const QString t = db::quoteIdentifier(Catalogue_Courant);
    // Only the grid adds this condition. In mode 0 it opens the where clause; in the others it
    // follows with "and".
    const QString protection = QStringLiteral("(%1.stock$Protection <> 3)").arg(t);
    QString condition;
    switch (Mode_Selection) {
        case 0:
            return QStringLiteral("from ") + t +
                   (grille ? QStringLiteral(" where ") + protection : QString());
        case 1:
            condition = QStringLiteral(" where (%1.stock$mark = true)").arg(t);
            break;
        case 2:
            // The parentheses matter for the grid: in "a or b and p" the protection test would
            // bind to b alone.
            condition = QStringLiteral(" where ( ") + Critere_Recherche + QStringLiteral(" )") +
                        (grille ? QString() : QStringLiteral(" "));
            break;
        default: {
            const QString panier = Critere_Panier(Catalogue_Courant, Panier_Courant);
            condition = grille ? QStringLiteral(" where ( ") + panier + QStringLiteral(" )")
                               : QStringLiteral(" where") + panier;
            break;
        }
    }
    return QStringLiteral("from ") + t + condition +
           (grille ? QStringLiteral(" and ") + protection : QString());
}

// `n` as the count of the current set and Nb_Selection.
void Fixer_Compte(int n) {
    switch (Mode_Selection) {
        case 0:
            Nb_Fiches = n;
            break;
        case 1:
            Nb_Marquees = n;
            break;
        case 2:
            Nb_Recherchees = n;
            break;
        default:
            if (Mode_Selection >= 3 && Mode_Selection <= 5) {
                // Modes 3 to 5 map to baskets 1 to 3, so mode 4 fills Nb_Panier[2].
                Nb_Panier[Mode_Selection - 2] = n;
            }
            break;
    }
    Nb_Selection = n;
}

}  // namespace

QString Requete_Ensemble(bool grille) {
    const QString ordre =
        Tri_Courant.isEmpty() ? QString() : QStringLiteral(" order by ") + Tri_Courant;
    return QStringLiteral("select * ") + Source_Ensemble(grille) + ordre;
}

void Ouvrir_Ensemble(db::Recordset& rs, const QString& requete) {
    // Set before the opening, so it holds the new request even if that fails. Callers get no
    // exception: an error before Fixer_Compte leaves the counts at their former values.
    Requete_Selection = requete;
    try {
        rs.close();
        rs = Base_Courante.openRecordset(requete, db::RecordsetType::Dynaset);
        if (!rs.eof()) {
            // The count is read after reaching the last record, then the set returns to the first.
            // An empty set skips both moves.
            rs.moveLast();
        }
        const int n = rs.recordCount();
        Fixer_Compte(n);
        if (n > 0) {
            rs.moveFirst();
        }
    } catch (const platform::Error&) {
    }
}

void Compter_Selection() {
    // The full request is kept although only the count is run.
    Requete_Selection = Requete_Ensemble(false);
    const QString compte = QStringLiteral("select count(*) ") + Source_Ensemble(false);
    try {
        const std::vector<db::Value> n = Base_Courante.queryColumn(compte);
        Fixer_Compte(n.empty() ? 0 : static_cast<int>(n.front().toLong()));
    } catch (const platform::Error&) {
    }
}

void Ouvrir_Selection() { Ouvrir_Ensemble(Rs_Mosaique, Requete_Ensemble(false)); }

void Source_Grille() {
    Requete_Selection = Requete_Ensemble(true);
    // When view 3 is not a VGrille or does not exist, the request is still kept and the title
    // refreshed.
    if (auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3))) {
        grille->Changer_Source(Requete_Selection);
    }
    Titre_Fenetre();
}

bool Selection_Vide() {
    switch (Mode_Selection) {
        case 0:
            return Nb_Fiches == 0;
        case 1:
            return Nb_Marquees == 0;
        case 2:
            return Nb_Recherchees == 0;
        case 3:
        case 4:
        case 5:
            // Baskets are asked directly by table name, not through Nb_Panier: mode 4 gives the
            // catalogue's name followed by "_paniers2".
            return Panier_Vide(Catalogue_Courant + QStringLiteral("_paniers") +
                               QString::number(Mode_Selection - 2));
        default:
            return false;
    }
}
