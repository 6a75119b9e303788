// The Utilities commands that work on the catalogue database as a whole:
// compact, repair, and locate another database file.

#include "core/base.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/textes.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/langue.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/profile/profile.h"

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
    demande.initialDir = Partie_Chemin(serveur, 1);
    if (!demande.initialDir.isEmpty()) {
        demande.fileName = Partie_Chemin(serveur, 4);
    } else {
        const QString orvini = platform::folders::findCaseInsensitive(
            platform::folders::windowsDir(), QStringLiteral("Orvini.ini"));
        const QString utilisateur = platform::profile::readString(
            orvini, QStringLiteral("ORVANTEL"), QStringLiteral("Server"), {}, 2048);
        if (!utilisateur.isEmpty()) {
            demande.initialDir = Partie_Chemin(utilisateur, 1);
            demande.fileName = Partie_Chemin(utilisateur, 4);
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
