// Commands of the Edition, Affichage and Recherche menus that hand the work
// to another part of the program.

#include <QMdiSubWindow>

#include "core/session.h"
#include "core/settings.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/dialogs.h"
#include "search/formes_recherche.h"
#include "views/scenario.h"
#include "views/vue.h"
#include "views/vues_ensemble.h"

void Orvantel::Au_Premier_Plan() {
    raise();
    activateWindow();
}

void Orvantel::ME_NOUVELF_OPTION_Click(int index) {
    Mode_Acquisition = index;
    Operation_Document = 0;
    Acquisition_Auto = false;
    Meme_Fiche = false;
    if (index != 5) {
        Copie_Fiche_Courante = false;
    }
    if (index == 0) {
        Selection_Fichiers choix(this);
        platform::forms::showModal(&choix);
        if (Nb_Fichiers_Selection == -1) {
            return;
        }
    }
    if (Meme_Fiche) {
        // The first file makes the card, the others are added to it.
        Acquerir_Selection();
        if (!Fichiers_Selection.isEmpty()) {
            Fichiers_Selection[0].clear();
        }
        Acquerir_Image(2);
        Meme_Fiche = false;
    } else {
        Acquerir_Selection();
    }
    QMdiSubWindow* active = Zone_Mdi->activeSubWindow();
    if (active && dynamic_cast<VGrille*>(active->widget())) {
        // The list is built again with the new cards.
        if (Vue_Chargee[3]) {
            Charger_Vue(2);
        }
        Type_Vue = 3;
        Charger_Vue(1);
    }
}

void Orvantel::MR_OPTION_Click(int index) {
    switch (index) {
        case 0:
        case 2: {
            Recherche_Simple = index == 0;
            RechercheMultiCriteres recherche(this);
            platform::forms::showModal(&recherche);
            break;
        }
        case 1: {
            RechercheCiblesSucessives recherche(this);
            platform::forms::showModal(&recherche);
            break;
        }
        default:
            return;
    }
    Au_Premier_Plan();
}

void Orvantel::MA_SCENARIO_Click() {
    Scenario scenario(this);
    platform::forms::showModal(&scenario);
    Au_Premier_Plan();
}
