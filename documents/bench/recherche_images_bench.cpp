// The search for unreferenced pictures over 5,000 files in 200 folders and
// three catalogues of 50,000 cards, against the bare work under it: a walk of
// the tree and one read of the four path columns of each catalogue, written
// by hand on SQLite.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "core/session.h"
#include "documents/liste_documents.h"
#include "documents/recherche_images.h"
#include "platform/db/db.h"
#include "testsupport/mesure_bench.h"

namespace db = platform::db;

namespace {

constexpr int kDossiers = 200;
constexpr int kParDossier = 25;
constexpr int kCatalogues = 3;
// ORV_BENCH_CARTES sets another number of cards per catalogue.
const int kCartes = qEnvironmentVariableIsSet("ORV_BENCH_CARTES")
                        ? qEnvironmentVariableIntValue("ORV_BENCH_CARTES")
                        : 50000;

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}
QString racine() { return dossier().filePath(QStringLiteral("images/")); }

QString fichier(int i) {
    return racine() + QStringLiteral("d%1/p%2.jpg").arg(i / kParDossier).arg(i % kParDossier);
}

// Files on disk; cards naming, in turn, a file as their stored copy, a file
// as the source of a second document, a thumbnail, or files elsewhere, so
// that one file in four is left unnamed.
void preparer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        testsupport::Dossiers_Programme(dossier().path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        for (int d = 0; d < kDossiers; ++d) QDir().mkpath(racine() + QStringLiteral("d%1").arg(d));
        for (int i = 0; i < kDossiers * kParDossier; ++i) {
            QFile f(fichier(i));
            f.open(QIODevice::WriteOnly);
        }
        Base_Courante = db::Database::create(dossier().filePath(QStringLiteral("base.mdb")));
        const int fichiers = kDossiers * kParDossier;
        for (int c = 0; c < kCatalogues; ++c) {
            const QString table = QStringLiteral("Cat%1").arg(c);
            Base_Courante.execute(
                QStringLiteral("create table [%1] ([Titre] text(50), [stock$Source] text(255), "
                               "[stock$Cible] text(255), [stock$Label] text(255), "
                               "[stock$Extra] memo, [stock$imagette] text(255))")
                    .arg(table));
            db::Transaction t(Base_Courante);
            const QString insertion =
                QStringLiteral("insert into [%1] values (?, ?, ?, ?, ?, ?)").arg(table);
            for (int k = 0; k < kCartes; ++k) {
                const int i = (c * kCartes + k) % (fichiers * 2);
                const QString nomme =
                    i < fichiers ? fichier(i) : QStringLiteral("/ailleurs/%1.jpg").arg(i);
                const int genre = k % 4;
                Liste_Documents liste{{}, {}};
                if (genre == 0) liste[0].Cible = nomme;
                if (genre == 1) liste[1].Source = nomme;
                if (genre == 1) liste[0].Cible = QStringLiteral("/stock/%1.jpg").arg(k);
                const QString extra = Texte_Extra(liste, genre == 1 ? 2 : 1);
                Base_Courante.execute(
                    insertion, {db::Value(QStringLiteral("carte %1").arg(k)), db::Value(QString()),
                                db::Value(liste[0].Cible), db::Value(QString()), db::Value(extra),
                                db::Value(genre == 2 ? nomme : QString())});
            }
            t.commit();
        }
        std::printf("%d files, %d catalogues of %d cards made\n", fichiers, kCatalogues, kCartes);
    });
}

// Each side runs once untimed before its timed runs: the first run of the
// program pays for the heap's growth and the first reads of the file, which
// would fall on whichever side runs first.
int Chercher() {
    RechercheImages r;
    r.Parcourir_Dossier(racine());
    return r.LI->count();
}

void Chercher_Non_References(benchmark::State& state) {
    preparer();
    int listes = Chercher();
    for (auto _ : state) listes = Chercher();
    state.counters["listed"] = listes;
}
BENCHMARK(Chercher_Non_References)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int Parcourir_Et_Lire() {
    int n = 0;
    QDirIterator it(racine(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    // The path columns read straight through SQLite, each text made a string.
    for (int c = 0; c < kCatalogues; ++c) {
        const QByteArray requete = QByteArrayLiteral(
                                       "select \"stock$Source\", \"stock$Cible\", "
                                       "\"stock$Extra\", \"stock$imagette\" from \"Cat") +
                                   QByteArray::number(c) + '"';
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(Base_Courante.handle(), requete.constData(), -1, &s, nullptr) !=
            SQLITE_OK) {
            std::fprintf(stderr, "bare read: %s\n", sqlite3_errmsg(Base_Courante.handle()));
            std::exit(1);
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int k = 0; k < 4; ++k) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, k));
                n += QString::fromUtf8(t, sqlite3_column_bytes(s, k)).size() > 0;
            }
        }
        sqlite3_finalize(s);
    }
    return n;
}

void Parcours_Et_Lecture_Nus(benchmark::State& state) {
    preparer();
    benchmark::DoNotOptimize(Parcourir_Et_Lire());
    for (auto _ : state) benchmark::DoNotOptimize(Parcourir_Et_Lire());
}
BENCHMARK(Parcours_Et_Lecture_Nus)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
