// Copying a table of 200,000 cards into another database file, beside
// SQLite's own copy of the same rows over an attached database.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <mutex>

#include "exchange/copie_table.h"
#include "platform/db/db.h"

namespace db = platform::db;

namespace {

// The recursive query in preparer repeats this number as a literal, so the two must be changed
// together.
constexpr int kCartes = 200000;

QTemporaryDir& dossier() {
    // Created at the first call and deleted with its contents when the program exits; both
    // benchmarks work in this one folder.
    static QTemporaryDir d;
    return d;
}
QString source() { return dossier().filePath(QStringLiteral("source.mdb")); }
QString cible() { return dossier().filePath(QStringLiteral("cible.mdb")); }

// A catalogue-like table of text, number, date, currency and memo fields.
void preparer() {
    // Both benchmarks call preparer, but the source is filled once and then only read, so they
    // copy identical rows.
    static std::once_flag fait;
    std::call_once(fait, [] {
        db::Database base = db::Database::create(source());
        base.execute(QStringLiteral(
            "create table [Films] ([Titre] text(80), [Realisateur] text(50), [Annee] integer, "
            "[Duree] long, [Sortie] datetime, [Prix] currency, [Resume] memo, "
            "[stock$Source] text(255), [stock$Cible] text(255), [stock$cpt] long)"));
        // One statement generates all the rows from a counter i. For i = 1000 the author is number
        // 3 (1000 % 997), the year 1940, the duration 160, the release date 1952-09-27 and the
        // stored price 10004900.
        const char* remplir =
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000) "
            "insert into \"Films\" select 'Film numéro ' || i, 'Réalisateur ' || (i % 997), "
            "1900 + i % 120, 60 + i % 150, date('1950-01-01', '+' || (i % 20000) || ' days') || ' "
            "00:00:00', "
            "(i % 5000) * 10000 + 4900, "
            "'Un résumé de quelques mots pour la carte ' || i || ', assez long pour compter.', "
            "'/photos/source/' || i || '.jpg', '/stock/' || i || '.jpg', i from n";
        char* erreur = nullptr;
        if (sqlite3_exec(base.handle(), remplir, nullptr, nullptr, &erreur) != SQLITE_OK) {
            std::fprintf(stderr, "fill failed: %s\n", erreur ? erreur : "?");
            sqlite3_free(erreur);
        }
    });
}

void Copier_Table(benchmark::State& state) {
    preparer();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(cible());
        { db::Database d = db::Database::create(cible()); }
        state.ResumeTiming();
        // Opening both databases is part of the measured time, and so is closing them, which
        // happens at the end of the loop body.
        db::Database s = db::Database::open(source());
        db::Database d = db::Database::open(cible());
        Nb_Fiches_A_Copier = kCartes;
        Copier_Structure_Table(s, QStringLiteral("Films"), d, QStringLiteral("Copie"));
    }
}
// Wall-clock time is reported, so waiting for the disk counts as well as processor time.
BENCHMARK(Copier_Table)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void Insert_Select_Nu(benchmark::State& state) {
    preparer();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(cible());
        state.ResumeTiming();
        sqlite3* c = nullptr;
        sqlite3_open(cible().toUtf8().constData(), &c);
        // "where 0" selects no row, so the first statement creates only the columns. Creation and
        // filling share one transaction and are committed once. The target file was removed above,
        // so sqlite3_open starts an empty one.
        const QByteArray sql = QStringLiteral(
                                   "attach database '%1' as src; begin; "
                                   "create table \"Copie\" as select * from src.\"Films\" where 0; "
                                   "insert into \"Copie\" select * from src.\"Films\"; commit;")
                                   .arg(source())
                                   .toUtf8();
        if (sqlite3_exec(c, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("bare copy failed");
        sqlite3_close(c);
    }
}
BENCHMARK(Insert_Select_Nu)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
