// Sending the documents of a basket to a folder.

#include <QFileInfo>

#include "baskets/commandes_paniers.h"
#include "baskets/paniers.h"
#include "core/demarrage.h"
#include "core/fenetre_principale.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/sablier.h"
#include "core/session.h"
#include "core/textes.h"
#include "exchange/copie_fichier.h"
#include "exchange/exportdisk.h"
#include "exchange/exportimportcatalogue.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

// The text with its first "#" replaced by `a` and the next by `b`.
QString Deux_Parametres(QString texte, const QString& a, const QString& b) {
    for (const QString& valeur : {a, b}) {
        const qsizetype i = texte.indexOf(QLatin1Char('#'));
        if (i < 0) break;
        texte.replace(i, 1, valeur);
    }
    return texte;
}

// The file a card sends: its first document where it came from, else its
// stored copy; "" for none.
QString Source_Fiche(const db::Recordset& fiche) {
    const QString source = Texte_Non_Nul(fiche.field(QStringLiteral("stock$Source")));
    if (!source.isEmpty()) return source;
    return Texte_Non_Nul(fiche.field(QStringLiteral("stock$Cible")));
}

}  // namespace

void Envoyer_Panier_Volume(const QString& catalogue, int n) {
    int copies = 0;
    int echecs = 0;
    {
        Sablier_Portee sablier(Fenetre_Mere());
        Mode_Choix_Dossier = 3;
        Paniers_Arriere_Plan();
        {
            ExportImportCatalogue choix(Fenetre_Mere());
            forms::showModal(&choix);
        }
        Paniers_Au_Premier_Plan();
        if (!Choix_Dossier_Ok) return;
        const QString critere = Critere_Panier(catalogue, n);
        if (critere.isEmpty()) return;
        // Cards at level 2 are confidential as well as those at level 3:
        // neither leaves the catalogue.
        const QString t = db::quoteIdentifier(catalogue);
        db::Recordset fiches = Base_Courante.openRecordset(
            QStringLiteral("select * from %1 where (%2) and (%1.stock$Protection is null or "
                           "%1.stock$Protection < 2)")
                .arg(t, critere),
            db::RecordsetType::Snapshot);
        const QString dossier = Dossier_Echange;
        for (; !fiches.eof(); fiches.moveNext()) {
            const QString source = Source_Fiche(fiches);
            const QString nom = Nom_Copie_Volume(source);
            if (nom.isEmpty()) continue;
            // A document that is no longer there is not worth a word.
            if (!QFileInfo(source).isFile()) continue;
            try {
                Copier_Fichier(source, dossier + nom);
                ++copies;
            } catch (const std::exception&) {
                ++echecs;
            }
        }
    }
    if (echecs > 0) {
        forms::messageBox(Deux_Parametres(Texte_Langue(QStringLiteral("PANIERS"), 24),
                                          QString::number(copies), QString::number(echecs)),
                          forms::Buttons::Ok, forms::Icon::Exclamation);
    }
}
