// Speed of the JPEG regeneration: 200 JPEG files of 6 megapixels re-saved at
// rate 20, from the cards of a catalogue (the files collected from the
// database, then re-saved on all cores), beside a bare loop that decodes and
// re-encodes the same files with Magick++ on all cores (one thread a core,
// no database) and the same bare loop on one thread. Prints the ratios on
// lines of their own.
#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/db.h"
#include "platform/imaging/threads.h"
#include "search/regenjpg.h"
#include "testsupport/bench_main.h"

namespace db = platform::db;

namespace {

// Regeneration compares the number of files it collects with this constant, so the files written
// and the cards added by Fixture must come to the same number.
constexpr int kFichiers = 200;
constexpr int kLargeur = 3000;
constexpr int kHauteur = 2000;

QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Fixture {
    QTemporaryDir dir;
    QStringList fichiers;

    // Encodes the picture once, then makes the database, then the files and their cards, and
    // leaves the catalogue open in the program's globals, where Regeneration works on it.
    Fixture() {
        qputenv("ORVANTEL_PROGRAM_DIR", dir.path().toUtf8());
        qputenv("ORVANTEL_WINDOWS_DIR", dir.path().toUtf8());
        // A photograph-like picture: a gradient under noise, so that the
        // encoder has real work.
        Magick::Image image;
        image.size(Magick::Geometry(kLargeur, kHauteur));
        image.read("gradient:navy-orange");
        image.addNoise(MagickCore::GaussianNoise);
        image.magick("JPEG");
        image.quality(92);
        Magick::Blob blob;
        image.write(&blob);
        const QByteArray octets(static_cast<const char*>(blob.data()),
                                static_cast<qsizetype>(blob.length()));

        Chemin_Base = dir.filePath(QStringLiteral("catalogue.mdb"));
        {
            // The creating handle goes out of scope at the end of this block, before Base_Courante
            // opens the same file.
            db::Database base = db::Database::create(Chemin_Base);
            Creer_Table_Registre(base);
        }
        Base_Courante = db::Database::open(Chemin_Base);
        Base_Ouverte = true;
        Champs_Structure = {{QStringLiteral("Titre"), 10, 100, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        Catalogue_Courant = QStringLiteral("Photos");
        Mettre_A_Jour_Champs_Systeme();
        db::Transaction transaction(Base_Courante);
        db::Recordset rs = Base_Courante.openRecordset(Catalogue_Courant, db::RecordsetType::Table);
        for (int i = 0; i < kFichiers; ++i) {
            // The number is padded with zeros to three digits: p000.jpg for the first file,
            // p199.jpg for the last.
            const QString chemin =
                dir.filePath(QStringLiteral("p%1.jpg").arg(i, 3, 10, QChar('0')));
            QFile f(chemin);
            f.open(QIODevice::WriteOnly);
            f.write(octets);
            fichiers << chemin;
            rs.addNew();
            rs.setField(QStringLiteral("stock$Protection"), 0);
            rs.setField(QStringLiteral("stock$mark"), false);
            rs.setField(QStringLiteral("stock$Source"), QStringLiteral("/ailleurs/p.jpg"));
            rs.setField(QStringLiteral("stock$Cible"), chemin);
            rs.update();
        }
        rs.close();
        transaction.commit();
    }
    // Runs before the members are destroyed, so the database is closed by the time `dir` removes
    // the folder that holds it.
    ~Fixture() { Base_Courante.close(); }
};

Fixture& fixture() {
    // Built on the first call and then shared. The benchmarks call it ahead of their timed loop,
    // so making the files is not measured.
    static Fixture f;
    return f;
}

// The bare work on one file: read, decode, encode at quality 80, write.
void recoder(const QString& chemin) {
    const QByteArray octets = lire(chemin);
    Magick::Image image;
    image.read(Magick::Blob(octets.constData(), static_cast<size_t>(octets.size())));
    image.quality(80);
    Magick::Blob sortie;
    image.write(&sortie);
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(static_cast<const char*>(sortie.data()), static_cast<qint64>(sortie.length()));
}

void boucle_nue(const QStringList& fichiers, int fils) {
    const platform::imaging::KitThreadLimit limite(1);
    // Hands out the file indexes: the increment is atomic, so no two workers get the same file.
    // Each worker stops at its first index past the end; with 200 files and 8 workers the counter
    // ends at 208.
    std::atomic<int> suivant{0};
    std::vector<std::thread> ouvriers;
    for (int k = 0; k < fils; ++k) {
        ouvriers.emplace_back([&] {
            for (int i; (i = suivant++) < fichiers.size();) recoder(fichiers[i]);
        });
    }
    // The workers hold references to the locals above and must be joined before these go;
    // destroying a thread still joinable would also end the program.
    for (std::thread& t : ouvriers) t.join();
}

void Regeneration(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        const QStringList fichiers = Fichiers_Jpeg_Ensemble(0);
        const auto echecs = Reenregistrer_Jpeg(fichiers, 80);
        // A pass that missed files would look faster than it is, so it is reported as an error
        // instead of a time.
        if (fichiers.size() != kFichiers || !echecs.empty()) state.SkipWithError("files missed");
    }
    (void)f;
}

void BoucleNueTousCoeurs(benchmark::State& state) {
    auto& f = fixture();
    const int coeurs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    for (auto _ : state) boucle_nue(f.fichiers, coeurs);
}

void BoucleNueUnFil(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) boucle_nue(f.fichiers, 1);
}

}  // namespace

// Real time is measured because the work runs on other threads, which the main thread's CPU time
// would leave out. The iteration count and the clock become part of the name, here
// "Regeneration/iterations:3/real_time", which main looks up: change them in both places.
BENCHMARK(Regeneration)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BoucleNueTousCoeurs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BoucleNueUnFil)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv) {
    // Must come before the benchmarks run: the first one builds the fixture, which already encodes
    // a picture.
    Magick::InitializeMagick(*argv);
    return testsupport::runBenchmarks(argc, argv, [](const testsupport::RatioReporter& reporter) {
        const char* tous = "BoucleNueTousCoeurs/iterations:3/real_time";
        // A regeneration of 10 s against a loop of 8 s gives 1.25. The limits are printed, not
        // enforced; a ratio of zero or less prints no line.
        if (const double r = reporter.ratio("Regeneration/iterations:3/real_time", tous); r > 0) {
            std::printf("ratio regeneration / bare Magick++ loop on all cores: %.2f (limit 1.25)\n",
                        r);
        }
        if (const double r = reporter.ratio("Regeneration/iterations:3/real_time",
                                            "BoucleNueUnFil/iterations:1/real_time");
            r > 0) {
            std::printf(
                "ratio regeneration / bare Magick++ loop on one thread: %.2f (below 0.5 with four "
                "cores or more; %u here)\n",
                r, std::thread::hardware_concurrency());
        }
    });
}
