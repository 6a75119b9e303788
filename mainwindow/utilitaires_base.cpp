// The Utilities commands that work on the catalogue database as a whole:
// compact, repair, locate another database file, and take over the
// catalogues and value lists of a database of the older version.

#include <QScopeGuard>
#include <memory>

#include "catalogues/base.h"
#include "core/creation_catalogue.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/sablier.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "core/textes.h"
#include "exchange/copie_table.h"
#include "exchange/import_entier.h"
#include "exchange/noms_import.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/jet/older_database.h"
#include "platform/profile/profile.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

const QString kTitreRecherche = QStringLiteral("ORVANTEL - Recherche de la base");
const QString kFiltreBase = QStringLiteral("Table Orvantel (*.mdb)|*.mdb");

// True when the file opens as a database holding the registry table. It is
// opened read-only, so that nothing is written into a file that is not one.
bool base_catalogues(const QString& chemin) {
    try {
        platform::db::Database base =
            platform::db::Database::open(chemin, platform::db::OpenMode::Shared, true);
        return base.hasTable(QStringLiteral("20vetrask"));
    } catch (const std::exception&) {
        return false;
    }
}

// An import ended by a step that has already shown what it had to.
struct Import_Interrompu {};

// The name a name dialog returns for a proposed name: empty when the table
// is to be skipped.
template <class Dialogue>
QString Nom_Accepte(QWidget* parent, const QString& propose) {
    Catalogue_Courant = propose;
    {
        Dialogue dialogue(parent);
        pf::showModal(&dialogue);
    }
    const QString nom = Catalogue_Courant;
    Catalogue_Courant.clear();
    return nom;
}

// The description the catalogue had in the older database ("" when its
// registry has none).
QString Description_Ancienne(db::Database& source, const QString& catalogue) {
    try {
        db::Recordset ligne = source.openRecordset(
            QStringLiteral("select [Description] from [20vetrask] where [NomCatalogue] = ?"),
            db::RecordsetType::Snapshot, {catalogue});
        return ligne.eof() ? QString() : ligne.field(0).toString();
    } catch (const platform::Error&) {
        return {};
    }
}

// A catalogue of the older database under the name the user accepts: its
// registry row and folder, its card table with every card, its registry
// texts and its system fields, all done before the next table.
void Importer_Catalogue_Ancien(QWidget* parent, db::Database& source, const QString& table) {
    const QString nouveau = Nom_Accepte<NomCataImport>(parent, table);
    if (nouveau.isEmpty()) return;
    Champs_Structure.clear();
    Nom_Structure = nouveau;
    Description_Structure.clear();
    Lire_Structure(source, table);
    Dossier_Impose = false;
    // The catalogue comes whole or not at all, whatever stops the import.
    Import_Entier import(nouveau);
    if (!import.Enregistrer()) throw Import_Interrompu{};
    Nb_Fiches_A_Copier = -1;
    Copier_Structure_Table(source, table, Base_Courante, nouveau);
    const qint64 copiees = Nb_Fiches_A_Copier;
    // The catalogue keeps its own description, not one that an earlier
    // exchange left behind.
    const QString description = Description_Catalogue_Echange;
    const auto retablir = qScopeGuard([&] { Description_Catalogue_Echange = description; });
    Description_Catalogue_Echange = Description_Ancienne(source, table);
    Copier_Catalogue_Renomme(source, table, Base_Courante, nouveau);
    Catalogue_Courant = nouveau;
    const auto vider = qScopeGuard([] { Catalogue_Courant.clear(); });
    Mettre_A_Jour_Champs_Systeme();
    import.Valider();
    Total_Fiches += static_cast<int>(copiees);
}

// A value list of the older database under "liste$" and the accepted name.
void Importer_Liste_Ancienne(QWidget* parent, db::Database& source, const QString& table) {
    const QString nouveau = Nom_Accepte<NomListValImport>(parent, table.mid(6));
    if (nouveau.isEmpty()) return;
    Nb_Fiches_A_Copier = -1;
    // A list that stops half-way is not kept.
    db::Transaction liste(Base_Courante);
    Copier_Structure_Table(source, table, Base_Courante, QStringLiteral("liste$") + nouveau);
    liste.commit();
}

}  // namespace

void Orvantel::MOU_COMPACTER_Click() { Compacter_Base(); }

void Orvantel::MOU_REPARER_Click() { Reparer_Base(); }

void Orvantel::MU_Rechercher_Click() {
    platform::forms::FileRequest demande;
    demande.title = kTitreRecherche;
    demande.filter = kFiltreBase;
    demande.filterIndex = 1;
    demande.mustExist = true;
    const QString serveur = Lire_Ini(QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {});
    demande.initialDir = Partie_Chemin_Exacte(serveur, 1);
    if (!demande.initialDir.isEmpty()) {
        demande.fileName = Partie_Chemin_Exacte(serveur, 4);
    } else {
        const QString orvini = platform::folders::findCaseInsensitive(
            platform::folders::windowsDir(), QStringLiteral("Orvini.ini"));
        const QString utilisateur = platform::profile::readString(
            orvini, QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {}, 2048);
        if (!utilisateur.isEmpty()) {
            demande.initialDir = Partie_Chemin_Exacte(utilisateur, 1);
            demande.fileName = Partie_Chemin_Exacte(utilisateur, 4);
        } else {
            demande.initialDir = platform::folders::programDir();
        }
    }
    const platform::forms::FileResult choix = platform::forms::showOpen(demande);
    if (choix.accepted && !choix.fileName.isEmpty()) {
        if (!base_catalogues(choix.fileName)) {
            platform::forms::messageBox(Texte_Langue(QStringLiteral("VDMDI"), 2),
                                        platform::forms::Buttons::Ok,
                                        platform::forms::Icon::Critical);
        } else {
            platform::profile::write(Chemin_Fichier_Ini(), QStringLiteral("ORVANTEL"),
                                     QStringLiteral("Server"), choix.fileName);
            Fermer_Base();
            Chemin_Base = choix.fileName;
            Chemin_Base_Sauve = choix.fileName;
            Ouvrir_Base();
            Maj_Menus();
        }
    }
    platform::forms::doEvents();
}

void Orvantel::Mu_importer_Click() {
    pf::FileRequest demande;
    demande.title = kTitreRecherche;
    demande.filter = kFiltreBase;
    demande.filterIndex = 1;
    demande.initialDir = platform::folders::programDir();
    demande.mustExist = true;
    const pf::FileResult choix = pf::showOpen(demande);
    if (choix.accepted && !choix.fileName.isEmpty()) {
        pf::doEvents();
        Sablier_On(this);
        try {
            // A Jet file is read through a copy of our own format; neither
            // kind of source is ever written to.
            std::unique_ptr<platform::jet::OlderDatabase> ancienne;
            try {
                ancienne = std::make_unique<platform::jet::OlderDatabase>(choix.fileName);
            } catch (const platform::Error& e) {
                // An unreadable or damaged file: the user learns which and why.
                Message_Erreur(e);
                throw Import_Interrompu{};
            }
            db::Database& source = ancienne->database();
            for (const db::TableDef& table : source.tablesFields()) {
                if ((table.attributes & db::kSystemObject) != 0) continue;
                if (Est_Table_Catalogue(table.name, table.attributes)) {
                    Importer_Catalogue_Ancien(this, source, table.name);
                } else if (table.name.startsWith(QStringLiteral("liste$"))) {
                    Importer_Liste_Ancienne(this, source, table.name);
                }
            }
        } catch (const pf::ProgramEnded&) {
            throw;
        } catch (const Import_Interrompu&) {
            // Already reported.
        } catch (const std::exception&) {
            // The import ends where it failed, without a message; what was
            // taken over so far stays.
        }
        pf::doEvents();
    }
    Sablier_Off(this);
    Au_Premier_Plan();
}
