/*
 * Stores the chosen set, drops the target card and updates the mode buttons before the hourglass
 * goes on, so the toolbar already shows the choice when the view refreshes.
 */
#include "mainwindow/ensemble.h"

#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/vue.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"

void MA_MODE_Click(int index) {
    if (Mode_Selection == index && index != 1) {
        return;
    }
    Mode_Selection = index;
    Fiche_Cible = -1;
    Maj_Boutons_Mode();
    platform::forms::doEvents();
    Orvantel* f = Fenetre_Orvantel();
    if (f) {
        Sablier_On(f);
    }
    Rafraichir_Vue();
    if (f) {
        Sablier_Off(f);
    }
}
