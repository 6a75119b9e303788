/*
 * Builds a catalogue from the open one: the set of cards is opened and checked against the limit,
 * the new registry row is made and takes the source row's texts, the storage folder is read back
 * from that row, then the card table is created and, on request, filled. Cards go in by
 * transactions of kLot, and a card's files are copied before it is written because it must hold
 * their new paths. A database transaction does not cover files, so those of the current batch are
 * listed apart and removed if it fails. Documents_Travail and Total_Fiches are shared with the
 * rest of the program.
 */
#include "catalogues/copie_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <memory>

#include "core/creation_catalogue.h"
#include "core/enregistrements.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "core/textes.h"
#include "core/transaction.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "platform/forms/dialogs.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

const QString kRefunique = QStringLiteral("stock$Refunique");
const QString kImagette = QStringLiteral("stock$imagette");
const QString kCompteur = QStringLiteral("stock$cpt");
const QString kCheminStockage = QStringLiteral("CheminStockageImages");

// Cards written between two commits: a failure undoes at most these.
constexpr int kLot = 200;

// An empty answer means no where clause, hence the whole table; this also happens for Recherchees
// when Critere_Recherche is empty.
QString Condition(Ensemble_Copie ensemble) {
    switch (ensemble) {
        case Ensemble_Copie::Toutes:
            return {};
        case Ensemble_Copie::Marquees:
            return QStringLiteral("stock$mark = true");
        case Ensemble_Copie::Recherchees:
            return Critere_Recherche;
    }
    return {};
}

// The texts of the source row the new catalogue takes; a column that is
// missing or Null gives "".
void Copier_Registre(const QString& source, const QString& nom, const QString& description) {
    const char* const colonnes[] = {
        "ChampsNomsFichier", "DefinitionFichePredefinie", "AideRemplissage", "DefinitionFicheMixte",
        "ImpressionFiche",   "DefinitionListe",           "ImpressionListe"};
    std::vector<QString> valeurs;
    {
        db::Recordset ancienne = Ouvrir_Ligne_Registre(source, db::RecordsetType::Snapshot);
        if (ancienne.eof()) throw db::makeError(db::kNoCurrentRecord, source);
        for (const char* c : colonnes) {
            QString v;
            Sans_Erreur([&] { v = Texte_Non_Nul(ancienne.field(QString::fromLatin1(c))); });
            // Pushed even when the read failed, so that valeurs[i] keeps matching colonnes[i] in
            // the writes below.
            valeurs.push_back(v);
        }
    }
    db::Recordset ligne = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Dynaset);
    ligne.edit();
    // The first two columns are written without Sans_Erreur: a failure here reaches the caller's
    // handler, whereas one on a later column just loses that text.
    ligne.setField(QStringLiteral("ChampsNomsFichier"), valeurs[0]);
    ligne.setField(QStringLiteral("DefinitionFichePredefinie"), valeurs[1]);
    for (size_t i = 2; i < std::size(colonnes); ++i) {
        Sans_Erreur([&] { ligne.setField(QString::fromLatin1(colonnes[i]), valeurs[i]); });
        if (i == 2) {
            Sans_Erreur([&] { ligne.setField(QStringLiteral("Description"), description); });
        }
    }
    Sans_Erreur([&] { ligne.setField(QStringLiteral("Protection"), false); });
    ligne.update();
}

// A stored file copied to its new path; false when the copy failed.
bool Copier_Fichier(const QString& ancien, const QString& nouveau) {
    // QFile::copy does not overwrite: it also answers false when the target exists, so the name
    // must be free beforehand.
    return QFile::copy(platform::folders::fromWindowsPath(ancien.trimmed()), nouveau);
}

// A name of the new folder for a copy: the one proposed, unless a failed
// copy already holds it (the folder cannot tell, its file is missing); then
// a counter before the extension.
QString Nom_Reserve(const QString& dossier, const QString& nom, QSet<QString>& reserves) {
    QString choisi = nom;
    const qsizetype point = nom.lastIndexOf(QLatin1Char('.'));
    const QString base = point < 0 ? nom : nom.left(point);
    const QString extension = point < 0 ? QString() : nom.mid(point);
    for (int k = 0; reserves.contains(choisi.toLower()) || QFileInfo::exists(dossier + choisi);
         ++k) {
        // The counter is put on the original base, not on the last try: "plan.jpg" gives
        // "plan0.jpg", then "plan1.jpg". The base is cut so that base and counter fit in 30
        // characters: with counter 10, a base of 30 keeps its first 28.
        const QString compteur = QString::number(k);
        choisi = base.left(30 - compteur.size()) + compteur + extension;
    }
    return choisi;
}

}  // namespace

Resultat_Copie Creer_Catalogue_Copie(const QString& source, const QString& nom,
                                     Ensemble_Copie ensemble, bool copier_fiches,
                                     const QString& description) {
    Resultat_Copie resultat;
    std::vector<QString> fichiers_du_lot;
    std::vector<qint64> deplacables_du_lot;
    // Names given to copies that failed.
    QSet<QString> reserves;
    try {
        QString requete =
            QStringLiteral("select * from %1").arg(db::quoteIdentifier(Catalogue_Courant));
        const QString condition = Condition(ensemble);
        if (!condition.isEmpty()) requete += QStringLiteral(" where (%1)").arg(condition);
        db::Recordset ensemble_source =
            Base_Courante.openRecordset(requete, db::RecordsetType::Snapshot);

        // Tested before anything is registered, so a refusal leaves no trace of the new catalogue.
        // With a limit of 1000 and 970 cards in total, a set of 30 passes and a set of 31 is
        // refused.
        if (copier_fiches &&
            Nombre_Enregistrements(ensemble_source) + Total_Fiches > Limite_Fiches) {
            forms::beep();
            forms::messageBox(
                Texte_Langue(QStringLiteral("NOUVEAU"), 9) +
                    Texte_Langue_Param(QStringLiteral("IMPORT"), 3, QString::number(Limite_Fiches)),
                forms::Buttons::Ok, forms::Icon::Critical);
            return resultat;
        }
        if (!Enregistrer_Catalogue(nom)) return resultat;
        Copier_Registre(source, nom, description);

        QString dossier;
        {
            db::Recordset ligne = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Snapshot);
            bool impose = false;
            dossier = Dossier_Enregistre(Texte_Non_Nul(ligne.field(kCheminStockage)), impose);
        }
        // The final slash lets a path be formed as dossier + name; mkdir below gets the folder
        // without it.
        if (!dossier.endsWith(QLatin1Char('/'))) dossier += QLatin1Char('/');

        // The same fields with all their properties, so that the new table
        // numbers its cards itself.
        db::TableDef table = Base_Courante.tableFields(Catalogue_Courant);
        table.name = nom;
        table.attributes = 0;
        if (table.field(kRefunique) == nullptr) table.fields.push_back(Champ_Refunique());
        Base_Courante.createTable(table);
        // QDir::mkdir creates just the last level, so the parent folder must already exist.
        if (!QFileInfo(dossier).isDir()) QDir().mkdir(dossier.chopped(1));

        if (!copier_fiches) {
            resultat.Fait = true;
            return resultat;
        }

        db::Recordset cible = Ouvrir_Table_Fiches(nom, db::RecordsetType::Table);
        const std::vector<db::FieldDef> champs = ensemble_source.fieldDefs();
        // Declared inside the try block: an error destroys it before the handler runs, so the
        // uncommitted transaction is over before the batch's files are removed.
        std::unique_ptr<Transaction> lot;
        int dans_le_lot = 0;
        int numero = 0;
        // The commit comes first: if it throws, neither Total_Fiches nor Deplacables has counted
        // the batch, and its files are still listed for removal. Once it succeeds the list is
        // emptied, so that a later failure cannot remove files that committed cards name. With 450
        // cards the batches are 200, 200 and 50; an error on card 430 leaves 400 cards.
        const auto valider_lot = [&] {
            if (!lot) return;
            lot->Valider();
            lot.reset();
            Total_Fiches += dans_le_lot;
            resultat.Deplacables.insert(resultat.Deplacables.end(), deplacables_du_lot.begin(),
                                        deplacables_du_lot.end());
            deplacables_du_lot.clear();
            fichiers_du_lot.clear();
            dans_le_lot = 0;
        };
        for (; !ensemble_source.eof(); ensemble_source.moveNext()) {
            // Opened at the first card of a batch, so a set of exactly 400 cards leaves no empty
            // transaction for the final call.
            if (!lot) lot = std::make_unique<Transaction>(Base_Courante);
            int courant = 0;
            // Documents_Travail holds this card's documents until Ecrire_Documents below; nothing
            // in between may refill it, as the new paths are put straight into its entries.
            Lire_Documents(ensemble_source, Documents_Travail, Nb_Documents_Travail, courant);
            bool complete = true;
            for (int i = 0; i < Nb_Documents_Travail; ++i) {
                Document_Fiche& d = Documents_Travail[static_cast<size_t>(i)];
                if (d.Cible.isEmpty()) continue;
                const QString nom = Nom_Reserve(
                    dossier,
                    Nom_Fichier_Cible(dossier, QFileInfo(d.Cible.trimmed()).fileName().toLower()),
                    reserves);
                const QString nouveau = dossier + nom;
                // A failed copy still gets its own path: the new card shows a
                // missing file rather than sharing the open catalogue's.
                if (Copier_Fichier(d.Cible, nouveau)) {
                    fichiers_du_lot.push_back(nouveau);
                } else {
                    complete = false;
                    ++resultat.Fichiers_Manques;
                    reserves.insert(nom.toLower());
                }
                d.Cible = nouveau;
            }
            const db::Value imagette = ensemble_source.field(kImagette);
            QString nouvelle_imagette = Texte_Non_Nul(imagette);
            // A blank thumbnail or the bare text "c:\" names no file to copy and is carried over
            // unchanged; a Null one stays Null.
            if (!imagette.isNull() && !nouvelle_imagette.trimmed().isEmpty() &&
                nouvelle_imagette.compare(QLatin1String("c:\\"), Qt::CaseInsensitive) != 0) {
                const QString nom =
                    Nom_Reserve(dossier,
                                Nom_Unique(dossier, QStringLiteral("im")) + QLatin1Char('.') +
                                    Partie_Chemin(nouvelle_imagette, 3),
                                reserves);
                const QString nouveau = dossier + nom;
                if (Copier_Fichier(nouvelle_imagette, nouveau)) {
                    fichiers_du_lot.push_back(nouveau);
                } else {
                    complete = false;
                    ++resultat.Fichiers_Manques;
                    reserves.insert(nom.toLower());
                }
                nouvelle_imagette = nouveau;
            }

            cible.addNew();
            for (const db::FieldDef& champ : champs) {
                if (champ.name.compare(kRefunique, Qt::CaseInsensitive) == 0) continue;
                cible.setField(champ.name, ensemble_source.field(champ.name));
            }
            // Must follow the field loop, which has just copied the old stock$cpt; the new cards
            // are numbered 1, 2, 3 in reading order.
            cible.setField(kCompteur, db::Value(++numero));
            if (!imagette.isNull()) cible.setField(kImagette, nouvelle_imagette);
            cible.update();
            // Goes to the card just added, because Ecrire_Documents is given the recordset and not
            // the card.
            cible.setBookmark(cible.lastModified());
            if (!Ecrire_Documents(cible, Documents_Travail, Nb_Documents_Travail)) {
                throw db::makeError(db::kNoCurrentRecord, nom);
            }
            ++dans_le_lot;
            // The number is the source card's, since the caller uses it to delete from the open
            // catalogue.
            if (complete) deplacables_du_lot.push_back(ensemble_source.field(kRefunique).toLong());
            if (dans_le_lot == kLot) valider_lot();
        }
        valider_lot();
        resultat.Fait = true;
    } catch (const platform::Error& erreur) {
        // The cards of the batch undone, their new files go too.
        for (const QString& f : fichiers_du_lot) QFile::remove(f);
        Message_Erreur(erreur);
        // The registry row, the table and the batches already committed stay, and Deplacables may
        // already hold numbers: the caller must test Fait before using them.
        resultat.Fait = false;
    }
    return resultat;
}
