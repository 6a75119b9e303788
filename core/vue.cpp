/*
 * Clears the loaded flags of the view forms, and strips the main window of its bars when that
 * window exists.
 */
#include "core/vue.h"

#include <QStatusBar>

#include "core/session.h"
#include "mainwindow/orvantel.h"

void Charger_Vue(int mode) {
    if (mode == 1) {
        return;
    }
    Vue_Chargee.fill(false);
}

void Masquer_Barres() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) {
        return;
    }
    f->Toolsbar->setVisible(false);
    f->setWindowTitle(QStringLiteral("ORVANTEL"));
    f->StatusBarre->setVisible(false);
}
