// The automatic acquisition of 200 photographs of 4000 x 3000 with noise as
// new cards from a fixed disk, thumbnails on, against the bare work of their
// thumbnails: libjpeg alone (scaled decode, area average, encode, write) on
// every core, the photographs read from disk. The longest pause of the
// interface thread's event loop during the acquisition is checked with it.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/formats_images.h"
#include "documents/liste_documents.h"
#include "documents/stockage_images.h"
#include "documents/types_documents.h"
#include "platform/db/db.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"
#include "testsupport/jpeg_nu.h"
#include "testsupport/mesure_bench.h"

namespace db = platform::db;
namespace pi = platform::imaging;

namespace {

// ORV_BENCH_FICHIERS sets another number of photographs.
const int kFichiers = qEnvironmentVariableIsSet("ORV_BENCH_FICHIERS")
                          ? qEnvironmentVariableIntValue("ORV_BENCH_FICHIERS")
                          : 200;

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}
QString nues() { return dossier().filePath(QStringLiteral("nues/")); }

QStringList& fichiers() {
    static QStringList liste;
    return liste;
}

// The program's folders, settings and a catalogue database with one card
// table, every disk a fixed one.
void preparer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        testsupport::Dossiers_Programme(dossier().path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        fichiers() = testsupport::Photos_Bruitees(QStringLiteral(ORVANTEL_BENCH_CACHE), kFichiers,
                                                  4000, 3000);
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Init_Documents();
        Chemin_Base = dossier().filePath(QStringLiteral("catalogue.mdb"));
        {
            db::Database base = db::Database::create(Chemin_Base);
            Creer_Table_Registre(base);
        }
        Base_Courante = db::Database::open(Chemin_Base);
        Base_Ouverte = true;
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        Catalogue_Courant = QStringLiteral("Photos");
        Mettre_A_Jour_Champs_Systeme();
        Base_Paniers = db::Database::open(Chemin_Paniers());
        platform::system::setDriveProbe([](const QString&) {
            return platform::system::Drive{
                platform::system::DriveKind::Fixed, QStringLiteral("/"), {}};
        });
        std::printf("%d photographs of 4000x3000, %u cores, thumbnails of %d pixels\n", kFichiers,
                    std::thread::hardware_concurrency(), Taille_Imagette(FormatImagette));
    });
}

void vider(const QString& chemin) {
    QDir d(chemin);
    d.removeRecursively();
    QDir().mkpath(chemin);
}

void Acquisition_Automatique(benchmark::State& state) {
    preparer();
    Dossier_Stockage = dossier().filePath(QStringLiteral("stock/"));
    double pause_max = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vider(Dossier_Stockage);
        Base_Courante.execute(QStringLiteral("delete * from Photos"));
        Fichiers_Selection = fichiers();
        Nb_Fichiers_Selection = static_cast<int>(fichiers().size());
        Fichiers_Acquis.assign(fichiers().size(), false);
        Mode_Acquisition = 0;
        Operation_Document = 0;
        Acquisition_Auto = true;
        Meme_Fiche = false;
        Copie_Fiche_Courante = false;
        Nb_Fiches = 5;  // not the catalogue's first card: no view is loaded
        state.ResumeTiming();
        {
            testsupport::Veille_Boucle veille;
            Acquerir_Selection();
            state.PauseTiming();
            pause_max = std::max(pause_max, veille.Pause_Max());
        }
        if (std::count(Fichiers_Acquis.begin(), Fichiers_Acquis.end(), true) != kFichiers)
            state.SkipWithError("not every file was acquired");
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = pause_max;
    testsupport::Ligne_Duree("longest pause of the event loop in the acquisition", pause_max, 100);
}
BENCHMARK(Acquisition_Automatique)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The bare work: the same thumbnails made by libjpeg alone on every core.
void Imagettes_Nues(benchmark::State& state) {
    preparer();
    const int longueur = Taille_Imagette(FormatImagette);
    for (auto _ : state) {
        state.PauseTiming();
        vider(nues());
        state.ResumeTiming();
        if (testsupport::Imagettes_Nues_Tous_Coeurs(fichiers(), longueur, nues()) != kFichiers)
            state.SkipWithError("bare thumbnails missed files");
    }
}
BENCHMARK(Imagettes_Nues)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
