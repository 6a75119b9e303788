/*
 * Carries the shown or hidden state of the basket window from one view to the next. The tick on
 * the main window's basket item holds it while a view is open; PaniersVisibles and its INI key
 * hold it between views. Opening reads the key, sets the tick and starts the caller's timer, whose
 * timeout shows the window; closing reads the tick back and writes the key.
 */
#include "views/paniers_vue.h"

#include <QTimer>

#include "baskets/fenetre_paniers.h"
#include "core/edition.h"
#include "core/fenetre_principale.h"
#include "core/plan_paniers.h"
#include "core/settings.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/profile/profile.h"

namespace forms = platform::forms;

void Ouvrir_Paniers_Vue(QTimer& minuteur) {
    // The viewer edition has no basket window; its Window menu stays shown
    // with the view all the same.
    if (Edition_Courante() != Edition::Principale) {
        if (Fenetre_Principale* principale = Principale()) {
            principale->Item(Item_Principal::MF_paniers)->setChecked(false);
        }
        return;
    }
    PaniersVisibles =
        Lire_Ini(QStringLiteral("PANIERS"), QStringLiteral("PaniersVisibles"), QStringLiteral("0"))
            .toInt();
    if (Fenetre_Principale* principale = Principale()) {
        principale->Item(Item_Principal::MF_paniers)->setChecked(PaniersVisibles != 0);
    }
    if (PaniersVisibles != 0) {
        minuteur.start();
    }
}

void Montrer_Paniers_Vue(QTimer& minuteur) {
    minuteur.stop();
    QWidget* paniers = Fenetre_Paniers();
    // A window already loaded is reused; loading may also give none, and then nothing is shown.
    if (!paniers) paniers = Charger_Paniers();
    if (paniers) {
        paniers->show();
        paniers->setVisible(true);
    }
}

void Fermer_Paniers_Vue() {
    Fenetre_Principale* principale = Principale();
    if (principale) {
        principale->Menu(Menu_Principal::MF_fenetre)->menuAction()->setVisible(false);
    }
    QWidget* paniers = Fenetre_Paniers();
    // The menu tick decides, not the window's own visibility; without a main window the state is
    // saved as 0.
    if (principale && principale->Item(Item_Principal::MF_paniers)->isChecked()) {
        if (paniers) {
            // The place is taken before the close below, while the window still stands there.
            Leftpaniers = Position_Paniers_Twips(paniers->x());
            Toppaniers = Position_Paniers_Twips(paniers->y());
        }
        PaniersVisibles = 1;
        forms::doEvents();
        if (paniers) {
            paniers->close();
        }
    } else {
        PaniersVisibles = 0;
    }
    platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("PANIERS"),
                             QStringLiteral("PaniersVisibles"), QString::number(PaniersVisibles));
    if (principale) {
        principale->Item(Item_Principal::MF_paniers)->setChecked(false);
    }
    forms::doEvents();
}
