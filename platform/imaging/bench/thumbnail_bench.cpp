// Speed of thumbnails of photographs with noise read from disk, against the
// bare work: libjpeg's scaled decode and an area average to the same size
// (limit 1.30); fitting a large photograph to the screen; thumbnails made on
// a pool of threads; the memory a photograph shown in the picture control
// takes.

#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"

#include "testsupport/jpeg_nu.h"
#include "testsupport/mesure_bench.h"

namespace pi = platform::imaging;

namespace {

// 24 photographs of 4000 x 3000 with noise, made once into the build tree.
const QStringList& photographs() {
    static const QStringList paths =
        testsupport::Photos_Bruitees(QStringLiteral(ORVANTEL_BENCH_CACHE), 24, 4000, 3000);
    return paths;
}

// The next photograph's bytes, read from disk.
QByteArray nextPhotograph() {
    static std::atomic<int> next{0};
    QFile file(photographs()[next++ % photographs().size()]);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The first one, for the tests of a single picture.
const QByteArray& largeJpeg() {
    static const QByteArray bytes = [] {
        QFile file(photographs().first());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return bytes;
}

// The same thumbnail by libjpeg alone: the decoder's scaling, then an area
// average into the 256 box.
void bareThumbnail() {
    benchmark::DoNotOptimize(testsupport::Reduire_Jpeg_Nu(nextPhotograph(), 256, 256));
}

void kitThumbnail() { benchmark::DoNotOptimize(pi::Picture::thumbnail(nextPhotograph(), 256)); }

void ThumbnailKit(benchmark::State& state) {
    for (auto _ : state) kitThumbnail();
}
BENCHMARK(ThumbnailKit)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThumbnailBare(benchmark::State& state) {
    for (auto _ : state) bareThumbnail();
}
BENCHMARK(ThumbnailBare)->Unit(benchmark::kMillisecond)->UseRealTime();

void FitForScreen(benchmark::State& state) {
    const QByteArray& jpeg = largeJpeg();
    for (auto _ : state) {
        const QImage shown = pi::Picture::fitted(jpeg, QSize(800, 600)).toImage();
        benchmark::DoNotOptimize(shown.width());
    }
}
BENCHMARK(FitForScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as usual and keeps each benchmark's real time for the ratio.
class Recorder : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
};

// Seconds to make thumbnails of that many copies of the photograph on a pool
// of that many threads.
double poolSeconds(void (*thumbnail)(), int threads, int copies) {
    std::atomic<int> next{0};
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            while (next++ < copies) thumbnail();
        });
    for (std::thread& t : pool) t.join();
    return clock.nsecsElapsed() / 1e9;
}

// Resident memory of the process in bytes: now, or its peak since the last
// reset.
qint64 residentMemory(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ')[0].toLongLong() * 1024;
    return 0;
}

void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

void reportPool() {
    const int cores =
        static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    constexpr int Copies = 100;
    const double one = poolSeconds(kitThumbnail, 1, Copies);
    const double all = poolSeconds(kitThumbnail, cores, Copies);
    const double speedUp = one / all;
    std::printf(
        "Thumbnails of %d 4000x3000 JPEGs read from disk: %.2f s on one thread, %.2f s on %d; "
        "speed-up %.2f on %d cores (%.2f per core; at least 0.70 with four cores or more)\n",
        Copies, one, all, cores, speedUp, cores, speedUp / cores);
    // What the machine gives now: with other work running, neither reaches it.
    const double bareSpeedUp =
        poolSeconds(bareThumbnail, 1, Copies) / poolSeconds(bareThumbnail, cores, Copies);
    std::printf("The same with libjpeg alone: speed-up %.2f on %d cores\n", bareSpeedUp, cores);
}

void reportControlMemory() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(largeJpeg()) != largeJpeg().size()) return;
    file.close();
    pi::PictureBox box;
    box.resize(800, 600);
    resetPeakMemory();
    const qint64 before = residentMemory("VmRSS:");
    box.loadFile(path);
    const qint64 peak = residentMemory("VmHWM:") - before;
    const qint64 held = residentMemory("VmRSS:") - before;
    std::printf(
        "One 4000x3000 picture shown in the picture control: peak %.0f MB while loading, "
        "%.0f MB held (the screen copy is %.0f MB)\n",
        peak / 1048576.0, held / 1048576.0, 4000.0 * 3000 * 4 / 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // finds the image format plugins; the control needs it
    benchmark::Initialize(&argc, argv);
    largeJpeg();
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const auto kit = recorder.times.find("ThumbnailKit");
    const auto bare = recorder.times.find("ThumbnailBare");
    if (kit != recorder.times.end() && bare != recorder.times.end())
        testsupport::Ligne("thumbnail of a 4000x3000 JPEG from disk", kit->second, bare->second,
                           1.3);
    const auto fit = recorder.times.find("FitForScreen");
    if (fit != recorder.times.end())
        std::printf("Loading and fitting a 4000x3000 JPEG into 800x600: %.1f ms\n", fit->second);
    reportPool();
    reportControlMemory();
    benchmark::Shutdown();
    return testsupport::Fin();
}
