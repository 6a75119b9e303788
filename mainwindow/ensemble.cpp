#include "mainwindow/ensemble.h"

#include "core/session.h"
#include "core/settings.h"
#include "core/vue.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "mainwindow/sablier.h"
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

void Nouveau_modele(int index) {
    static bool en_cours = false;
    Orvantel* f = Fenetre_Orvantel();
    if (en_cours || index < 0 || index > 5 ||
        (f && f->MA_TYPE[index] && f->MA_TYPE[index]->isChecked())) {
        return;
    }
    en_cours = true;
    Charger_Vue(2);
    switch (index) {
        case 0:
        case 3:
            Type_Vue = 2;
            Fiche_Mixte = index == 0;
            break;
        case 1:
        case 2:
            Type_Vue = 1;
            Fiche_Double = index == 2;
            break;
        default:
            Type_Vue = index - 1;
            break;
    }
    Charger_Vue(1);
    Maj_Boutons_Mode();
    en_cours = false;
}
