#include "views/paniers_vue.h"

#include <QTimer>

#include "baskets/plan_paniers.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "platform/profile/profile.h"

namespace forms = platform::forms;

void Ouvrir_Paniers_Vue(QTimer& minuteur) {
    PaniersVisibles =
        Lire_Ini(QStringLiteral("PANIERS"), QStringLiteral("PaniersVisibles"), QStringLiteral("0"))
            .toInt();
    if (Orvantel* principale = Fenetre_Orvantel()) {
        principale->MF_paniers->setChecked(PaniersVisibles != 0);
    }
    if (PaniersVisibles != 0) {
        minuteur.start();
    }
}

void Montrer_Paniers_Vue(QTimer& minuteur) {
    minuteur.stop();
    if (QWidget* paniers = Fenetre_Paniers()) {
        paniers->show();
        paniers->setVisible(true);
    }
}

void Fermer_Paniers_Vue() {
    Orvantel* principale = Fenetre_Orvantel();
    if (principale) {
        principale->MF_fenetre->menuAction()->setVisible(false);
    }
    QWidget* paniers = Fenetre_Paniers();
    if (principale && principale->MF_paniers->isChecked()) {
        if (paniers) {
            Leftpaniers = forms::pixelsToTwips(paniers->x());
            Toppaniers = forms::pixelsToTwips(paniers->y());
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
        principale->MF_paniers->setChecked(false);
    }
    forms::doEvents();
}
