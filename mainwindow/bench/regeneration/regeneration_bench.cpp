// Thumbnail regeneration through the main window (Options > Utilities) over
// a catalogue of 300 photographs of 12 megapixels with noise, read from disk,
// beside the bare work the command needs: the same thumbnails made with
// libjpeg alone (scaled decode, area average, encode, write) on every core
// (limit 1.5). The longest pause of the interface thread's event loop during
// the command is checked too (limit 100 ms). Each figure is the best of a few
// runs; a missed limit makes the exit status 1. ORV_BENCH_FICHIERS sets
// another number of photographs.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "catalogues/base.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/session_catalogue.h"
#include "core/settings.h"
#include "documents/formats_images.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/forms/dialogs.h"
#include "testsupport/fenetre_bench.h"
#include "testsupport/jpeg_nu.h"
#include "testsupport/mesure_bench.h"
#include "testsupport/programme_bench.h"
#include "testsupport/sans_dialogue.h"

namespace db = platform::db;
namespace pf = platform::forms;

namespace {

const QString kCatalogue = QStringLiteral("Photos");
using testsupport::Echec;

void Remplir_Catalogue(const QStringList& photos) {
    Champs_Structure = {{QStringLiteral("Titre"), 10, 100, -1}};
    Nom_Structure = kCatalogue;
    Dossier_Impose = false;
    if (!Creer_Catalogue_Structure()) Echec("catalogue not created");
    std::vector<std::vector<db::Value>> lignes;
    for (int i = 0; i < photos.size(); ++i)
        lignes.push_back({db::Value(QStringLiteral("photo %1").arg(i)), db::Value(photos[i])});
    Base_Courante.executeBatch(
        QStringLiteral("insert into [Photos] ([Titre], [stock$Source], stock$mark, "
                       "stock$Protection) values (?, ?, 0, 0)"),
        lignes);
}

int Imagettes_Faites() {
    return static_cast<int>(Base_Courante
                                .queryColumn(QStringLiteral(
                                    "select count(*) from [Photos] where [stock$imagette] <> ''"))
                                .at(0)
                                .toLong());
}

}  // namespace

int main(int argc, char** argv) {
    const int nombre = qEnvironmentVariableIsSet("ORV_BENCH_FICHIERS")
                           ? qEnvironmentVariableIntValue("ORV_BENCH_FICHIERS")
                           : 300;
    testsupport::Programme_Bench programme(argc, argv);
    const QTemporaryDir& dossier = programme.dossier;

    const QStringList photos =
        testsupport::Photos_Bruitees(QStringLiteral(ORVANTEL_BENCH_CACHE), nombre, 4000, 3000);

    Orvantel f;
    testsupport::Demarrer_Fenetre(f, dossier.path());
    Remplir_Catalogue(photos);
    // The grid: refreshing the card form at the end would show the first
    // photograph whole, which is the card form's work, not the command's.
    Type_Vue = 3;
    Catalogue_Ouvert = true;
    Ouvrir_Session_Catalogue(kCatalogue);
    QApplication::processEvents();
    const int longueur = Taille_Imagette(FormatImagette);
    std::printf("%d photographs of 4000x3000 with noise, %u cores, thumbnails of %d pixels\n",
                nombre, std::thread::hardware_concurrency(), longueur);

    // The command, with the interface thread's event loop watched.
    double pause_max = 0;
    const double nous = testsupport::Meilleur(3, [&] {
        testsupport::Veille_Boucle veille;
        f.MU_REGIMAG->trigger();
        pause_max = std::max(pause_max, veille.Pause_Max());
        if (Imagettes_Faites() != nombre) Echec("not every card got its thumbnail");
    });
    const QString nues = dossier.path() + QStringLiteral("/nues");
    const double nu = testsupport::Meilleur(3, [&] {
        if (testsupport::Imagettes_Nues_Tous_Coeurs(photos, longueur, nues) != nombre)
            Echec("bare thumbnails missed files");
    });
    // What the machine gives: an idle event loop of this thread while the
    // bare work runs on every core beside it.
    double pause_nue = 0;
    {
        testsupport::Veille_Boucle veille;
        std::atomic<bool> fini{false};
        std::thread travail([&] {
            testsupport::Imagettes_Nues_Tous_Coeurs(photos, longueur, nues);
            fini = true;
        });
        while (!fini) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        travail.join();
        pause_nue = veille.Pause_Max();
    }
    testsupport::Ligne("regeneration of the thumbnails", nous, nu, 1.5);
    testsupport::Ligne_Duree("longest pause of the event loop in it", pause_max, 100);
    std::printf("(an idle event loop beside the bare work pauses up to %.1f ms here)\n", pause_nue);
    return testsupport::Fin();
}
