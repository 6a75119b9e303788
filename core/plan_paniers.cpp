/*
 * Holds a weak pointer to the registered basket window and switches its stay-on-top flag. Both
 * public switches share one helper, which does nothing unless the window and the main window
 * exist, MF_paniers is checked and the permission is true.
 */
#include "core/plan_paniers.h"

#include <QPointer>
#include <QWidget>

#include "core/fenetre_principale.h"

bool Paniers_Premier_Plan_Permis = false;

namespace {

QPointer<QWidget> fenetre_paniers;

void premier_plan(bool dessus) {
    Fenetre_Principale* principale = Principale();
    if (!fenetre_paniers || !principale ||
        !principale->Item(Item_Principal::MF_paniers)->isChecked() ||
        !Paniers_Premier_Plan_Permis) {
        return;
    }
    const QRect place = fenetre_paniers->geometry();
    // Read before the flag changes, so that a hidden window stays hidden.
    const bool visible = fenetre_paniers->isVisible();
    fenetre_paniers->setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    // Changing the flag hides the window; it comes back where it was.
    fenetre_paniers->setGeometry(place);
    if (visible) {
        fenetre_paniers->show();
    }
}

}  // namespace

void Enregistrer_Fenetre_Paniers(QWidget* fenetre) { fenetre_paniers = fenetre; }

QWidget* Fenetre_Paniers() { return fenetre_paniers; }

void Paniers_Arriere_Plan() { premier_plan(false); }

void Paniers_Au_Premier_Plan() { premier_plan(true); }
