#include "core/barres.h"

#include <QStatusBar>
#include <QToolBar>
#include <cmath>

#include "core/edition.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/langue.h"
#include "mainwindow/orvantel.h"

namespace {

bool separateurs_places = false;

void ecrire(Orvantel* f, const char* panneau, const QString& texte) {
    if (QLabel* p = f->Panneau(QString::fromLatin1(panneau))) {
        p->setText(texte);
    }
}

void placer_separateurs(Orvantel* f) {
    QAction* fin = f->Bouton(QStringLiteral("fin"));
    QAction* poubelle = f->Bouton(QStringLiteral("poubelle"));
    QAction* periload = f->Bouton(QStringLiteral("periload"));
    QWidget* w_fin = fin ? f->Toolsbar->widgetForAction(fin) : nullptr;
    QWidget* w_poubelle = poubelle ? f->Toolsbar->widgetForAction(poubelle) : nullptr;
    const auto& boutons = f->Boutons();
    QWidget* w_deux = boutons.size() > 1 ? f->Toolsbar->widgetForAction(boutons[1]) : nullptr;
    if (!w_fin || !w_poubelle || !w_deux || !periload || w_deux->width() <= 0) {
        return;
    }
    const double largeur = f->Toolsbar->width() - 4 * w_fin->width() - w_poubelle->x();
    const int n = static_cast<int>(std::lround(largeur / w_deux->width()));
    const QList<QAction*> actions = f->Toolsbar->actions();
    const qsizetype i = actions.indexOf(periload);
    if (i < 1) {
        return;
    }
    for (int k = 0; k < n - 2; ++k) {
        // Each goes before the button standing just before "periload".
        const QList<QAction*> courantes = f->Toolsbar->actions();
        f->Toolsbar->insertSeparator(courantes.at(courantes.indexOf(periload) - 1));
    }
}

}  // namespace

void Titre_Fenetre() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) {
        return;
    }
    ecrire(f, "catalogue", QStringLiteral("  ") + Catalogue_Courant + QStringLiteral("  "));
    ecrire(f, "ensemble", QStringLiteral("  %1 / %2  ").arg(Nb_Selection).arg(Nb_Fiches));
    if (Edition_Courante() == Edition::Principale) {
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
        f->setWindowTitle(QStringLiteral("ORVANTEL [") +
                          Texte_Langue(QStringLiteral("TOOLBAR"), mot) + QLatin1Char(']'));
    }
}

void Afficher_Barres() {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) {
        return;
    }
    if (!separateurs_places && Modification_Autorisee) {
        separateurs_places = true;
        placer_separateurs(f);
    }
    Titre_Fenetre();
    f->Toolsbar->setVisible(true);
    f->StatusBarre->setVisible(true);
}

bool Separateurs_Places() { return separateurs_places; }
void Reinitialiser_Barres() { separateurs_places = false; }
