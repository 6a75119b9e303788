// Moving from card to card and changing the view: the toolbar's navigation
// and view buttons and the view items of the Affichage menu.

#include <QApplication>
#include <QComboBox>

#include "cards/defiler.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/controls.h"
#include "views/ensemble.h"
#include "views/fichemos.h"
#include "views/vue.h"

namespace {

// An open combo box of a card form closes before the card moves.
void fermer_liste_active(QWidget* forme) {
    QWidget* active = QApplication::focusWidget();
    if (forme && active && forme->isAncestorOf(active) && qobject_cast<QComboBox*>(active)) {
        active->setEnabled(false);
        active->hide();
    }
}

// Commits the field being edited on the model-based card before it moves:
// a field box through SauveText1, the document comment through
// Textlink_LostFocus. Any other control is left alone.
void valider_controle_actif(FichePredefinie* forme) {
    QWidget* active = QApplication::focusWidget();
    if (!forme || !active || !forme->isAncestorOf(active)) {
        return;
    }
    const int index = platform::forms::controlIndex(active);
    if (active == forme->Textlink) {
        forme->Textlink_LostFocus();
    } else if (index >= 0 && forme->text1[index] == active) {
        forme->SauveText1(index);
    }
    fermer_liste_active(forme);
}

void cacher(QWidget* forme, const char* nom, bool desactiver) {
    for (QWidget* w : forme->findChildren<QWidget*>(QLatin1String(nom))) {
        if (desactiver) w->setEnabled(false);
        w->hide();
    }
}

// The type and flag of a view index (0 mixed, 1 single typed, 2 double
// typed, 3 predefined, 4 list, 5 thumbnails); the other flag keeps its value.
void fixer_vue(int index) {
    switch (index) {
        case 0:
            Type_Vue = 2;
            Fiche_Mixte = true;
            break;
        case 1:
            Type_Vue = 1;
            Fiche_Double = false;
            break;
        case 2:
            Type_Vue = 1;
            Fiche_Double = true;
            break;
        case 3:
            Type_Vue = 2;
            Fiche_Mixte = false;
            break;
        case 4:
            Type_Vue = 3;
            break;
        case 5:
            Type_Vue = 4;
            break;
        default:
            break;
    }
}

}  // namespace

void Orvantel::Nouvelle_fiche(int code) {
    setEnabled(false);
    if (Etat_Catalogue == 2) {
        switch (Type_Vue) {
            case 1:
                if (auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1))) {
                    fiche->Valider_Champ_Actif();
                    fermer_liste_active(fiche);
                }
                platform::forms::doEvents();
                Defiler_Fiche_Type(code);
                break;
            case 2:
                if (FichePredefinie* forme = Forme_Fiche_Predef()) {
                    valider_controle_actif(forme);
                    platform::forms::doEvents();
                    cacher(forme, "Listelien", true);
                    cacher(forme, "Bouton", false);
                    cacher(forme, "Cal", false);
                }
                if (Fiche_Mixte) {
                    Defiler_Fiche_Mixte(code);
                } else {
                    Defiler_Fiche_Predef(code);
                }
                platform::forms::doEvents();
                break;
            case 4:
                Defiler_Mosaique(code);
                break;
            default:
                break;
        }
    }
    setEnabled(true);
}

namespace {

// The change of view: the menu item shows the hourglass meanwhile and loads
// the new form after pressing its button; a view asking loads it first. The
// current view, or a change while one is under way, changes nothing.
void Changer_Vue(int index, bool depuis_menu) {
    static bool sans_fenetre = false;
    Orvantel* f = Fenetre_Orvantel();
    bool& en_changement = f ? f->Vue_En_Changement : sans_fenetre;
    if (depuis_menu && f) {
        Sablier_On(f);
    }
    // The current view is the one whose menu item bears the check mark.
    const bool courante = f ? f->MA_TYPE.contains(index) && f->MA_TYPE[index]->isChecked()
                            : index == Index_Vue_Courante();
    if (!en_changement && !courante) {
        en_changement = true;
        if (Vue_Chargee[1] || Vue_Chargee[2] || Vue_Chargee[3] || Vue_Chargee[4]) {
            Charger_Vue(2);
        }
        fixer_vue(index);
        if (depuis_menu) {
            Maj_Boutons_Mode();
            platform::forms::doEvents();
            Charger_Vue(1);
        } else {
            Charger_Vue(1);
            Maj_Boutons_Mode();
        }
        en_changement = false;
    }
    if (depuis_menu && f) {
        Sablier_Off(f);
    }
}

}  // namespace

void Orvantel::MA_TYPE_Click(int index) { Changer_Vue(index, true); }

void Nouveau_modele(int index) { Changer_Vue(index, false); }

void Orvantel::Nouveau_modele(int index) { ::Nouveau_modele(index); }
