/*
 * Sets up and drives the print dialog of one basket on top of the shared print dialog base. The
 * constructor gives the base its heights and loads the form. OK prints and accepts, Cancel
 * rejects, and both pass through done, where Form_Unload brings the main window forward before the
 * dialog closes.
 */
#include "baskets/imprimer_paniers.h"

#include "baskets/paniers.h"
#include "core/langue.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"

ImprimerPaniers::ImprimerPaniers(QWidget* parent)
    : Base_Dialogue_Impression(parent, QStringLiteral("ImprimerPaniers"),
                               {.Hauteur = 3900,
                                .Hauteur_Mode = 2868,
                                .Haut_Graphique = 2424,
                                .Haut_Parametres = 288,
                                .Hauteur_Parametres = 2868,
                                .Haut_Label1 = 456,
                                .Haut_TCopie = 384,
                                .Haut_Label2 = 1080,
                                .Haut_TFrom = 1008,
                                .Haut_CheckSep = 1776,
                                .Haut_OK = 3360,
                                .Haut_Boutons = 3360}) {
    Form_Load();
}

void ImprimerPaniers::Form_Load() {
    Checkgraphique->setVisible(true);
    Charger_Commun();
}

void ImprimerPaniers::Form_Unload() {
    // The flag lets the main window be raised once only, even if done is reached again.
    if (decharge_) return;
    decharge_ = true;
    if (QWidget* principale = platform::forms::mainWindow()) {
        principale->raise();
        principale->activateWindow();
    }
}

void ImprimerPaniers::done(int resultat) {
    Form_Unload();
    QDialog::done(resultat);
}

QString ImprimerPaniers::Titre() const {
    // A number outside 1 to 3 takes the title of basket 1. Basket 2 reads text 39 + 2 = 41.
    const int n = Panier_Courant >= 1 && Panier_Courant <= 3 ? Panier_Courant : 1;
    return Texte_Langue_Param(QStringLiteral("PANIERS"), 2, T("PANIERS", 39 + n));
}

void ImprimerPaniers::Bouton_Configurer_Click() {
    // Without a number in the box the printer dialog starts at one copy.
    Configurer(1);
}

void ImprimerPaniers::Bouton_OK_Click() {
    // The basket number is passed on shifted by 3, so basket 1 becomes 4 and basket 3 becomes 6.
    // The dialog is still open while this runs, since accept comes after it.
    Imprimer(3 + Panier_Courant);
    accept();
    platform::forms::doEvents();
}

void ImprimerPaniers::Bouton_Annuler_Click() { reject(); }
