// The contained reader of drawings: reads a PostScript or DXF file in a
// process of its own, under the time and memory limits its caller sets, so
// that a file that makes a reader crash, loop or eat memory ends this process
// only.
//
//   orvantel-drawing-reader eps-open <source> <target.png> <side>
//       Prints the page size in points ("<width> <height>") and renders the
//       page fitted inside a square of <side> pixels, which proves that it
//       renders.
//   orvantel-drawing-reader eps <source> <target.png> <width> <height> <x> <y> <w> <h>
//       Renders the part (x, y, w, h) of the page scaled to width x height
//       pixels.
//   orvantel-drawing-reader dxf <source> <target.svg>
//       Writes the drawing as SVG.
//
// Exit status 0: <target> is complete. 1: the file was refused. 2: wrong
// arguments. Anything else (a signal, the sanitizer's report) means the file
// could not be read.

#include <libspectre/spectre.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/drawings/dxf.h"
#include "platform/texteffects/drawing_limits.h"

extern "C" {
// A run that dies on a damaged file leaves what it holds.
const char* __asan_default_options() { return "detect_leaks=0"; }
}

namespace {

namespace limits = platform::texteffects::limits;

constexpr int kRefused = 1;
constexpr int kWrongArguments = 2;

struct Document {
    Document() : d(spectre_document_new()) {}
    ~Document() {
        if (page) spectre_page_free(page);
        spectre_document_free(d);
    }
    SpectreDocument* d;
    SpectrePage* page = nullptr;
};

struct RenderContext {
    RenderContext() : rc(spectre_render_context_new()) {}
    ~RenderContext() { spectre_render_context_free(rc); }
    SpectreRenderContext* rc;
};

// Opens the first page; false when libspectre refuses the file or its page
// has no sound size.
bool openFirstPage(const QString& source, Document& doc, int& width, int& height) {
    spectre_document_load(doc.d, QFile::encodeName(source).constData());
    if (spectre_document_status(doc.d) != SPECTRE_STATUS_SUCCESS) return false;
    if (spectre_document_get_n_pages(doc.d) < 1) return false;
    doc.page = spectre_document_get_page(doc.d, 0);
    if (!doc.page || spectre_page_status(doc.page) != SPECTRE_STATUS_SUCCESS) return false;
    spectre_page_get_size(doc.page, &width, &height);
    return width > 0 && height > 0 && width <= limits::kMaxPagePoints &&
           height <= limits::kMaxPagePoints;
}

// Renders the part `slice` of the page scaled to `full` pixels. libspectre
// takes the part in page units: the whole points around it are rendered and
// the pixels asked for cut out of them.
bool renderSlice(Document& doc, int pageWidth, int pageHeight, QSize full, const QRect& slice,
                 const QString& target) {
    const double sx = double(full.width()) / pageWidth;
    const double sy = double(full.height()) / pageHeight;
    const int x0 = std::clamp(int(std::floor(slice.x() / sx)), 0, pageWidth - 1);
    const int y0 = std::clamp(int(std::floor(slice.y() / sy)), 0, pageHeight - 1);
    const int x1 = std::clamp(int(std::ceil((slice.right() + 1) / sx)), x0 + 1, pageWidth);
    const int y1 = std::clamp(int(std::ceil((slice.bottom() + 1) / sy)), y0 + 1, pageHeight);
    RenderContext context;
    spectre_render_context_set_scale(context.rc, sx, sy);
    unsigned char* data = nullptr;
    int rowLength = 0;
    spectre_page_render_slice(doc.page, context.rc, x0, y0, x1 - x0, y1 - y0, &data, &rowLength);
    const std::unique_ptr<unsigned char, void (*)(void*)> owned(data, std::free);
    const int width = int(std::lround((x1 - x0) * sx));
    const int height = int(std::lround((y1 - y0) * sy));
    if (spectre_page_status(doc.page) != SPECTRE_STATUS_SUCCESS || !data || width < 1 ||
        height < 1 || rowLength < width * 4) {
        return false;
    }
    // Ghostscript's pixels are 32 bits, blue first, their fourth byte unused.
    const QImage rendered(data, width, height, rowLength, QImage::Format_RGB32);
    const QPoint offset(slice.x() - int(std::lround(x0 * sx)),
                        slice.y() - int(std::lround(y0 * sy)));
    QImage image;
    if (rendered.rect().contains(QRect(offset, slice.size()))) {
        image = rendered.copy(QRect(offset, slice.size()));
    } else {
        // The rounding left an edge short: white there.
        image = QImage(slice.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(-offset, rendered);
    }
    QSaveFile out(target);
    // Little compression: the picture is read back at once and dropped.
    return out.open(QIODevice::WriteOnly) && image.save(&out, "PNG", 90) && out.commit();
}

bool number(const char* text, int& value, int least, int most) {
    bool ok = false;
    value = QByteArray(text).toInt(&ok);
    return ok && value >= least && value <= most;
}

int openEps(const QString& source, const QString& target, const char* sideText) {
    int side = 0;
    if (!number(sideText, side, 1, limits::kMaxRenderSide)) return kWrongArguments;
    Document doc;
    int width = 0;
    int height = 0;
    if (!openFirstPage(source, doc, width, height)) return kRefused;
    const double scale = double(side) / std::max(width, height);
    const int w = std::max(1, int(std::lround(width * scale)));
    const int h = std::max(1, int(std::lround(height * scale)));
    if (!renderSlice(doc, width, height, QSize(w, h), QRect(0, 0, w, h), target)) return kRefused;
    std::printf("%d %d\n", width, height);
    return 0;
}

int renderEps(const QString& source, const QString& target, char** sizes) {
    int v[6] = {};
    const int most = limits::kMaxScaledSide;
    if (!number(sizes[0], v[0], 1, most) || !number(sizes[1], v[1], 1, most) ||
        !number(sizes[2], v[2], 0, most) || !number(sizes[3], v[3], 0, most) ||
        !number(sizes[4], v[4], 1, limits::kMaxRenderSide) ||
        !number(sizes[5], v[5], 1, limits::kMaxRenderSide)) {
        return kWrongArguments;
    }
    const QRect slice(v[2], v[3], v[4], v[5]);
    if (!QRect(0, 0, v[0], v[1]).contains(slice) ||
        qint64(slice.width()) * slice.height() > limits::kMaxRenderPixels) {
        return kWrongArguments;
    }
    Document doc;
    int width = 0;
    int height = 0;
    if (!openFirstPage(source, doc, width, height)) return kRefused;
    return renderSlice(doc, width, height, QSize(v[0], v[1]), slice, target) ? 0 : kRefused;
}

int readDxf(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return kRefused;
    const QByteArray svg = platform::drawings::dxfToSvg(in.readAll());
    if (svg.isEmpty()) return kRefused;
    QSaveFile out(target);
    return out.open(QIODevice::WriteOnly) && out.write(svg) == svg.size() && out.commit()
               ? 0
               : kRefused;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return kWrongArguments;
    const QByteArray mode = argv[1];
    const QString source = QFile::decodeName(argv[2]);
    const QString target = QFile::decodeName(argv[3]);
    if (mode == "eps-open" && argc == 5) return openEps(source, target, argv[4]);
    if (mode == "eps" && argc == 10) return renderEps(source, target, argv + 4);
    if (mode == "dxf" && argc == 4) return readDxf(source, target);
    return kWrongArguments;
}
