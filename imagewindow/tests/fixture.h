#pragma once

#include <Magick++.h>

#include <QFile>
#include <QString>
#include <list>

#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "imagewindow/imageur.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "testsupport/drawings.h"
#include "testsupport/testsupport.h"

namespace imageur_test {

namespace pi = platform::imaging;

inline void Ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write test file");
    f.write(octets);
}

// A TIFF file of that many pages, each of its own colour.
inline void Tiff_Pages(const QString& chemin, int pages) {
    std::list<Magick::Image> images;
    for (int i = 0; i < pages; ++i) {
        images.emplace_back(Magick::Geometry(30, 20),
                            Magick::ColorRGB(0.2 * i, 0.5, 1.0 - 0.2 * i));
        images.back().magick("TIFF");
    }
    Magick::Blob blob;
    Magick::writeImages(images.begin(), images.end(), &blob, true);
    Ecrire(chemin, QByteArray(static_cast<const char*>(blob.data()),
                              static_cast<qsizetype>(blob.length())));
}

// A card of five documents made in the test's folder: a JPEG picture (whose
// name has capitals), a three-page TIFF, a word-processing document "~1", a
// file of an excluded extension and a WPG drawing of a red triangle.
class Carte_Cinq_Documents : public testsupport::FolderTest {
  protected:
    static constexpr QRgb Vert = qRgb(20, 180, 40);

    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Reinitialiser_Documents();
        Init_Documents();
        Edition_Pro = true;
        Modification_Autorisee = true;
        Extra_Present = true;
        Document_Modifie = false;

        jpeg = folders.path(QStringLiteral("Vues/Port.JPG"));
        QDir(folders.root()).mkpath(QStringLiteral("Vues"));
        pi::Picture::blank(120, 90, 24, Vert).save(jpeg, pi::format::Jpeg, 95);
        tiff = folders.path(QStringLiteral("pages.tif"));
        Tiff_Pages(tiff, 3);
        lettre = folders.path(QStringLiteral("Lettre.doc"));
        Ecrire(lettre, "lettre");
        outil = folders.path(QStringLiteral("outil.exe"));
        Ecrire(outil, "MZ");
        dessin = folders.path(QStringLiteral("Dessin.wpg"));
        Ecrire(dessin, testsupport::wpgTriangle(QColor(200, 30, 40)));

        Documents_Fiche = {
            {jpeg, QString(), QString(), QString()},
            {tiff, QString(), QString(), QString()},
            {QString(), lettre, QStringLiteral("~1"), QString()},
            {QString(), outil, QStringLiteral("~0"), QString()},
            {dessin, QString(), QString(), QString()},
        };
        Nb_Documents = 5;
        Document_Courant = 0;
    }
    void TearDown() override {
        Reinitialiser_Documents();
        Reinitialiser_Session();
        Reinitialiser_Parametres();
        Document_Modifie = false;
    }

    QString jpeg, tiff, lettre, outil, dessin;
};

// The same card, the basket window let in front as the main window leaves it:
// the window's modal steps keep it behind and let it back.
class Carte_Paniers_Permis : public Carte_Cinq_Documents {
  protected:
    void SetUp() override {
        Carte_Cinq_Documents::SetUp();
        Paniers_Premier_Plan_Permis = true;
    }
    void TearDown() override {
        Paniers_Premier_Plan_Permis = false;
        Carte_Cinq_Documents::TearDown();
    }
};

// The window opened on Document_Courant, shown and loaded as its deferred
// load would.
struct Fenetre {
    Imageur f;
    Fenetre() {
        f.show();
        f.Timer1_Timer();
    }
    // Moves to another document as the navigation does.
    void Aller(int document) {
        Document_Courant = document;
        f.Timer1_Timer();
    }
};

}  // namespace imageur_test
