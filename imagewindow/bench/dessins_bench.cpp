// Opening a 1 MB EPS drawing and a 1 MB DXF drawing in the image window,
// shown at the window's size, against the bare libraries: libspectre
// rendering the EPS at that size, dxflib parsing the DXF into an adapter that
// does nothing. The contained reader's process starts, the SVG and its
// drawing are part of our time. Best of three runs.

#include <dl_creationadapter.h>
#include <dl_dxf.h>
#include <libspectre/spectre.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "imagewindow/imageur.h"
#include "platform/texteffects/vectorview.h"
#include "testsupport/drawings.h"
#include "testsupport/mesure_bench.h"

namespace {

QTemporaryDir& dossier() {
    static QTemporaryDir d;
    return d;
}

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size()) {
        testsupport::Echec("cannot write a drawing");
    }
}

// About 1 MB of PostScript: strokes criss-crossing a 600 x 400 point box.
QByteArray eps_1mo() {
    QByteArray b =
        "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 600 400\n%%EndComments\n"
        "0.5 setlinewidth\n";
    unsigned graine = 12345;
    const auto hasard = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        return int((graine >> 8) % unsigned(n));
    };
    while (b.size() < (1 << 20)) {
        b += QByteArray::number(hasard(100) / 100.0) + " 0 0 setrgbcolor " +
             QByteArray::number(hasard(600)) + ' ' + QByteArray::number(hasard(400)) + " moveto " +
             QByteArray::number(hasard(600)) + ' ' + QByteArray::number(hasard(400)) +
             " lineto stroke\n";
    }
    return b + "showpage\n%%EOF\n";
}

// About 1 MB of DXF: the test cross and its entities, then lines in their
// layer criss-crossing its frame.
QByteArray dxf_1mo() {
    QByteArray b = testsupport::dxfCross();
    const QByteArray fin = "0\nENDSEC\n0\nEOF\n";
    b.chop(fin.size());
    unsigned graine = 54321;
    const auto hasard = [&graine](int n) {
        graine = graine * 1103515245u + 12345u;
        return QByteArray::number(int((graine >> 8) % unsigned(n)));
    };
    while (b.size() < (1 << 20)) {
        b += "0\nLINE\n8\nTRAITS\n10\n" + hasard(200) + "\n20\n" + hasard(100) + "\n30\n0\n11\n" +
             hasard(200) + "\n21\n" + hasard(100) + "\n31\n0\n";
    }
    return b + fin;
}

// dxflib alone: the bytes parsed, nothing kept.
void dxflib_nu(const QByteArray& octets) {
    DL_CreationAdapter rien;
    DL_Dxf dxf;
    std::istringstream flux(octets.toStdString());
    if (!dxf.in(flux, &rien)) testsupport::Echec("dxflib refused the drawing");
}

// The image window on a card whose only document is `chemin`, shown and
// loaded as its deferred load does, the drawing painted once; the size it is
// shown at.
QSize ouvrir(const QString& chemin) {
    Reinitialiser_Documents();
    Init_Documents();
    Documents_Fiche = {{chemin, QString(), QString(), QString()}};
    Nb_Documents = 1;
    Document_Courant = 0;
    Imageur f;
    f.show();
    f.Timer1_Timer();
    if (!f.imageFXVec->hasDrawing()) testsupport::Echec("the drawing did not load");
    const QImage vue = f.PictVecteur->grab().toImage();
    if (vue.isNull()) testsupport::Echec("nothing shown");
    return vue.size();
}

// libspectre alone: the file loaded, its page rendered at that size.
void spectre_nu(const QString& chemin, QSize taille) {
    SpectreDocument* d = spectre_document_new();
    spectre_document_load(d, QFile::encodeName(chemin).constData());
    SpectrePage* page = spectre_document_get_page(d, 0);
    if (!page) testsupport::Echec("libspectre refused the drawing");
    int l = 0;
    int h = 0;
    spectre_page_get_size(page, &l, &h);
    SpectreRenderContext* rc = spectre_render_context_new();
    spectre_render_context_set_scale(rc, double(taille.width()) / l, double(taille.height()) / h);
    unsigned char* pixels = nullptr;
    int ligne = 0;
    spectre_page_render(page, rc, &pixels, &ligne);
    if (!pixels) testsupport::Echec("libspectre rendered nothing");
    std::free(pixels);
    spectre_render_context_free(rc);
    spectre_page_free(page);
    spectre_document_free(d);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testsupport::Dossiers_Programme(dossier().path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
    Reinitialiser_Parametres();
    Reinitialiser_Session();

    const QString eps = dossier().filePath(QStringLiteral("dessin.eps"));
    ecrire(eps, eps_1mo());
    const QSize taille = ouvrir(eps);
    std::printf("EPS of %lld bytes shown at %dx%d\n", QFile(eps).size(), taille.width(),
                taille.height());
    const double nous = testsupport::Meilleur(3, [&] { ouvrir(eps); });
    const double nu = testsupport::Meilleur(3, [&] { spectre_nu(eps, taille); });
    // Two runs of the reader (the opening proves the file renders, then the
    // window's size is rendered), each a process start.
    testsupport::Ligne("Image window opening a 1 MB EPS / libspectre", nous, nu, 3.5);

    const QString dxf = dossier().filePath(QStringLiteral("dessin.dxf"));
    const QByteArray octets = dxf_1mo();
    ecrire(dxf, octets);
    ouvrir(dxf);
    std::printf("DXF of %lld bytes\n", qint64(octets.size()));
    const double nous_dxf = testsupport::Meilleur(3, [&] { ouvrir(dxf); });
    const double nu_dxf = testsupport::Meilleur(3, [&] { dxflib_nu(octets); });
    // A process start, the checks and geometry of the reader, the SVG parsed
    // and drawn by Qt: parsing alone is a small part.
    testsupport::Ligne("Image window opening a 1 MB DXF / dxflib", nous_dxf, nu_dxf, 15);
    return testsupport::Fin();
}
