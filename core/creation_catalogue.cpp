/*
 * Registers a catalogue with its storage folder, and builds a whole catalogue from the structure
 * held in shared globals. The card table is made first, then the registry row, and last the
 * file-name fields and the description are written into that row through a second record set. The
 * folder choice reads Dossier_Impose and Dossier_Choisi, so both have to be set before the call.
 */
#include "core/creation_catalogue.h"

#include "core/erreur.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/db/errors.h"
#include "platform/folders/folders.h"

namespace db = platform::db;

namespace {

const QString kRegistre = QStringLiteral("20vetrask");
const QString kNomCatalogue = QStringLiteral("NomCatalogue");
const QString kCheminStockage = QStringLiteral("CheminStockageImages");

}  // namespace

bool Enregistrer_Catalogue(const QString& nom) {
    try {
        // Checked before any folder is made: the registry column would refuse
        // the name only when the row is saved.
        if (nom.size() > Longueur_Max_Catalogue) {
            throw db::makeError(db::kFieldTooSmall, kNomCatalogue);
        }
        db::Recordset registre = Base_Courante.openRecordset(kRegistre, db::RecordsetType::Table);
        registre.addNew();
        registre.setField(kNomCatalogue, nom);

        QString dossier = Dossier_Impose ? Dossier_Choisi
                                         : platform::folders::join(platform::folders::programDir(),
                                                                   Tronquer_Nom(nom));
        // Without its final slash the path can take a number on the name itself: "Photos" gives
        // "Photos0", while "Photos/" would give "Photos/0". The size test keeps a lone "/" whole.
        if (dossier.size() > 1 && dossier.endsWith(QLatin1Char('/'))) {
            dossier.chop(1);
        }
        if (!Dossier_Existe(dossier)) {
            Creer_Chemin(dossier);
            registre.setField(kCheminStockage, dossier);
        } else if (Dossier_Impose) {
            registre.setField(kCheminStockage, dossier);
        } else {
            QString numerote;
            for (int n = 0; n <= 99; ++n) {
                numerote = dossier + QString::number(n);
                // The first free number wins: when "Photos" and "Photos0" exist, the loop stops at
                // "Photos1".
                if (!Dossier_Existe(numerote)) {
                    break;
                }
            }
            registre.setField(kCheminStockage, numerote);
            Creer_Chemin(numerote);
        }
        // Saved only after the folder calls, so an error thrown by them leaves no row pointing to
        // a folder that was not made.
        registre.update();
        return true;
    } catch (const platform::Error& erreur) {
        Message_Erreur(erreur);
        return false;
    }
}

bool Creer_Catalogue_Structure() {
    try {
        Creer_Table_Fiches(Nom_Structure);
    } catch (const platform::Error&) {
        return false;
    }
    if (!Enregistrer_Catalogue(Nom_Structure)) {
        try {
            // The registration error has already been shown, so a failure of this removal is
            // dropped and the result stays false.
            Base_Courante.deleteTable(Nom_Structure);
        } catch (const platform::Error&) {
        }
        return false;
    }
    try {
        db::Recordset ligne = Ouvrir_Ligne_Registre(Nom_Structure, db::RecordsetType::Dynaset);
        if (ligne.eof()) {
            return false;
        }
        ligne.edit();
        ligne.setField(QStringLiteral("ChampsNomsFichier"), Champ_Nom_Fichier());
        ligne.setField(QStringLiteral("Description"), Description_Structure);
        ligne.update();
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}
