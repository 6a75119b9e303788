// Speed of a protection level written over every card of a catalogue of
// 200,000 cards (the set dialog's all-cards application) beside the bare
// update of the same column run straight through SQLite on the same table.
// Prints the time ratio on a line of its own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "core/noms_schema.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "rights/protection_fiche.h"
#include "testsupport/bench_main.h"
#include "testsupport/mesure_bench.h"

namespace db = platform::db;

namespace {

constexpr int kCards = 200000;
// Must name the same table as the literal "Photos" in fill and DirectUpdate, otherwise the two
// benchmarks would write to different tables.
const QString kTable = QStringLiteral("Photos");

// The cards, written straight into the card table in one transaction.
void fill(sqlite3* h) {
    // Without the surrounding transaction SQLite would commit each of the 200,000 inserts on its
    // own.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO \"Photos\" (Titre, \"stock$mark\", \"stock$Protection\") "
                       "VALUES (?, ?, ?)",
                       -1, &s, nullptr);
    for (int i = 0; i < kCards; ++i) {
        const QByteArray titre = QStringLiteral("carte %1").arg(i).toUtf8();
        // The binding outlives titre, which is destroyed at the end of each pass, so SQLite has to
        // take its own copy.
        sqlite3_bind_text(s, 1, titre.constData(), static_cast<int>(titre.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, i % 3 == 0 ? -1 : 0);
        // Levels cycle through 0, 1, 2, 3, so card 5 starts at level 1 and each level begins with
        // 50,000 cards.
        sqlite3_bind_int(s, 3, i % 4);
        if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// The catalogue database of the run, with its card table filled once.
struct Fixture {
    // Declared first, hence destroyed last: the destructor closes both connections before the
    // directory is removed.
    QTemporaryDir dir;
    // A second connection to the same file, used by DirectUpdate so that its update bypasses the
    // program's own database layer.
    sqlite3* raw = nullptr;

    Fixture() {
        testsupport::Dossiers_Programme(dir.path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        Fixer_Noms_Schema(true);
        Chemin_Base = dir.filePath(QStringLiteral("catalogue.mdb"));
        {
            db::Database base = db::Database::create(Chemin_Base);
            Creer_Table_Registre(base);
        }
        Base_Courante = db::Database::open(Chemin_Base);
        Base_Ouverte = true;
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
        Creer_Table_Fiches(kTable);
        Catalogue_Courant = kTable;
        Mettre_A_Jour_Champs_Systeme();
        // The insert names columns of the card table, so the table must have been created by now.
        fill(Base_Courante.handle());
        Type_Vue = 0;
        sqlite3_open_v2(Chemin_Base.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // This connection is not opened through db::Database, so the text functions are registered
        // on it by hand.
        db::registerTextFunctions(raw);
    }
    ~Fixture() {
        Base_Courante.close();
        sqlite3_close_v2(raw);
    }
};

Fixture& fixture() {
    // Built on the first call and shared by both benchmarks; that call stands before the timed
    // loop.
    static Fixture f;
    return f;
}

void ModifAllProtection(benchmark::State& state) {
    // Called for its effect only: the globals must be set before the dialog is built and used.
    fixture();
    ProtectionFiche dialogue;
    int niveau = 0;
    for (auto _ : state) {
        // Five passes write 1, 2, 3, 0, 1, so no pass repeats the level of the pass before it.
        niveau = (niveau + 1) % 4;
        dialogue.Modif_All_Protection(kTable, niveau);
    }
}

void DirectUpdate(benchmark::State& state) {
    auto& f = fixture();
    int niveau = 0;
    for (auto _ : state) {
        niveau = (niveau + 1) % 4;
        // Prepared inside the loop, so the cost of compiling the statement counts in each pass.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.raw, "UPDATE \"Photos\" SET \"stock$Protection\" = ?", -1, &s,
                           nullptr);
        sqlite3_bind_int(s, 1, niveau);
        if (sqlite3_step(s) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(f.raw));
        sqlite3_finalize(s);
    }
}

}  // namespace

// The fixed count becomes part of the benchmark's name, and main looks results up under
// "/iterations:5": change both together.
BENCHMARK(DirectUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ModifAllProtection)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    return testsupport::runBenchmarks(argc, argv, [](const testsupport::RatioReporter& reporter) {
        if (const double r =
                reporter.ratio("ModifAllProtection/iterations:5", "DirectUpdate/iterations:5");
            r > 0) {
            // The limit is only printed; nothing here compares the ratio with it.
            std::printf("ratio level over all cards / SQLite update directly: %.2f (limit 2)\n", r);
        }
    });
}
