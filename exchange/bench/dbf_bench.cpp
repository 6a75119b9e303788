// The dBASE exchange through its own entry points, each beside the same work
// done bare with shapelib and SQLite's C API:
//  - importing a table of 50,000 rows and ten columns as a new catalogue,
//    beside reading it with shapelib and inserting its rows with one
//    prepared statement in one transaction;
//  - the selective update of a catalogue of 20,000 cards from a table of
//    20,000 rows with the marking option (18,000 rows naming a card, 2,000
//    new ones, so 2,000 cards left to mark), beside reading both tables and
//    writing each card once with prepared statements in one transaction.
// Each runs on a fresh copy of its database; the best of three runs counts.

#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <mutex>
#include <vector>

#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "core/transaction.h"
#include "exchange/import_dbf.h"
#include "exchange/maj_dbf.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/sans_dialogue.h"
#include "testsupport/table_dbf_bench.h"

namespace db = platform::db;
using testsupport::Echec;
using testsupport::Ecrire_Table_Bench;
using testsupport::kColonnesBench;
using testsupport::kNbColonnesBench;
using testsupport::Ref_Bench;
using testsupport::Suite_Bench;

namespace {

constexpr int kLignesImport = 50000;
constexpr int kCartes = 20000;
// This is also the number of cards left to mark: the table has as many rows as there are cards, so
// each row with a new key leaves one card unnamed.
constexpr int kNouvelles = 2000;  // rows of the update naming no card
const QString kCatalogue = QStringLiteral("Stock");

QTemporaryDir& racine() {
    static QTemporaryDir d;
    return d;
}
QString chemin(const char* nom) { return racine().filePath(QString::fromLatin1(nom)); }
// The slash at the end is needed because file names are appended to this text directly.
QString dossier_dbf() { return chemin("dbf") + QLatin1Char('/'); }
QString base() { return chemin("Orvantel40.mdb"); }
QString modele_maj() { return chemin("modele_maj.mdb"); }

// A fresh catalogue database holding only the registry table.
void Nouvelle_Base() {
    // Assigning an empty Database lets go of the current connection before its file is deleted and
    // created again.
    Base_Courante = db::Database();
    QFile::remove(base());
    {
        db::Database b = db::Database::create(base());
        Creer_Table_Registre(b);
    }
    Base_Courante = db::Database::open(base());
    Base_Ouverte = true;
    Total_Fiches = 0;
}

// The catalogue the update works on: the user fields of the table but the
// picture column, and 20,000 cards whose keys are 1..20,000, a tenth marked.
void Creer_Modele_Maj() {
    Nouvelle_Base();
    // Creer_Table_Fiches is given only the catalogue's name; the fields are passed through this
    // global list, which is emptied again afterwards.
    Champs_Structure = {{QStringLiteral("REF"), Type_Texte, 12, -1},
                        {QStringLiteral("TITRE"), Type_Texte, 60, -1},
                        {QStringLiteral("AUTEUR"), Type_Texte, 40, -1},
                        {QStringLiteral("ANNEE"), Type_Reel, 0, -1},
                        {QStringLiteral("PRIX"), Type_Reel, 0, -1},
                        {QStringLiteral("POIDS"), Type_Reel, 0, -1},
                        {QStringLiteral("ACHAT"), Type_Date, 0, -1},
                        {QStringLiteral("DISPO"), Type_Booleen, 0, -1},
                        {QStringLiteral("NOTE"), Type_Texte, 120, -1}};
    Creer_Table_Fiches(kCatalogue);
    Base_Courante.appendField(kCatalogue, Champ_Refunique());
    Champs_Structure.clear();
    {
        // One transaction for all the cards avoids a commit for each insert. Valider has to be
        // called before the block ends, while the transaction object still exists.
        Transaction t(Base_Courante);
        const QString ajout = QStringLiteral(
            "insert into [Stock] ([REF], [TITRE], [AUTEUR], [ANNEE], [PRIX], [POIDS], [ACHAT], "
            "[DISPO], [NOTE], [stock$Source], [stock$mark], [stock$cpt], [stock$Protection]) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
        // Card 10 gets the year 1810, the price 15, the purchase date 1990-01-11 and a mark. The
        // "Ancien" texts matter: the check after the update recognises a rewritten card by a title
        // starting with "Titre ".
        for (int i = 1; i <= kCartes; ++i) {
            Base_Courante.execute(
                ajout, {db::Value(QString::fromLatin1(Ref_Bench(i))),
                        db::Value(QStringLiteral("Ancien titre %1").arg(i)),
                        db::Value(QStringLiteral("Ancien auteur %1").arg(i % 500)),
                        db::Value(1800.0 + i % 100), db::Value(i * 1.5), db::Value(i % 40 / 3.0),
                        db::Value(QDate(1990, 1, 1).addDays(i % 9000)), db::Value(i % 2 == 0),
                        db::Value(QStringLiteral("Ancienne note %1").arg(i)),
                        db::Value(QStringLiteral("/anciennes/%1.jpg").arg(i)),
                        db::Value(i % 10 == 0), db::Value(i)});
        }
        t.Valider();
    }
    // The connection is let go before the file is copied, so the model is taken from a database no
    // longer in use here.
    Base_Courante = db::Database();
    QFile::remove(modele_maj());
    if (!QFile::copy(base(), modele_maj())) Echec("model not copied");
}

// Each benchmark calls this first, so any one of them can be run alone; the tables and the model
// are built by whichever comes first.
void Preparer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        testsupport::Dossiers_Programme(racine().path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        // Static because the provider is registered by address and is still needed after this
        // lambda has returned.
        static testsupport::Sans_Dialogue dialogues;
        platform::forms::setProvider(&dialogues);
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        QDir().mkpath(dossier_dbf());
        Ecrire_Table_Bench(dossier_dbf() + QStringLiteral("import.dbf"),
                           Suite_Bench(1, kLignesImport), 0);
        // 18,000 keys of cards in another order, then 2,000 new ones.
        std::vector<int> cles = Suite_Bench(kNouvelles + 1, kCartes - kNouvelles);
        // Swaps neighbours, giving 2002, 2001, 2004, 2003 and so on, so the rows do not follow the
        // order of the cards. Cards 1 to 2,000 are named by no row and are the ones to be marked.
        for (size_t k = 0; k + 1 < cles.size(); k += 2) std::swap(cles[k], cles[k + 1]);
        // The new keys are 20,001 to 22,000, just past the last card.
        for (int k = 1; k <= kNouvelles; ++k) cles.push_back(kCartes + k);
        Ecrire_Table_Bench(dossier_dbf() + QStringLiteral("maj.dbf"), cles, 1);
        Creer_Modele_Maj();
    });
}

// A statement that cannot be prepared leaves st null; stepping it gives an error, and the result
// is -1. No expected count is negative, so the comparison in the caller then fails too.
int Compter(sqlite3* c, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, sql, -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// ---- Import ----

void Importer_DBF(benchmark::State& state) {
    Preparer();
    Nouvelle_Base();
    // Clears the folder bearing the catalogue's name, so that each repetition starts without files
    // from the one before.
    QDir(chemin("Import")).removeRecursively();
    for (auto _ : state) {
        Importer_Table_DBF(dossier_dbf(), QStringLiteral("import"), QStringLiteral("Import"));
    }
    // The count is taken after the timed loop, so checking the result does not add to the
    // measurement.
    if (Compter(Base_Courante.handle(), "select count(*) from \"Import\"") != kLignesImport)
        state.SkipWithError("import short");
    Base_Courante = db::Database();
}
// A repetition runs the whole function again, with its untimed preparation, whereas a second
// iteration would import into a database that already holds the table.
BENCHMARK(Importer_DBF)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

// Binds one field of a DBF row to a statement parameter. Parameters count from 1 and fields from
// 0, so callers pass f + 1 and f. Nulls are handled first because the read functions would turn
// them into ordinary values such as 0.
void Lier_Champ(sqlite3_stmt* st, int parametre, DBFHandle h, int ligne, int champ) {
    if (DBFIsAttributeNULL(h, ligne, champ)) {
        sqlite3_bind_null(st, parametre);
        return;
    }
    switch (kColonnesBench[champ].type) {
        case 'N':
        case 'F':
            sqlite3_bind_double(st, parametre, DBFReadDoubleAttribute(h, ligne, champ));
            break;
        case 'L': {
            const char* l = DBFReadLogicalAttribute(h, ligne, champ);
            // True is stored as -1 and everything else as 0, including a field that cannot be
            // read.
            sqlite3_bind_int(st, parametre, l != nullptr && *l == 'T' ? -1 : 0);
            break;
        }
        case 'D': {
            // Stored as the database stores a date: "yyyy-mm-dd hh:mm:ss".
            const char* j = DBFReadStringAttribute(h, ligne, champ);
            // The source holds eight digits without separators: "19900111" becomes "1990-01-11
            // 00:00:00". The array has 19 characters and no terminating zero, so its size is
            // passed as the length.
            const char date[] = {j[0], j[1], j[2], j[3], '-', j[4], j[5], '-', j[6], j[7],
                                 ' ',  '0',  '0',  ':',  '0', '0',  ':',  '0', '0'};
            sqlite3_bind_text(st, parametre, date, sizeof date, SQLITE_TRANSIENT);
            break;
        }
        default:
            // shapelib returns a buffer of its own that later reads reuse; SQLITE_TRANSIENT makes
            // SQLite copy the text at once.
            sqlite3_bind_text(st, parametre, DBFReadStringAttribute(h, ligne, champ), -1,
                              SQLITE_TRANSIENT);
            break;
    }
}

sqlite3* Ouvrir_Nu(const QString& chemin_base) {
    sqlite3* c = nullptr;
    if (sqlite3_open(QFile::encodeName(chemin_base).constData(), &c) != SQLITE_OK)
        Echec("bare database refused");
    // The catalogue's text columns compare with the database's own collation.
    db::registerTextFunctions(c);
    return c;
}

void Executer_Nu(sqlite3* c, const char* sql) {
    if (sqlite3_exec(c, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Echec(sqlite3_errmsg(c));
}

sqlite3_stmt* Preparer_Nu(sqlite3* c, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(c, sql, -1, &st, nullptr) != SQLITE_OK) Echec(sqlite3_errmsg(c));
    return st;
}

// For statements that return no row. The reset makes the statement ready for another run but keeps
// its bound values, so the caller must bind every parameter that changes from row to row.
void Pas_Nu(sqlite3* c, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) Echec(sqlite3_errmsg(c));
    sqlite3_reset(st);
}

void Importer_Nu(benchmark::State& state) {
    Preparer();
    const QString cible = chemin("nu.db");
    // A file left by the previous repetition would already contain the table, and creating it
    // again would fail.
    QFile::remove(cible);
    sqlite3* c = Ouvrir_Nu(cible);
    Executer_Nu(c,
                "create table \"Import\" (REF text, TITRE text, AUTEUR text, ANNEE real, PRIX "
                "real, POIDS real, ACHAT text, DISPO integer, NOTE text, \"stock$Source\" text, "
                "\"stock$Cible\" text, \"stock$mark\" integer, \"stock$cpt\" integer, "
                "\"stock$imagette\" text, \"stock$Label\" text, \"stock$Musique\" text, "
                "\"stock$Extra\" text, \"stock$Protection\" integer, \"stock$MotdePasse\" text, "
                "\"stock$MotdePasse1\" text)");
    for (auto _ : state) {
        DBFHandle h = DBFOpen(QFile::encodeName(dossier_dbf() + "import.dbf").constData(), "rb");
        if (!h) Echec("bare read refused");
        Executer_Nu(c, "begin");
        // The ten DBF columns fill parameters 1 to 10 and the card number fills 11; the label is a
        // fixed empty text, and the columns not listed stay null.
        sqlite3_stmt* st = Preparer_Nu(
            c,
            "insert into \"Import\" (REF, TITRE, AUTEUR, ANNEE, PRIX, POIDS, ACHAT, DISPO, NOTE, "
            "\"stock$Source\", \"stock$cpt\", \"stock$Label\") values (?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, '')");
        const int n = DBFGetRecordCount(h);
        // k advances only for rows that are kept. If row 2 is deleted, rows 0, 1 and 3 receive the
        // numbers 1, 2 and 3, without a gap.
        for (int r = 0, k = 0; r < n; ++r) {
            if (DBFIsRecordDeleted(h, r)) continue;
            for (int f = 0; f < kNbColonnesBench; ++f) Lier_Champ(st, f + 1, h, r, f);
            sqlite3_bind_int(st, 11, ++k);
            Pas_Nu(c, st);
        }
        // sqlite3_close refuses to close a connection that still has open statements, so each one
        // is finalized first.
        sqlite3_finalize(st);
        Executer_Nu(c, "commit");
        DBFClose(h);
    }
    sqlite3_close(c);
}
BENCHMARK(Importer_Nu)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

// ---- Selective update ----

void Copier_Modele() {
    // The update changes its database, so each run starts from a new copy of the model. The
    // connection goes first, as its file is about to be replaced.
    Base_Courante = db::Database();
    QFile::remove(base());
    if (!QFile::copy(modele_maj(), base())) Echec("model not copied");
}

void Mettre_A_Jour_DBF(benchmark::State& state) {
    Preparer();
    Copier_Modele();
    Base_Courante = db::Database::open(base());
    Base_Ouverte = true;
    Total_Fiches = 0;
    // The key field and the marking option reach the update through globals, so they must be set
    // before the call.
    Champ_Cle_DBF = QStringLiteral("REF");
    Option_Marquage_DBF = 1;
    for (auto _ : state) {
        Mettre_A_Jour_Depuis_DBF(dossier_dbf(), QStringLiteral("maj"), kCatalogue);
    }
    sqlite3* c = Base_Courante.handle();
    const int cartes = Compter(c, "select count(*) from \"Stock\"");
    const int marquees = Compter(c, "select count(*) from \"Stock\" where \"stock$mark\"");
    const int ecrites =
        Compter(c, "select count(*) from \"Stock\" where substr(TITRE, 1, 6) = 'Titre '");
    // Expects 22,000 cards in all, 2,000 of them marked, and 20,000 written: 18,000 updated and
    // 2,000 added. Since a tenth of the cards start out marked, the second count also shows that
    // the named ones were unmarked.
    if (cartes != kCartes + kNouvelles || marquees != kNouvelles || ecrites != kCartes) {
        std::fprintf(stderr, "%d cards, %d marked, %d written\n", cartes, marquees, ecrites);
        state.SkipWithError("update incomplete");
    }
    Base_Courante = db::Database();
}
BENCHMARK(Mettre_A_Jour_DBF)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

void Mettre_A_Jour_Nu(benchmark::State& state) {
    Preparer();
    Copier_Modele();
    sqlite3* c = Ouvrir_Nu(base());
    for (auto _ : state) {
        DBFHandle h = DBFOpen(QFile::encodeName(dossier_dbf() + "maj.dbf").constData(), "rb");
        if (!h) Echec("bare read refused");
        Executer_Nu(c, "begin");
        // The cards by key, and the last card's number.
        QHash<QByteArray, sqlite3_int64> cartes;
        std::vector<sqlite3_int64> ordre;
        sqlite3_int64 numero = 0;
        // Reading in rowid order leaves the number of the last card in numero, here 20,000, from
        // which the new cards continue.
        sqlite3_stmt* lecture =
            Preparer_Nu(c, "select rowid, REF, \"stock$cpt\" from \"Stock\" order by rowid");
        while (sqlite3_step(lecture) == SQLITE_ROW) {
            const sqlite3_int64 ligne = sqlite3_column_int64(lecture, 0);
            // The text pointer is valid only until the next step; the conversion to QByteArray
            // copies it into the hash.
            cartes.insert(reinterpret_cast<const char*>(sqlite3_column_text(lecture, 1)), ligne);
            ordre.push_back(ligne);
            numero = sqlite3_column_int64(lecture, 2);
        }
        sqlite3_finalize(lecture);

        // Parameters 1 to 10 are the same fields in both statements, so one loop binds either.
        // Parameter 11 differs: the rowid to change here, the new card's number in the insert.
        sqlite3_stmt* maj = Preparer_Nu(
            c,
            "update \"Stock\" set REF = ?1, TITRE = ?2, AUTEUR = ?3, ANNEE = ?4, PRIX = ?5, "
            "POIDS = ?6, ACHAT = ?7, DISPO = ?8, NOTE = ?9, \"stock$Source\" = ?10, "
            "\"stock$Cible\" = '', \"stock$imagette\" = '', \"stock$Label\" = '', "
            "\"stock$mark\" = 0 where rowid = ?11");
        sqlite3_stmt* ajout = Preparer_Nu(
            c,
            "insert into \"Stock\" (REF, TITRE, AUTEUR, ANNEE, PRIX, POIDS, ACHAT, DISPO, NOTE, "
            "\"stock$Source\", \"stock$cpt\", \"stock$Cible\", \"stock$imagette\", "
            "\"stock$Label\", \"stock$Musique\", \"stock$Extra\", \"stock$mark\") values (?1, "
            "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, '', '', '', '', '', 0)");
        QHash<sqlite3_int64, bool> nommees;
        const int n = DBFGetRecordCount(h);
        for (int r = 0; r < n; ++r) {
            if (DBFIsRecordDeleted(h, r)) continue;
            // The copy is needed because binding the fields reads this row again and reuses
            // shapelib's buffer.
            const QByteArray cle = DBFReadStringAttribute(h, r, 0);
            const auto trouvee = cartes.constFind(cle);
            sqlite3_stmt* st = trouvee == cartes.cend() ? ajout : maj;
            for (int f = 0; f < kNbColonnesBench; ++f) Lier_Champ(st, f + 1, h, r, f);
            if (trouvee == cartes.cend()) {
                // The first new card gets 20,001. It is not added to cartes, so a second row with
                // the same new key would be inserted as another card.
                sqlite3_bind_int64(st, 11, ++numero);
            } else {
                sqlite3_bind_int64(st, 11, *trouvee);
                nommees.insert(*trouvee, true);
            }
            Pas_Nu(c, st);
        }
        sqlite3_finalize(maj);
        sqlite3_finalize(ajout);

        sqlite3_stmt* marque =
            Preparer_Nu(c, "update \"Stock\" set \"stock$mark\" = -1 where rowid = ?");
        // Goes through the cards read before the update, so the added ones are never marked. Using
        // the vector instead of the hash keeps the writes in rowid order.
        for (const sqlite3_int64 ligne : ordre) {
            if (nommees.contains(ligne)) continue;
            sqlite3_bind_int64(marque, 1, ligne);
            Pas_Nu(c, marque);
        }
        sqlite3_finalize(marque);
        Executer_Nu(c, "commit");
        DBFClose(h);
    }
    // Without the reset to 0 in the update, 1,800 marks from the model would remain on named cards
    // and the count would be 3,800.
    if (Compter(c, "select count(*) from \"Stock\" where \"stock$mark\"") != kNouvelles)
        state.SkipWithError("bare update incomplete");
    sqlite3_close(c);
}
BENCHMARK(Mettre_A_Jour_Nu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace
