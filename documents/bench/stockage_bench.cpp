// Storing a 12-megapixel photograph as a card's document: the converted copy
// at the default JPEG quality and its thumbnail, against a plain file copy
// and the thumbnail alone.

#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "core/session.h"
#include "core/settings.h"
#include "documents/etat_acquisition.h"
#include "documents/stockage_images.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/photo_bench.h"

namespace pi = platform::imaging;

namespace {

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

QString source() { return dossier().filePath(QStringLiteral("photo.jpg")); }

// A 4000 x 3000 photograph-like JPEG on disk.
void ecrire_photo() {
    QFile f(source());
    if (!f.open(QIODevice::WriteOnly) || f.write(testsupport::Photo_Jpeg()) <= 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(source()));
}

// The storage folder emptied between runs, so that names stay short.
void vider_stockage() {
    QDir stock(Dossier_Stockage);
    for (const QString& f : stock.entryList(QDir::Files)) stock.remove(f);
}

// The photograph and the storage folder, made once for both benchmarks.
void preparer() {
    static std::once_flag fait;
    std::call_once(fait, [] {
        ecrire_photo();
        Reinitialiser_Parametres();  // default settings: JPEG copies of 24-bit pictures
        Mode_Acquisition = 0;
        Dossier_Stockage = dossier().filePath(QStringLiteral("stock/"));
        QDir().mkpath(Dossier_Stockage);
        std::printf("Converted copies in format %d at quality %d, thumbnails of size index %d\n",
                    Double24, 100 - TauxJpeg, FormatImagette);
    });
}

// What the acquisition does for a picture from a CD-ROM: load, converted copy,
// thumbnail.
void Stocker_Converti(benchmark::State& state) {
    preparer();
    for (auto _ : state) {
        pi::PictureBox controle;
        controle.loadFile(source());
        Type_Support = 1;
        const QString copie = Copier_Convertir_Image(controle, source());
        const QString imagette = Creer_Imagette(controle);
        if (copie.isEmpty() || imagette.isEmpty()) state.SkipWithError("nothing stored");
        state.PauseTiming();
        vider_stockage();
        state.ResumeTiming();
    }
}
BENCHMARK(Stocker_Converti)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a plain copy of the file, then the same load and thumbnail.
void Copier_Et_Imagette(benchmark::State& state) {
    preparer();
    for (auto _ : state) {
        if (!QFile::copy(source(), Dossier_Stockage + QStringLiteral("copie.JPG")))
            state.SkipWithError("copy failed");
        pi::PictureBox controle;
        controle.loadFile(source());
        if (Creer_Imagette(controle).isEmpty()) state.SkipWithError("no thumbnail");
        state.PauseTiming();
        vider_stockage();
        state.ResumeTiming();
    }
}
BENCHMARK(Copier_Et_Imagette)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
