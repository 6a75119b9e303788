/*
 * Copies a catalogue between databases in two independent parts: the table with its rows, and the
 * settings held in its registry row. The registry part updates a row that must already exist in
 * the destination under the new name. Globals carry the row limit and the description in, and the
 * number of rows copied and the image folder out.
 */
#include "exchange/copie_table.h"

#include <QDir>

#include "core/erreur.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/db/sqltext.h"
#include "platform/folders/folders.h"

namespace db = platform::db;

// Both input and output: the limit before a copy, the number of rows copied after it. It must be
// set again before each copy, or a count of 120 becomes the next limit.
qint64 Nb_Fiches_A_Copier = -1;
QString Description_Catalogue_Echange;
QString Stockage_Import;

namespace {

const QString kRegistre = QStringLiteral("select * from [20vetrask] where ([NomCatalogue] = ?)");

// Carries over only name, type, size and the counter flag. Text and memo fields are loosened so
// that empty or missing values in the source rows are not refused.
db::FieldDef Champ_Copie(const db::FieldDef& f) {
    db::FieldDef c;
    c.name = f.name;
    c.type = f.type;
    c.size = f.type == db::FieldType::Text ? f.size : db::defaultFieldSize(f.type);
    if (f.type == db::FieldType::Text || f.type == db::FieldType::Memo) {
        c.allowZeroLength = true;
        c.required = false;
    }
    // A counter stays a counter, so new cards of the copy are numbered after
    // the copied ones.
    c.attributes = f.attributes & db::kAutoIncrField;
    return c;
}

}  // namespace

void Copier_Structure_Table(db::Database& source, const QString& source_table,
                            db::Database& destination, const QString& cible,
                            const QString& condition) {
    const db::TableDef origine = source.tableFields(source_table);
    db::TableDef def;
    def.name = cible;
    for (const db::FieldDef& f : origine.fields) def.fields.push_back(Champ_Copie(f));
    // The table has to exist before its rows; if creation fails, Nb_Fiches_A_Copier keeps the
    // caller's limit.
    destination.createTable(def);

    db::RowCopy copie;
    copie.condition = condition;
    copie.limit = Nb_Fiches_A_Copier;
    // What was copied before a failure stays.
    copie.keepCopiedOnFailure = true;
    try {
        destination.copyRows(source, origine.name, cible, copie);
    } catch (...) {
        // The count is published on failure too, so the caller can tell how many rows remain in
        // the target.
        Nb_Fiches_A_Copier = copie.copied;
        throw;
    }
    Nb_Fiches_A_Copier = copie.copied;
}

void Copier_Registre_Depuis(const db::Recordset& ligne_source, db::Database& destination,
                            const QString& nouveau) {
    db::Recordset ligne =
        destination.openRecordset(kRegistre, db::RecordsetType::Dynaset, {nouveau});
    // No row is added here: a missing registry row is an error.
    if (ligne.eof()) throw db::makeError(db::kNoCurrentRecord);

    QString stockage = ligne.field(QStringLiteral("CheminStockageImages")).toString();
    // The folder comes from the destination's own row, not the source's. A relative path is taken
    // from the program folder, and the result ends in one added slash if it had none: "/data/img"
    // becomes "/data/img/".
    if (!stockage.startsWith(QLatin1Char('/'))) {
        stockage = platform::folders::join(platform::folders::programDir(), stockage);
    }
    Stockage_Import = stockage.endsWith(QLatin1Char('/')) ? stockage : stockage + QLatin1Char('/');

    ligne.edit();
    // These three columns are required: an error here leaves the function before update, so the
    // row is not saved.
    for (const char* colonne : {"ChampsNomsFichier", "Tri", "DefinitionFichePredefinie"}) {
        const QString nom = QString::fromLatin1(colonne);
        ligne.setField(nom, ligne_source.field(nom));
    }
    Sans_Erreur([&] { ligne.setField(QStringLiteral("AideRemplissage"), db::Value::memo({})); });
    Sans_Erreur([&] {
        ligne.setField(QStringLiteral("Description"),
                       db::Value::memo(Description_Catalogue_Echange));
    });
    // Each column is wrapped on its own, so one that fails does not keep the others from being
    // copied.
    for (const char* colonne :
         {"DefinitionFicheMixte", "ImpressionFiche", "DefinitionListe", "ImpressionListe"}) {
        const QString nom = QString::fromLatin1(colonne);
        Sans_Erreur([&] { ligne.setField(nom, ligne_source.field(nom)); });
    }
    Sans_Erreur([&] { ligne.setField(QStringLiteral("Protection"), false); });
    Sans_Erreur([&] { ligne.update(); });
}

void Copier_Catalogue_Renomme(db::Database& source, const QString& ancien,
                              db::Database& destination, const QString& nouveau) {
    db::Recordset ligne_source =
        source.openRecordset(kRegistre, db::RecordsetType::Snapshot, {ancien});
    // Checked before the destination is touched, so an unknown old name leaves its row and
    // Stockage_Import unchanged.
    if (ligne_source.eof()) throw db::makeError(db::kNoCurrentRecord);
    Copier_Registre_Depuis(ligne_source, destination, nouveau);
}
