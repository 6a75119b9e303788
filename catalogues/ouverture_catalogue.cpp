/*
 * Turns the session's globals over to a named catalogue in a chain of guarded steps.
 * Ouvrir_Session_Catalogue sets Catalogue_Courant first, because the steps after it read that
 * global and are not handed the name. Initialiser_Selection then empties the search, position,
 * sort and name field, and Lire_Proprietes_Catalogue fills the last two from the registry row, so
 * these two must keep their order. Only then is the sort indexed and a view loaded.
 */
#include "catalogues/ouverture_catalogue.h"

#include <QMainWindow>

#include "baskets/paniers.h"
#include "cards/modele.h"
#include "core/barres.h"
#include "core/edition.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/fenetre_principale.h"
#include "core/registre.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "search/aides_remplissage.h"
#include "views/vue.h"

namespace db = platform::db;

namespace {

const QString kMarque = QStringLiteral("stock$mark");
const QString kExtra = QStringLiteral("stock$Extra");

// The marked cards of the card table.
int compter_marquees(const QString& table) {
    const QString t = db::quoteIdentifier(table);
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %2.%1 = true").arg(kMarque, t),
        db::RecordsetType::Snapshot);
    return Nombre_Enregistrements(rs);
}

}  // namespace

void Ouvrir_Session_Catalogue(const QString& nom) {
    QMainWindow* f = Fenetre_Mere();
    Sans_Erreur([f] { Sablier_On(f); });
    Catalogue_Courant = nom;
    Sans_Erreur([] { Dossier_Stockage = Chemin_Stockage(); });
    // Decided before the upgrade: a stock$Extra it adds counts from the next
    // opening on.
    Sans_Erreur([] {
        Extra_Present = Base_Courante.tableFields(Catalogue_Courant).field(kExtra) != nullptr;
    });
    // A database read from a disc is taken as it stands.
    if (!Base_Courante.readOnly()) Sans_Erreur([] { Mettre_A_Jour_Champs_Systeme(); });
    // The basket database must be open before its tables are indexed. It is opened exclusively, so
    // no other program can share it meanwhile.
    if (Edition_Courante() == Edition::Principale) {
        Sans_Erreur(
            [] { Base_Paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive); });
        Sans_Erreur([] { Indexer_Paniers(Base_Paniers); });
    }
    Sans_Erreur([] { Initialiser_Selection(); });
    Sans_Erreur([] { Lire_Proprietes_Catalogue(); });
    // Has to follow Lire_Proprietes_Catalogue: until then Tri_Courant is the empty text left by
    // Initialiser_Selection.
    Sans_Erreur([] { Indexer_Tri(Catalogue_Courant, Tri_Courant); });
    Sans_Erreur([] {
        if (Compter_Fiches(true)) {
            Charger_Vue(1);
        } else {
            // Charger_Vue does not run here, so the values Titre_Fenetre reads are set by hand and
            // the bars are shown directly.
            Nb_Selection = 0;
            Type_Vue = 3;
            Afficher_Barres();
        }
    });
    Sans_Erreur([] { Maj_Menus(); });
    // Reached whatever failed above, since errors are caught step by step; an early return would
    // leave the hourglass on.
    Sans_Erreur([f] { Sablier_Off(f); });
}

void Initialiser_Selection() {
    Critere_Recherche.clear();
    Fiche_Cible = -1;
    Fiche_Courante = 0;
    Nb_Fiches = 0;
    Nb_Recherchees = 0;
    Nb_Marquees = 0;
    Mode_Selection = 0;
    // Nb_Marquees is already 0, so a failed query cannot leave the previous catalogue's count.
    Sans_Erreur([] { Nb_Marquees = compter_marquees(Catalogue_Courant); });
    Champ_Nom_Courant.clear();
    Tri_Courant.clear();
    Sans_Erreur([] { Lire_Modele(1, 0, 0, Modele_Liste); });
    Sans_Erreur([] { Lire_Modele(0, 0, 0, Modele_Mixte); });
    Sans_Erreur([] { Lire_Modele(0, 1, 0, Modele_Predefini); });
}

void Lire_Proprietes_Catalogue() {
    // Emptied outside the guarded block, so a missing row gives no fill aids instead of the
    // previous catalogue's.
    Aide_Remplissage.clear();
    Sans_Erreur([] {
        db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
        if (rs.eof()) {
            return;
        }
        Champ_Nom_Courant = Texte_Non_Nul(rs.field(QStringLiteral("ChampsNomsFichier")));
        if (Champ_Existe(rs, QStringLiteral("Tri"))) {
            const QString tri = rs.field(QStringLiteral("Tri")).toString();
            Tri_Courant = Tri_Verifie(tri, Base_Courante.tableFields(Catalogue_Courant));
        }
        const QString aide = QStringLiteral("AideRemplissage");
        if (Champ_Existe(rs, aide)) {
            // A value of size 300 is read by getChunk, up to 32000 from its start; one of size 40
            // is read directly.
            Aide_Remplissage =
                rs.fieldSize(aide) > 254 ? rs.getChunk(aide, 0, 32000) : rs.field(aide).toString();
        }
    });
    Aide_Remplissage = Aide_Remplissage.trimmed();
    Sans_Erreur([] { Lire_Affectation_Listes(); });
}
