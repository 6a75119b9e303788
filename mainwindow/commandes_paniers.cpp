// The basket menu's commands and the Window menu's Baskets item.

#include "baskets/commandes_paniers.h"

#include "baskets/archives_paniers.h"
#include "baskets/fenetre_paniers.h"
#include "baskets/imprimer_paniers.h"
#include "baskets/paniers.h"
#include "core/erreur.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "views/ensemble.h"
#include "views/modele_grille.h"
#include "views/selection.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace {

// Runs a basket command; an engine error shows the common error box.
template <typename Commande>
void Commande_Panier(Commande&& commande) {
    // An error abandons the rest of the command, so a basket's picture and buttons are not
    // refreshed after a failed step. Exceptions of other types pass through to the caller.
    try {
        commande();
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}

// After cards were added to basket n: its picture, its toolbar buttons, the
// view read again.
void Panier_Rempli(int n) {
    // Called inside Commande_Panier by both filling commands, so an error while refreshing is
    // reported the same way as one while adding.
    Afficher_Etat_Paniers();
    Activer_Bouton_Panier(n);
    Rafraichir_Vue();
}

}  // namespace

void Orvantel::MF_paniers_Click() {
    // The mark is flipped by hand first, and the test below reads the new state: an unchecked item
    // becomes checked and the window is shown.
    MF_paniers->setChecked(!MF_paniers->isChecked());
    if (MF_paniers->isChecked()) {
        Paniers* paniers = Charger_Paniers();
        if (!paniers) {
            // The mark is taken back when the window cannot be loaded, so the menu does not
            // announce baskets that are not there.
            MF_paniers->setChecked(false);
            return;
        }
        paniers->show();
        paniers->setVisible(true);
        PaniersVisibles = 1;
    } else {
        PaniersVisibles = 0;
        if (QWidget* paniers = Fenetre_Paniers()) paniers->close();
    }
}

void Orvantel::MP_imprimer_Click() {
    Paniers_Arriere_Plan();
    {
        // The dialog is destroyed at the end of this block, before the basket window returns to
        // the front.
        ImprimerPaniers impression(this);
        platform::forms::showModal(&impression);
    }
    Paniers_Au_Premier_Plan();
    Au_Premier_Plan();
}

void Orvantel::MP_archiver_Click() {
    Commande_Panier([] { Archiver_Panier(Catalogue_Courant, Panier_Courant); });
    Au_Premier_Plan();
}

void Orvantel::MP_recuperer_Click() {
    // The number is copied once, so every step works on the same basket even if Panier_Courant
    // changes meanwhile.
    const int n = Panier_Courant;
    Commande_Panier([n] {
        Recuperer_Archive(Catalogue_Courant, n);
        Afficher_Etat_Paniers();
        Activer_Bouton_Panier(n);
        // The view is read again only if the basket holds cards after the recovery.
        if (!Panier_Vide(Table_Panier(Catalogue_Courant, n))) Rafraichir_Vue();
    });
    Au_Premier_Plan();
}

void Orvantel::MP_SupArch_Click() {
    {
        SupArchive suppression(this);
        platform::forms::showModal(&suppression);
    }
    Afficher_Etat_Paniers();
    Au_Premier_Plan();
}

void Orvantel::MP_afficher_Click() {
    // Baskets 1 to 3 are shown by modes 3 to 5, so basket 2 gives MA_MODE_Click(4). Any other
    // number does nothing.
    if (Panier_Courant >= 1 && Panier_Courant <= 3) {
        Commande_Panier([] { MA_MODE_Click(2 + Panier_Courant); });
    }
}

void Orvantel::MP_recupmarque_Click() {
    const int n = Panier_Courant;
    Commande_Panier([n] {
        Ajouter_Marquees_Panier(Table_Panier(Catalogue_Courant, n));
        Panier_Rempli(n);
    });
}

void Orvantel::Mp_recup_Click() {
    // Without a search criterion there are no found cards to add, and the basket stays as it is.
    if (Critere_Recherche.isEmpty()) return;
    const int n = Panier_Courant;
    Commande_Panier([n] {
        Ajouter_Recherche_Panier(Table_Panier(Catalogue_Courant, n), Critere_Recherche);
        Panier_Rempli(n);
    });
}

void Orvantel::MP_volume_click() {
    Commande_Panier([] { Envoyer_Panier_Volume(Catalogue_Courant, Panier_Courant); });
    Au_Premier_Plan();
}

void Orvantel::MP_effacer_Click() {
    const int n = Panier_Courant;
    Commande_Panier([n] {
        // The table is emptied first, so that the picture drawn next reflects the empty basket.
        // Its button is then disabled and the display goes to mode 0.
        Vider_Panier(Table_Panier(Catalogue_Courant, n));
        Afficher_Etat_Paniers();
        Desactiver_Bouton_Panier(n);
        MA_MODE_Click(0);
    });
}

// Removes one card, known by its unique reference: from the current record in view 2, from the
// current row of the grid in view 3. Other views leave without doing anything.
void Orvantel::MP_Enleve_Click() {
    try {
        qint64 ref = 0;
        if (Type_Vue == 2) {
            ref = Rs_Selection.field(QStringLiteral("stock$Refunique")).toLong();
        } else if (Type_Vue == 3) {
            auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
            // A negative row means that no card is current in the list, so there is nothing to
            // remove.
            if (!grille || grille->Ligne_Courante() < 0) return;
            const int colonne =
                grille->Data1->Ensemble().fieldIndex(QStringLiteral("stock$Refunique"));
            ref = grille->Data1->Valeur(grille->Ligne_Courante(), colonne).toLong();
        } else {
            return;
        }
        Enlever_Fiche_Panier(Table_Panier(Catalogue_Courant, Panier_Courant), ref);
        // Tested after the removal: taking out the last card leaves nothing to show, so the
        // display goes to mode 0 instead of reading an empty selection again.
        if (Selection_Vide()) {
            Afficher_Etat_Paniers();
            MA_MODE_Click(0);
        } else {
            Rafraichir_Vue();
        }
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
    }
}
