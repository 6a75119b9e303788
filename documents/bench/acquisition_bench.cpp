// The automatic acquisition of 200 photographs of 4000 x 3000 as new cards
// from a fixed disk, thumbnails on, against the same thumbnails made one
// after another by the imaging layer alone (read, scaled decode, save). The
// longest pause of the interface thread's event loop during the acquisition
// is printed with it.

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
#include "testsupport/mesure_bench.h"
#include "testsupport/photo_bench.h"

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
QString photos() { return dossier().filePath(QStringLiteral("photos/")); }
QString nues() { return dossier().filePath(QStringLiteral("nues/")); }

QStringList& fichiers() {
    static QStringList liste;
    return liste;
}

// A photograph-like JPEG of 4000 x 3000, then copies of it.
void ecrire_photos() {
    QDir().mkpath(photos());
    const QString premiere = photos() + QStringLiteral("p0.jpg");
    QFile f(premiere);
    if (!f.open(QIODevice::WriteOnly) || f.write(testsupport::Photo_Jpeg()) <= 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(premiere));
    f.close();
    fichiers() = {premiere};
    for (int i = 1; i < kFichiers; ++i) {
        const QString c = photos() + QStringLiteral("p%1.jpg").arg(i);
        QFile::copy(premiere, c);
        fichiers() << c;
    }
}

// The program's folders, settings and a catalogue database with one card
// table, every disk a fixed one.
void preparer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        testsupport::Dossiers_Programme(dossier().path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        ecrire_photos();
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
        // The interface thread's event loop, watched by a timer that should
        // fire every millisecond.
        QElapsedTimer montre;
        qint64 dernier = 0;
        double pause = 0;
        QTimer veille;
        veille.setInterval(1);
        QObject::connect(&veille, &QTimer::timeout, [&] {
            const qint64 t = montre.nsecsElapsed();
            pause = std::max(pause, static_cast<double>(t - dernier) / 1e6);
            dernier = t;
        });
        state.ResumeTiming();
        montre.start();
        veille.start();
        Acquerir_Selection();
        veille.stop();
        state.PauseTiming();
        pause = std::max(pause, static_cast<double>(montre.nsecsElapsed() - dernier) / 1e6);
        pause_max = std::max(pause_max, pause);
        if (std::count(Fichiers_Acquis.begin(), Fichiers_Acquis.end(), true) != kFichiers)
            state.SkipWithError("not every file was acquired");
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = pause_max;
    std::printf("Longest pause of the event loop during the acquisition: %.1f ms (limit 100)\n",
                pause_max);
}
BENCHMARK(Acquisition_Automatique)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The floor: the same thumbnails one after another, read, decoded scaled
// down and saved by the imaging layer alone.
void Imagettes_Une_A_Une(benchmark::State& state) {
    preparer();
    const int longueur = Taille_Imagette(FormatImagette);
    for (auto _ : state) {
        state.PauseTiming();
        vider(nues());
        state.ResumeTiming();
        int i = 0;
        for (const QString& f : fichiers()) {
            const QByteArray octets = pi::readFileBytes(f);
            pi::Picture image = pi::Picture::thumbnail(octets, 2 * longueur);
            const pi::Info info = pi::readInfo(octets);
            const QSize taille = Taille_Ajustee(info.width, info.height, longueur);
            image.resize(taille.width(), taille.height());
            image.save(nues() + QStringLiteral("I%1.JPG").arg(i++), pi::format::Jpeg, 95);
        }
    }
}
BENCHMARK(Imagettes_Une_A_Une)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
