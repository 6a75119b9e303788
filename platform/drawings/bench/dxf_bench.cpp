// A DXF drawing of about 1 MB (lines, light polylines with bulges, circles,
// arcs, texts and inserts of a block, on a few layers) turned into SVG by
// the layer, beside dxflib alone parsing the same bytes into a creation
// adapter that does nothing. Opening a DXF drawing in the image window costs
// the first; the figure tells how much the checks, the geometry and the SVG
// add to the library's own parsing. Best of five runs.

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/drawings/dxf.h"
#include "testsupport/mesure_bench.h"

namespace {

constexpr double Limit = 4.0;

// The drawing: a grid of cells, each with a few entities.
QByteArray generatedDxf(int targetBytes) {
    std::string s;
    s.reserve(static_cast<size_t>(targetBytes) + 4096);
    const auto put = [&](int code, const std::string& value) {
        s += std::to_string(code);
        s += '\n';
        s += value;
        s += '\n';
    };
    const auto name = [](const char* prefix, int n) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%d", prefix, n);
        return std::string(buf);
    };
    const auto num = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        return std::string(buf);
    };
    put(0, "SECTION");
    put(2, "HEADER");
    put(9, "$ACADVER");
    put(1, "AC1015");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "TABLES");
    put(0, "TABLE");
    put(2, "LAYER");
    for (int i = 1; i <= 4; ++i) {
        put(0, "LAYER");
        put(2, name("L", i));
        put(70, "0");
        put(62, std::to_string(i));
    }
    put(0, "ENDTAB");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "BLOCKS");
    put(0, "BLOCK");
    put(2, "MARK");
    put(70, "0");
    put(10, "0");
    put(20, "0");
    put(0, "LINE");
    put(8, "0");
    put(10, "-1");
    put(20, "0");
    put(11, "1");
    put(21, "0");
    put(0, "CIRCLE");
    put(8, "0");
    put(10, "0");
    put(20, "0");
    put(40, "0.5");
    put(0, "ENDBLK");
    put(0, "ENDSEC");
    put(0, "SECTION");
    put(2, "ENTITIES");
    for (int cell = 0; static_cast<int>(s.size()) < targetBytes; ++cell) {
        const double x = (cell % 100) * 10.0, y = (cell / 100) * 10.0;
        const std::string layer = name("L", cell % 4 + 1);
        put(0, "LINE");
        put(8, layer);
        put(10, num(x));
        put(20, num(y));
        put(11, num(x + 8));
        put(21, num(y + 8));
        put(0, "LWPOLYLINE");
        put(8, layer);
        put(90, "4");
        put(70, "1");
        put(10, num(x));
        put(20, num(y));
        put(10, num(x + 8));
        put(20, num(y));
        put(42, "0.5");
        put(10, num(x + 8));
        put(20, num(y + 8));
        put(10, num(x));
        put(20, num(y + 8));
        put(0, "CIRCLE");
        put(8, layer);
        put(10, num(x + 4));
        put(20, num(y + 4));
        put(40, "2");
        put(0, "ARC");
        put(8, layer);
        put(10, num(x + 4));
        put(20, num(y + 4));
        put(40, "3");
        put(50, "30");
        put(51, "150");
        put(0, "TEXT");
        put(8, layer);
        put(10, num(x + 1));
        put(20, num(y + 1));
        put(40, "1");
        put(1, name("C", cell));
        put(0, "INSERT");
        put(8, layer);
        put(2, "MARK");
        put(10, num(x + 6));
        put(20, num(y + 2));
        put(50, "45");
    }
    put(0, "ENDSEC");
    put(0, "EOF");
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray dxf = generatedDxf(1 << 20);

    qsizetype svgSize = 0;
    const double ours = testsupport::Meilleur(5, [&] {
        QString error;
        const QByteArray svg = platform::drawings::dxfToSvg(dxf, &error);
        if (svg.isEmpty()) testsupport::Echec(qPrintable(error));
        svgSize = svg.size();
    });
    const std::string text(dxf.constData(), static_cast<size_t>(dxf.size()));
    const double bare = testsupport::Meilleur(5, [&] {
        DL_CreationAdapter nothing;
        DL_Dxf reader;
        std::istringstream in(text);
        if (!reader.in(in, &nothing)) testsupport::Echec("dxflib refused the drawing");
    });
    std::printf("DXF of %lld bytes, SVG of %lld bytes\n", static_cast<long long>(dxf.size()),
                static_cast<long long>(svgSize));
    testsupport::Ligne("DXF of 1 MB to SVG (bare: dxflib parsing)", ours, bare, Limit);
    return testsupport::Fin();
}
