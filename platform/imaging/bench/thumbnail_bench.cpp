// Speed of thumbnails and of fitting a large photograph to the screen,
// against Qt's own JPEG reader doing the same with the decoder's scaling.

#include <benchmark/benchmark.h>

#include <Magick++.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/imaging/picture.h"

namespace pi = platform::imaging;

namespace {

// A 4000 x 3000 photograph-like JPEG: smooth colour fields with fine detail.
const QByteArray& largeJpeg() {
    static const QByteArray bytes = [] {
        constexpr int w = 4000, h = 3000;
        std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                p[0] = static_cast<unsigned char>((x / 16 + y / 24) & 0xff);
                p[1] = static_cast<unsigned char>((x * y / 4096 + (x ^ y) % 7) & 0xff);
                p[2] = static_cast<unsigned char>((255 - y / 12 + x % 5) & 0xff);
            }
        Magick::Image img(w, h, "RGB", MagickCore::CharPixel, rgb.data());
        img.depth(8);
        img.quality(90);
        img.magick("JPEG");
        Magick::Blob blob;
        img.write(&blob);
        return QByteArray(static_cast<const char*>(blob.data()),
                          static_cast<qsizetype>(blob.length()));
    }();
    return bytes;
}

void ThumbnailKit(benchmark::State& state) {
    const QByteArray& jpeg = largeJpeg();
    for (auto _ : state) {
        pi::Picture thumb = pi::Picture::thumbnail(jpeg, 256);
        benchmark::DoNotOptimize(thumb.width());
    }
}
BENCHMARK(ThumbnailKit)->Unit(benchmark::kMillisecond)->UseRealTime();

void ThumbnailQt(benchmark::State& state) {
    QByteArray jpeg = largeJpeg();
    for (auto _ : state) {
        QBuffer buffer(&jpeg);
        QImageReader reader(&buffer, "jpeg");
        reader.setScaledSize(reader.size().scaled(256, 256, Qt::KeepAspectRatio));
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.width());
    }
}
BENCHMARK(ThumbnailQt)->Unit(benchmark::kMillisecond)->UseRealTime();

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // finds the image format plugins
    benchmark::Initialize(&argc, argv);
    largeJpeg();
    Recorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const auto kit = recorder.times.find("ThumbnailKit");
    const auto qt = recorder.times.find("ThumbnailQt");
    if (kit != recorder.times.end() && qt != recorder.times.end() && qt->second > 0)
        std::printf("Thumbnail of a 4000x3000 JPEG: imaging layer / Qt = %.2f (limit 1.30)\n",
                    kit->second / qt->second);
    const auto fit = recorder.times.find("FitForScreen");
    if (fit != recorder.times.end())
        std::printf("Loading and fitting a 4000x3000 JPEG into 800x600: %.1f ms\n", fit->second);
    benchmark::Shutdown();
    return 0;
}
