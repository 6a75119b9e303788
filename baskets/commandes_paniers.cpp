#include "baskets/commandes_paniers.h"

#include "baskets/fenetre_paniers.h"
#include "baskets/paniers.h"
#include "baskets/plan_paniers.h"
#include "core/erreur.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/vue.h"
#include "mainwindow/ensemble.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "views/modele_grille.h"
#include "views/vgrille.h"

namespace db = platform::db;

void Etat_Menu_Panier(const QString& catalogue, const QString& table) {
    Orvantel* f = Fenetre_Orvantel();
    if (!f) return;
    const bool plein = !Panier_Vide(table);
    for (QAction* item :
         {f->MP_afficher, f->MP_archiver, f->MP_effacer, f->MP_imprimer, f->MP_volume}) {
        item->setEnabled(plein);
    }
    f->MP_recup->setEnabled(!Critere_Recherche.isEmpty());
    f->MP_recuperer->setEnabled(Archive_Existe(catalogue));
    f->MP_SupArch->setEnabled(Archive_Existe(catalogue));
    f->MP_Enleve->setEnabled(plein && (Type_Vue == 3 || Type_Vue == 2));
    const QString t = db::quoteIdentifier(catalogue);
    f->MP_recupmarque->setEnabled(
        !Base_Courante
             .queryColumn(
                 QStringLiteral("select %1.stock$Refunique from %1 where %1.stock$mark = true")
                     .arg(t))
             .empty());
    platform::forms::doEvents();
}

void Orvantel::MF_paniers_Click() {
    MF_paniers->setChecked(!MF_paniers->isChecked());
    if (MF_paniers->isChecked()) {
        Paniers* paniers = Charger_Paniers();
        if (!paniers) {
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

void Orvantel::MP_Enleve_Click() {
    try {
        qint64 ref = 0;
        if (Type_Vue == 2) {
            ref = Rs_Selection.field(QStringLiteral("stock$Refunique")).toLong();
        } else if (Type_Vue == 3) {
            auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
            if (!grille || grille->Ligne_Courante() < 0) return;
            const int colonne =
                grille->Data1->Ensemble().fieldIndex(QStringLiteral("stock$Refunique"));
            ref = grille->Data1->Valeur(grille->Ligne_Courante(), colonne).toLong();
        } else {
            return;
        }
        Enlever_Fiche_Panier(Table_Panier(Catalogue_Courant, Panier_Courant), ref);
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
