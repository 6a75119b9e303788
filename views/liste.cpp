/*
 * Carries column widths between Colonnes_Liste and the grid, and prepares the data of the grid
 * view. Init_Liste must have read the column table before Appliquer_Largeurs or Relever_Largeurs
 * has anything to carry. Columns are paired by caption, so the table and the grid may hold them in
 * different orders.
 */
#include "views/liste.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>

#include "cards/modele.h"
#include "cards/types.h"
#include "core/barres.h"
#include "core/demarrage.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/session.h"
#include "platform/error.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "views/erreur_vue.h"
#include "views/selection.h"

std::vector<Element_Modele> Colonnes_Liste;

namespace {

QTableView* vue_grille(QWidget* grille) {
    auto* vue = qobject_cast<QTableView*>(grille);
    if (!vue || !vue->model()) {
        throw platform::Error(6014, QStringLiteral("No grid"));
    }
    return vue;
}

// The comparison is exact, case included, and the first match wins.
int colonne_grille(QTableView* vue, const QString& libelle) {
    const auto* modele = vue->model();
    for (int c = 0; c < modele->columnCount(); ++c) {
        if (modele->headerData(c, Qt::Horizontal).toString() == libelle) {
            return c;
        }
    }
    throw platform::Error(6014, QStringLiteral("Column not found: ") + libelle);
}

}  // namespace

void Appliquer_Largeurs(QWidget* grille) {
    QTableView* vue = vue_grille(grille);
    // The last three entries are the pseudo columns, which are left out. The size becomes an int
    // before the subtraction, so a table of two entries gives -1 and no pass, not a huge unsigned
    // count.
    const int n = static_cast<int>(Colonnes_Liste.size()) - 3;
    for (int p = 0; p < n; ++p) {
        const Element_Modele& e = Colonnes_Liste[p];
        vue->setColumnWidth(colonne_grille(vue, e.Libelle),
                            platform::forms::twipsToPixels(e.Largeur));
    }
}

void Relever_Largeurs(QWidget* grille) {
    QTableView* vue = vue_grille(grille);
    const int n = static_cast<int>(Colonnes_Liste.size()) - 3;
    for (int p = 0; p < n; ++p) {
        Element_Modele& e = Colonnes_Liste[p];
        const int largeur =
            platform::forms::pixelsToTwips(vue->columnWidth(colonne_grille(vue, e.Libelle)));
        // Widths are kept in twips. A hidden column reports 0 and is stored as 100, so it can be
        // seen again.
        e.Largeur = std::max(largeur, 100);
    }
    // Saved only once every width is read: a missing caption throws before this line and nothing
    // is stored, though earlier entries have already changed in memory.
    Sauver_Colonnes(Modele_Liste, Colonnes_Liste);
}

// Table_Types is emptied first and rebuilt by Creer_Table_Types once the set is counted. On false
// the form has been asked to close, so the caller should not go on filling it.
bool Init_Liste(QWidget* forme) {
    try {
        Table_Types.clear();
        Etat_Document = 0;
        Maj_Menus();
        Sablier_On(forme);
        // The grid has read its own set (Source_Grille): the current set,
        // level 3 included, is only counted here.
        Compter_Selection();
        Titre_Fenetre();
        Creer_Table_Types();
        Lire_Colonnes(Modele_Liste, Colonnes_Liste, 0);
        platform::forms::doEvents();
        Sablier_Off(forme);
        return true;
    } catch (const std::exception& e) {
        Signaler_Erreur(e);
        Sablier_Off(forme);
        if (forme) {
            forme->close();
        }
        return false;
    }
}

// Lire_Logique accepts these same two words, so a cell's text can be typed back.
QString Texte_Logique(const platform::db::Value& valeur) {
    return !valeur.isNull() && valeur.toBool() ? Libelle_Oui : Libelle_Non;
}
