// Speed of the baskets over a catalogue of 200,000 cards, each figure printed
// beside the same work done bare through SQLite's C API in the same run:
//  - the set of a basket of 10,000 cards: its condition, the thumbnail
//    pages' set query opened, moved to its last card and counted, against
//    the basket's references read from the basket file and the matching card
//    keys selected through a temporary table;
//  - every card added to an empty basket, against the references selected
//    and inserted with one prepared statement in one transaction.
// Each figure is the best of a few runs.
#include <sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "baskets/paniers.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "testsupport/mesure_bench.h"
#include "views/selection.h"

namespace db = platform::db;

namespace {

constexpr int kCartes = 200000;
constexpr int kPanier = 10000;
const QString kCatalogue = QStringLiteral("Photos");

using testsupport::Echec;
using testsupport::Ligne;
using testsupport::Meilleur;

sqlite3* Ouvrir(const QString& chemin) {
    sqlite3* base = nullptr;
    if (sqlite3_open(chemin.toUtf8().constData(), &base) != SQLITE_OK) Echec("bare open");
    return base;
}

void Executer(sqlite3* base, const char* sql) {
    if (sqlite3_exec(base, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Echec(sqlite3_errmsg(base));
}

std::vector<sqlite3_int64> Colonne(sqlite3* base, const char* sql) {
    std::vector<sqlite3_int64> valeurs;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(base, sql, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) valeurs.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return valeurs;
}

void Inserer(sqlite3* base, const char* sql, const std::vector<sqlite3_int64>& valeurs) {
    Executer(base, "BEGIN");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(base, sql, -1, &s, nullptr);
    for (const sqlite3_int64 v : valeurs) {
        sqlite3_bind_int64(s, 1, v);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    Executer(base, "COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dossier;
    testsupport::Dossiers_Programme_Separes(dossier.path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
    QApplication app(argc, argv);
    Reinitialiser_Parametres();
    Reinitialiser_Session();

    // The catalogue: its card table with the system fields the sets read.
    Chemin_Base = dossier.path() + QStringLiteral("/Orvantel40.mdb");
    Base_Courante = db::Database::create(Chemin_Base);
    {
        db::TableDef t;
        t.name = kCatalogue;
        const auto champ = [](const char* nom, db::FieldType type, long attributs = 0) {
            db::FieldDef f;
            f.name = QString::fromUtf8(nom);
            f.type = type;
            f.size = type == db::FieldType::Text ? 100 : 0;
            f.allowZeroLength = true;
            f.attributes = attributs;
            return f;
        };
        t.fields = {champ("Titre", db::FieldType::Text),
                    champ("stock$mark", db::FieldType::Boolean),
                    champ("stock$Protection", db::FieldType::Long),
                    champ("stock$Refunique", db::FieldType::Long, db::kAutoIncrField)};
        Base_Courante.createTable(t);
        std::vector<std::vector<db::Value>> lignes;
        for (int i = 0; i < kCartes; ++i)
            lignes.push_back({db::Value(QStringLiteral("Titre %1").arg(i))});
        Base_Courante.executeBatch(
            QStringLiteral(
                "insert into [Photos] (Titre, stock$mark, stock$Protection) values (?, 0, 0)"),
            lignes);
    }
    Catalogue_Courant = kCatalogue;
    // The basket database as a session opens it, with basket 1 holding every
    // 20th card.
    {
        db::Database paniers = db::Database::create(Chemin_Paniers());
        Creer_Tables_Paniers(paniers, kCatalogue);
    }
    Base_Paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
    Indexer_Paniers(Base_Paniers);
    {
        std::vector<std::vector<db::Value>> lignes;
        for (int i = 0; i < kPanier; ++i) lignes.push_back({db::Value(qint64(1 + i * 20))});
        Base_Paniers.executeBatch(QStringLiteral("insert into [Photos_paniers1] (ref) values (?)"),
                                  lignes);
    }
    // The same basket in a file of its own for the bare figures (ours is held
    // exclusively).
    const QString nu_paniers = dossier.path() + QStringLiteral("/nu.mdb");
    sqlite3* paniers_nus = Ouvrir(nu_paniers);
    Executer(paniers_nus, "CREATE TABLE \"Photos_paniers1\" (ref INTEGER)");
    Executer(paniers_nus, "CREATE TABLE \"Photos_paniers2\" (ref INTEGER)");
    Executer(paniers_nus, "CREATE INDEX i1 ON \"Photos_paniers1\" (ref)");
    Executer(paniers_nus, "CREATE INDEX i2 ON \"Photos_paniers2\" (ref)");
    {
        std::vector<sqlite3_int64> refs;
        for (int i = 0; i < kPanier; ++i) refs.push_back(1 + i * 20);
        Inserer(paniers_nus, "INSERT INTO \"Photos_paniers1\" (ref) VALUES (?)", refs);
    }
    sqlite3* cartes_nues = Ouvrir(Chemin_Base);

    // ---- The set of a basket ----
    Mode_Selection = 3;
    Panier_Courant = 1;
    Tri_Courant.clear();
    const double ensemble = Meilleur(5, [] {
        Ouvrir_Selection();  // the thumbnail pages' set, with Critere_Panier
    });
    if (Nb_Selection != kPanier) Echec("basket set short");
    int compte_nu = 0;
    const double ensemble_nu = Meilleur(5, [&] {
        const auto refs = Colonne(paniers_nus, "SELECT ref FROM \"Photos_paniers1\"");
        Executer(cartes_nues, "CREATE TEMP TABLE IF NOT EXISTS k (ref INTEGER PRIMARY KEY)");
        Executer(cartes_nues, "DELETE FROM temp.k");
        Inserer(cartes_nues, "INSERT OR IGNORE INTO temp.k (ref) VALUES (?)", refs);
        compte_nu = static_cast<int>(
            Colonne(
                cartes_nues,
                "SELECT rowid FROM Photos WHERE \"stock$Refunique\" IN (SELECT ref FROM temp.k)")
                .size());
    });
    if (compte_nu != kPanier) Echec("bare basket set short");
    Ligne("basket of 10,000: set opened and counted", ensemble, ensemble_nu, 3.0);

    // ---- Every card into an empty basket ----
    const QString table2 = Table_Panier(kCatalogue, 2);
    const double toutes = Meilleur(
        3, [&] { Ajouter_Toutes_Panier(table2); }, [&] { Vider_Panier(table2); });
    if (Base_Paniers.tableDef(table2).recordCount != kCartes) Echec("basket not filled");
    const double toutes_nu = Meilleur(
        3,
        [&] {
            const auto refs = Colonne(cartes_nues, "SELECT \"stock$Refunique\" FROM Photos");
            Inserer(paniers_nus, "INSERT INTO \"Photos_paniers2\" (ref) VALUES (?)", refs);
        },
        [&] { Executer(paniers_nus, "DELETE FROM \"Photos_paniers2\""); });
    Ligne("every card into an empty basket", toutes, toutes_nu, 3.0);

    sqlite3_close(cartes_nues);
    sqlite3_close(paniers_nus);
    Base_Paniers.close();
    Base_Courante.close();
    return testsupport::Fin();
}
