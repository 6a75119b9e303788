/*
 * Writes the session's counts, names and view into the main window. Afficher_Barres goes through
 * Titre_Fenetre, which can also be called alone to refresh the texts; both return at once when
 * there is no main window. The one state kept here is the flag for the toolbar stretch.
 */
#include "core/barres.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include "core/edition.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"

namespace {

bool separateurs_places = false;

void ecrire(Fenetre_Principale* f, const char* panneau, const QString& texte) {
    if (QLabel* p = f->Panneau(QString::fromLatin1(panneau))) {
        p->setText(texte);
    }
}

}  // namespace

void Titre_Fenetre() {
    Fenetre_Principale* f = Principale();
    if (!f) {
        return;
    }
    ecrire(f, "catalogue", QStringLiteral("  ") + Catalogue_Courant + QStringLiteral("  "));
    ecrire(f, "ensemble", QStringLiteral("  %1 / %2  ").arg(Nb_Selection).arg(Nb_Fiches));
    if (Edition_Courante() == Edition::Principale) {
        // Modes 0 to 2 use texts 14 to 16 as they are. Modes 3 to 5 insert PANIERS text 40 to 42
        // into text 17, so mode 4 inserts text 41. Another mode leaves the panel unchanged.
        if (Mode_Selection >= 0 && Mode_Selection <= 2) {
            ecrire(f, "set", Texte_Langue(QStringLiteral("MENU_AFFICHAGE"), 14 + Mode_Selection));
        } else if (Mode_Selection >= 3 && Mode_Selection <= 5) {
            ecrire(
                f, "set",
                Texte_Langue_Param(QStringLiteral("MENU_AFFICHAGE"), 17,
                                   Texte_Langue(QStringLiteral("PANIERS"), 37 + Mode_Selection)));
        }
    }
    // The toolbar's view buttons are worded in view-index order.
    if (const int mot = Index_Vue_Courante() + 1) {
        // View index 0 takes text 1; an index of -1 gives 0 and keeps the old caption.
        f->Fenetre()->setWindowTitle(QStringLiteral("ORVANTEL [") +
                                     Texte_Langue(QStringLiteral("TOOLBAR"), mot) +
                                     QLatin1Char(']'));
    }
}

void Afficher_Barres() {
    Fenetre_Principale* f = Principale();
    if (!f) {
        return;
    }
    // The flag is set only when editing is allowed, so a run that starts without it still gets the
    // stretch later.
    if (!separateurs_places && Modification_Autorisee) {
        separateurs_places = true;
        // Separators are too narrow in this toolbar to push the acquisition
        // sources to its right edge; a stretch before them does it.
        f->Pousser_Sources_A_Droite();
    }
    Titre_Fenetre();
    f->Barre_Outils()->setVisible(true);
    f->Barre_Etat()->setVisible(true);
}

bool Separateurs_Places() { return separateurs_places; }
// Clears the flag only; the toolbar itself is not touched.
void Reinitialiser_Barres() { separateurs_places = false; }
