/*
 * Prepares the basket menu and carries out its two archive commands. Both commands follow one
 * path: empty the shared result, show the modal dialog, then read Nom_Archive_Choisie and work on
 * the basket table. The dialogs take their titles and list from Panier_Courant and
 * Catalogue_Courant, so the arguments passed here must agree with those globals.
 */
#include "baskets/commandes_paniers.h"

#include "baskets/archives_paniers.h"
#include "baskets/paniers.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;

void Etat_Menu_Panier(const QString& catalogue, const QString& table) {
    Fenetre_Principale* f = Principale();
    if (!f) return;
    const bool plein = !Panier_Vide(table);
    for (QAction* item :
         {f->Item(Item_Principal::MP_afficher), f->Item(Item_Principal::MP_archiver),
          f->Item(Item_Principal::MP_effacer), f->Item(Item_Principal::MP_imprimer),
          f->Item(Item_Principal::MP_volume)}) {
        item->setEnabled(plein);
    }
    // Does not depend on the basket's content: an empty basket can still be filled from a search,
    // an archive or the marked cards.
    f->Item(Item_Principal::MP_recup)->setEnabled(!Critere_Recherche.isEmpty());
    f->Item(Item_Principal::MP_recuperer)->setEnabled(Archive_Existe(catalogue));
    f->Item(Item_Principal::MP_SupArch)->setEnabled(Archive_Existe(catalogue));
    f->Item(Item_Principal::MP_Enleve)->setEnabled(plein && (Type_Vue == 3 || Type_Vue == 2));
    const QString t = db::quoteIdentifier(catalogue);
    // The references themselves are not used; one marked card is enough to enable the item.
    f->Item(Item_Principal::MP_recupmarque)
        ->setEnabled(
            !Base_Courante
                 .queryColumn(
                     QStringLiteral("select %1.stock$Refunique from %1 where %1.stock$mark = true")
                         .arg(t))
                 .empty());
    platform::forms::doEvents();
}

void Recuperer_Archive(const QString& catalogue, int n) {
    Nom_Archive_Choisie.clear();
    {
        LoadPanier choix(Fenetre_Mere());
        platform::forms::showModal(&choix);
    }
    // Covers the cancel button, the close box and Ok without a selection.
    if (Nom_Archive_Choisie.isEmpty()) return;
    Sablier_Portee sablier(Fenetre_Mere());
    Fusionner_Archive(QStringLiteral("panier$_") + Nom_Archive_Choisie, Table_Panier(catalogue, n),
                      catalogue);
}

void Archiver_Panier(const QString& catalogue, int n) {
    Nom_Archive_Choisie.clear();
    Remplacer_Archive = false;
    {
        SauvePanier choix(Fenetre_Mere());
        platform::forms::showModal(&choix);
    }
    if (!Nom_Archive_Choisie.isEmpty()) {
        Sablier_Portee sablier(Fenetre_Mere());
        const QString archive = QStringLiteral("panier$_") + Nom_Archive_Choisie;
        try {
            // The archive replaced goes only with the new one made.
            db::Transaction transaction(Base_Paniers);
            // The deletion needs both the user's Yes and a table still there. Leaving the block by
            // an error skips the commit, so the deletion does not stand alone.
            if (Remplacer_Archive && Base_Paniers.hasTable(archive)) {
                Base_Paniers.deleteTable(archive);
            }
            Creer_Archive(Table_Panier(catalogue, n), archive, catalogue);
            transaction.commit();
        } catch (const platform::Error& erreur) {
            Message_Erreur(erreur);
        }
    }
    Remplacer_Archive = false;
    // Also runs after a cancel or an error.
    if (Fenetre_Principale* f = Principale()) f->Au_Premier_Plan();
}
