// Pictures of card prints and the single-picture print, read back from their
// PDF files.

#include <Magick++.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <list>

#include "core/session.h"
#include "documents/liste_documents.h"
#include "documents/types_documents.h"
#include "impression_fixture.h"
#include "platform/folders/folders.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "printing/image_seule.h"
#include "printing/zones_image.h"
#include "testsupport/drawings.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace impression_test;
namespace pi = platform::imaging;

// Opaque colours, alpha first. Any two of them differ by 255 in two channels, so the tolerances
// used below cannot take one for another.
constexpr QRgb Rouge = 0xFFFF0000;
constexpr QRgb Vert = 0xFF00FF00;
constexpr QRgb Bleu = 0xFF0000FF;

// Makes picture files, ties them to cards and to a card model, and measures what a print left in
// the PDF at `sortie`. Positions are given to the print in twips and read back in points, 20 twips
// to a point.
class ZonesImage : public Base_Impression {
  protected:
    void SetUp() override {
        Base_Impression::SetUp();
        Init_Documents();
        // The lock picture goes into the program folder for the prints of protected cards.
        QFile::copy(
            testsupport::resourcesDir() + QStringLiteral("/verrou"),
            platform::folders::join(platform::folders::programDir(), QStringLiteral("verrou")));
        // These are globals that outlast a test, and the zoom tests change the last two, so each
        // test starts from the same values.
        Extra_L = 2;
        FactZoom = 1;
        Zoom_Valide = false;
    }

    // Saves a picture of one plain colour and returns its full path. The format is not derived
    // from the name: a caller who wants a GIF must give both the extension and the format.
    QString Image(const QString& nom, int largeur, int hauteur, QRgb couleur,
                  int format = pi::format::Png) {
        const QString chemin = folders.path(nom);
        pi::Picture::blank(largeur, hauteur, 24, couleur).save(chemin, format);
        return chemin;
    }

    // A TIFF of three pages: red, green, blue.
    QString Tiff_Trois_Pages() {
        pi::Picture::blank(1, 1, 24, Rouge);  // the kit is ready
        std::list<Magick::Image> pages;
        // In Magick's colour names "lime" is the full green of Vert; "green" is a darker one.
        for (const char* c : {"red", "lime", "blue"}) {
            pages.emplace_back(Magick::Geometry(60, 40), Magick::Color(c));
            // The pages are written to memory, where no file extension tells the format, so each
            // page carries it.
            pages.back().magick("TIFF");
        }
        Magick::Blob blob;
        // The final true joins the pages into one TIFF; the list's order becomes the page order.
        // The file is closed when f goes out of scope, before the caller can use the path.
        Magick::writeImages(pages.begin(), pages.end(), &blob, true);
        const QString chemin = folders.path(QStringLiteral("trois.tif"));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(static_cast<const char*>(blob.data()), static_cast<qint64>(blob.length()));
        return chemin;
    }

    // Gives card n its documents (and thumbnail).
    void Documents(int n, const Liste_Documents& liste, const QString& imagette = {}) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Films] where [stock$cpt] = %1").arg(n),
            platform::db::RecordsetType::Dynaset);
        // A failing ASSERT leaves this function only; the test that called it goes on.
        ASSERT_TRUE(Ecrire_Documents(rs, liste, static_cast<int>(liste.size())));
        // The thumbnail needs an edit of its own after the documents are written. With the default
        // argument the field is left empty, which makes a card without a thumbnail.
        rs.edit();
        rs.setField(QStringLiteral("stock$imagette"), imagette);
        rs.update();
    }

    // The path fills the first two fields alike. The comment is the text that prints as the legend
    // under the picture.
    static Document_Fiche Doc(const QString& chemin, const QString& label = {},
                              const QString& commentaire = {}) {
        return {chemin, chemin, label, commentaire};
    }

    // Card model 0 showing the picture item at (1000, 1000), 3000 twips a side.
    void Modele_Image(const std::function<void(Entete_Modele&)>& entete) {
        Modele_Fiche(
            0,
            [&](Entete_Modele& h) {
                // Frames, lines, names and legends are off, so that a picture's colour is found
                // without anything else drawn around it. In these fields 0 means no and -1 yes.
                // `entete` runs last and can override any of them.
                h.Avec_Cadre = 0;
                h.Traits_Horizontaux = 0;
                h.Traits_Verticaux = 0;
                h.Conserver_Ratio = 0;
                h.Nom_Image = 0;
                h.Texte_Associe = 0;
                if (entete) entete(h);
            },
            [&](std::vector<Element_Modele>& e) {
                // The picture item sits at index Nb_Elements - 3, after the items of the card's
                // fields.
                Placer(e[static_cast<std::size_t>(Nb_Elements - 3)], 1000, 1000, 3000, 3000);
            });
    }

    // The bounding box, in points of a page drawn at 72 dpi, of the pixels
    // near `couleur`.
    static QRect Zone_Couleur(const QImage& page, QRgb couleur) {
        // Uniting with a null rectangle gives the other one, so the first match starts the zone.
        // When no pixel matches, the result stays null and isEmpty() is true.
        QRect zone;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                // The margin of 60 a channel accepts slight colour shifts from the conversions,
                // yet rejects white, which is 255 away in at least two channels.
                if (std::abs(qRed(p) - qRed(couleur)) < 60 &&
                    std::abs(qGreen(p) - qGreen(couleur)) < 60 &&
                    std::abs(qBlue(p) - qBlue(couleur)) < 60) {
                    zone |= QRect(x, y, 1, 1);
                }
            }
        }
        return zone;
    }

    // Draws one page with poppler's pdftoppm. At 72 dpi a pixel is a point, so pixel positions
    // compare directly with Boite_Image. With no output name given, the PNG comes on standard
    // output.
    static QImage Page_Couleur(const QString& fichier, int page = 1) {
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), QStringLiteral("-r"), QStringLiteral("72"),
                 QStringLiteral("-png"), fichier});
        p.waitForFinished(60000);
        QImage i;
        i.loadFromData(p.readAllStandardOutput(), "PNG");
        return i.convertToFormat(QImage::Format_RGB32);
    }

    // The picture item's box inside its plain frame, in points.
    QRectF Boite_Image() const {
        // The frame takes 50 twips on each side of the item: 1000 becomes 1050 and 3000 becomes
        // 2900, which is 145 points. The height of a print line is added to the top because the
        // cards start below it.
        return QRectF(Marge_Points + 1050 / 20.0,
                      Marge_Points + (Hauteur_Ligne_Impression + 1050) / 20.0, 2900 / 20.0,
                      2900 / 20.0);
    }

    // Calls the picture cell directly on card n, as the card print does.
    int Cellule(int n, int document, int page) {
        // The picture cell reads its card from shared variables, so these are filled first. The
        // caller must already have read a model, computed the grid and begun a printer run.
        Rs_Impression = Base_Courante.openRecordset(
            QStringLiteral("select * from [Films] where [stock$cpt] = %1").arg(n),
            platform::db::RecordsetType::Snapshot);
        int courant = 0;
        Lire_Documents(Rs_Impression, Documents_Impression, Nb_Documents_Impression, courant);
        return Imprimer_Cellule_Image(document, page, 1000, 1000, 3000, 3000);
    }
};

// The factors are the parts of the box's width and height that a picture takes when enlarged or
// reduced to fit. A 400 x 200 picture in a 1000 x 1000 box is scaled by 2.5 to 1000 x 500, hence 1
// and 0.5.
TEST_F(ZonesImage, FitFactors) {
    struct Cas {
        double bw, bh, iw, ih, fx, fy;
    };
    const std::vector<Cas> cas = {{1000, 1000, 400, 200, 1, 0.5},
                                  {1000, 1000, 200, 400, 0.5, 1},
                                  {1000, 500, 400, 200, 1, 1},
                                  {300, 900, 100, 100, 1, 1.0 / 3}};
    for (const Cas& c : cas) {
        double fx = 0;
        double fy = 0;
        Facteurs_Ajustement(c.bw, c.bh, c.iw, c.ih, fx, fy);
        EXPECT_DOUBLE_EQ(fx, c.fx);
        EXPECT_DOUBLE_EQ(fy, c.fy);
    }
}

TEST_F(ZonesImage, AWidePictureKeepsItsRatioOrFillsTheBox) {
    Fiche(1, 0, false);
    Documents(1, {Doc(Image(QStringLiteral("large.png"), 400, 200, Rouge))});
    // The same card is printed twice, and the second run replaces the PDF of the first. Keeping
    // the ratio, 400 x 200 in a box of 145 points gives 145 x 72.5, starting 36.25 points down.
    for (int ratio : {-1, 0}) {
        Modele_Image([&](Entete_Modele& h) { h.Conserver_Ratio = ratio; });
        Lancer_Impression(0, 0, 0, 1);
        const QRect rouge = Zone_Couleur(Page_Couleur(sortie), Rouge);
        const QRectF boite = Boite_Image();
        SCOPED_TRACE(ratio);
        EXPECT_NEAR(rouge.left(), boite.left(), 1.5);
        EXPECT_NEAR(rouge.width(), boite.width(), 2);
        if (ratio != 0) {
            // Half as high, a quarter of the box below its top.
            EXPECT_NEAR(rouge.height(), boite.height() / 2, 2);
            EXPECT_NEAR(rouge.top(), boite.top() + boite.height() / 4, 1.5);
        } else {
            EXPECT_NEAR(rouge.height(), boite.height(), 2);
            EXPECT_NEAR(rouge.top(), boite.top(), 1.5);
        }
    }
}

TEST_F(ZonesImage, ADrawingFitsByItsOwnSizeAndAnUnreadableOneIsNotDrawn) {
    const QString dessin = folders.path(QStringLiteral("dessin.wpg"));
    const QString abime = folders.path(QStringLiteral("abime.wpg"));
    // Both files have a drawing's extension, but the second holds no drawing behind it. Each file
    // is closed at the end of its turn, before any print reads it.
    for (const auto& [chemin, octets] :
         {std::pair{dessin, testsupport::wpgTriangle(QColor(0, 0, 255))},
          std::pair{abime, QByteArray("\xFFWPC not a drawing")}}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    Fiche(1, 0, false);
    Fiche(2, 0, false);
    Documents(1, {Doc(dessin)});
    Documents(2, {Doc(abime)});
    Modele_Image([](Entete_Modele& h) {
        h.Conserver_Ratio = -1;
        // One card a page, so page 1 shows card 1 and page 2 card 2.
        h.Lignes = 1;
    });
    Lancer_Impression(0, 0, 0, 1);
    // The card whose drawing cannot be read still gets its page.
    ASSERT_EQ(Pages_Pdf(sortie), 2);
    // A page of 2 x 1 inches: as wide as the box, half as high, centred.
    const QRect bleu = Zone_Couleur(Page_Couleur(sortie, 1), Bleu);
    const QRectF boite = Boite_Image();
    EXPECT_NEAR(bleu.center().y(), boite.center().y(), 3);
    // The triangle need not reach every edge of its own page, so the height has only an upper
    // limit and the width a lower one.
    EXPECT_LT(bleu.height(), boite.height() / 2 + 2);
    EXPECT_GT(bleu.width(), boite.width() * 0.8);
    EXPECT_TRUE(Zone_Couleur(Page_Couleur(sortie, 2), Bleu).isEmpty());
}

// The pictures of a page, by poppler's list: the smaller of their two
// resolutions in dots an inch.
std::vector<int> Resolutions_Images(const QString& fichier, int page) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"),
            {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), fichier});
    p.waitForFinished(60000);
    std::vector<int> resolutions;
    const QStringList lignes = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    // The list opens with a line of titles and a line of dashes, which are skipped.
    for (const QString& l : lignes.mid(2)) {
        const QStringList mots = l.simplified().split(' ');
        // Words 12 and 13 are the horizontal and vertical resolutions. The empty end of the output
        // has too few words and is passed over. Taking the smaller means that both directions must
        // be sharp enough.
        if (mots.size() >= 14) resolutions.push_back(std::min(mots[12].toInt(), mots[13].toInt()));
    }
    return resolutions;
}

TEST_F(ZonesImage, EpsAndDxfDrawingsPrintAtThePrintersResolution) {
    const auto dessins = testsupport::readerDrawings();
    int n = 0;
    for (const auto& d : dessins) {
        const QString chemin = folders.path(QStringLiteral("croix.") + d.extension);
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(d.cross);
        f.close();
        // Card n holds the n-th drawing, and with one card a page it is also found on page n.
        Fiche(++n, 0, false);
        Documents(n, {Doc(chemin)});
    }
    Modele_Image([](Entete_Modele& h) {
        h.Conserver_Ratio = -1;
        h.Lignes = 1;
    });
    Lancer_Impression(0, 0, 0, 1);
    ASSERT_EQ(Pages_Pdf(sortie), n);
    for (int page = 1; page <= n; ++page) {
        SCOPED_TRACE(dessins[size_t(page - 1)].extension);
        // A drawing 2 x 1: as wide as the box, half as high, centred.
        const QRectF boite = Boite_Image();
        // Half the box's height leaves a quarter of it free above and below.
        const QRectF cadre(boite.left(), boite.top() + boite.height() / 4, boite.width(),
                           boite.height() / 2);
        EXPECT_TRUE(testsupport::crossShown(Page_Couleur(sortie, page), cadre));
        // Rendered for the printer, never a screen-sized picture enlarged:
        // PostScript as a picture at its resolution, the others as lines.
        const std::vector<int> resolutions = Resolutions_Images(sortie, page);
        // An empty list means that the page carries no picture, so the drawing went out as lines.
        EXPECT_EQ(resolutions.empty(), dessins[size_t(page - 1)].extension != std::string("eps"));
        // The printer works at 600 dots an inch; 590 leaves room for rounding.
        for (int dpi : resolutions) EXPECT_GE(dpi, 590);
    }
}

// The result counts the cells a document needs. The first call gives its number of pages and a
// later page gives 1, so a caller can learn from page 0 how often to come back.
TEST_F(ZonesImage, ResultsOfTheFirstAndLaterCalls) {
    Fiche(1, 0, false);
    const QString tiff = Tiff_Trois_Pages();
    // Five documents, indexes 0 to 4: a plain picture, a TIFF of three pages, a document that is
    // not a picture, a missing picture and a GIF with its extension in capitals.
    Documents(1, {Doc(Image(QStringLiteral("a.png"), 40, 20, Rouge)), Doc(tiff),
                  Doc(folders.path(QStringLiteral("rapport.doc")), QStringLiteral("~1")),
                  Doc(folders.path(QStringLiteral("absent.png"))),
                  Doc(Image(QStringLiteral("b.GIF"), 40, 20, Bleu, pi::format::Gif))});
    Modele_Image({});
    // The cells are called outside a card print, so the model, the grid, the number of items and
    // the open job are prepared by hand.
    Lire_Modele(0, 2, 0, Entete_Impression);
    ASSERT_TRUE(Calculer_Grille_Page(Entete_Impression, Largeur_Cellule, Hauteur_Cellule));
    Nb_Elements = 7;
    platform::forms::printer().beginRun();
    EXPECT_EQ(Cellule(1, 0, 0), 1);
    EXPECT_EQ(Cellule(1, 1, 0), 3);
    EXPECT_EQ(Cellule(1, 1, 1), 1);
    EXPECT_EQ(Cellule(1, 1, 2), 1);
    // No file exists for this one either, yet it gives -1 and not the 0 of the missing picture
    // below: the two cases stay distinct.
    EXPECT_EQ(Cellule(1, 2, 0), -1);
    EXPECT_EQ(Cellule(1, 3, 0), 0);
    EXPECT_EQ(Cellule(1, 4, 0), 1);
    // Index 9 is past the five documents and raises an error instead of giving a result.
    EXPECT_THROW(Cellule(1, 9, 0), std::exception);
    platform::forms::printer().endDoc();
}

TEST_F(ZonesImage, AThreePageTiffFillsThreeCellsInPageOrder) {
    Fiche(1, 0, false);
    Documents(1, {Doc(Tiff_Trois_Pages())});
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            // Four cells for one card: its text takes the first, and the three TIFF pages take the
            // others, row by row.
            h.Colonnes = 2;
            h.Lignes = 2;
            h.Separer_Fiche_Image = -1;
            h.Conserver_Ratio = 0;
            h.Texte_Associe = 0;
            h.Nom_Image = 0;
        },
        [](std::vector<Element_Modele>& e) { Placer(e[0], 100, 100, 1000, 300); });
    Lancer_Impression(0, 0, 0, 1);
    ASSERT_EQ(Pages_Pdf(sortie), 1);
    const QImage page = Page_Couleur(sortie);
    // The colour at the middle of the cell in column i and row j, both from 0. The cell sizes are
    // in twips and are divided by 20 to reach points.
    auto milieu = [&](int i, int j) {
        return page.pixel(
            static_cast<int>(Marge_Points + (i + 0.5) * Largeur_Cellule / 20.0),
            static_cast<int>(Marge_Points +
                             (Hauteur_Ligne_Impression + (j + 0.5) * Hauteur_Cellule) / 20.0));
    };
    // A tighter margin than Zone_Couleur's will do, as the middle of a plain picture has no
    // blended edge.
    auto proche = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 &&
               std::abs(qBlue(a) - qBlue(b)) < 8;
    };
    EXPECT_TRUE(proche(milieu(1, 0), Rouge));
    EXPECT_TRUE(proche(milieu(0, 1), Vert));
    EXPECT_TRUE(proche(milieu(1, 1), Bleu));
}

TEST_F(ZonesImage, ThumbnailWithTheDocumentsOwnNameAndAMissingFile) {
    Fiche(1, 0, false);
    Fiche(2, 0, false);
    const QString imagette = Image(QStringLiteral("imagette.png"), 40, 40, Vert);
    // The document is red and its thumbnail green, so the colour on the page tells which of them
    // was printed. The name below it remains the document's, with its capitals.
    Documents(1, {Doc(Image(QStringLiteral("Photo.PNG"), 40, 40, Rouge))}, imagette);
    Documents(2, {Doc(folders.path(QStringLiteral("Perdue.png")))});
    Modele_Image([](Entete_Modele& h) {
        h.Utiliser_Imagette = -1;
        h.Nom_Image = -1;
        h.Lignes = 1;
    });
    Lancer_Impression(0, 0, 0, 1);
    ASSERT_EQ(Pages_Pdf(sortie), 2);
    EXPECT_TRUE(Texte_Pdf(sortie, 1, 1).contains(QStringLiteral("Photo.PNG")));
    const QImage premiere = Page_Couleur(sortie, 1);
    EXPECT_FALSE(Zone_Couleur(premiere, Vert).isEmpty());
    EXPECT_TRUE(Zone_Couleur(premiere, Rouge).isEmpty());
    // Card 2 has no thumbnail and its file is gone: a frame and a name.
    EXPECT_TRUE(Texte_Pdf(sortie, 2, 2).contains(QStringLiteral("Perdue.png")));
    const QImage seconde = Image_Pdf(sortie, 2, 72);
    const QRectF boite = Boite_Image();
    int sombres = 0;
    // Looks for anything dark inside the frame. The 3 points at the edges keep clear of the frame
    // itself, and the 20 at the bottom leave out the name.
    for (int y = static_cast<int>(boite.top()) + 3; y < boite.bottom() - 20; ++y) {
        for (int x = static_cast<int>(boite.left()) + 3; x < boite.right() - 3; ++x) {
            if (qGray(seconde.pixel(x, y)) < 200) ++sombres;
        }
    }
    EXPECT_EQ(sombres, 0);
    // The frame's left side.
    EXPECT_LT(qGray(seconde.pixel(static_cast<int>(Marge_Points + 1000 / 20.0),
                                  static_cast<int>(boite.center().y()))),
              128);
}

TEST_F(ZonesImage, LegendUnderThePictureAndProtectedCardsPrintTheLock) {
    const QString photo = Image(QStringLiteral("photo.png"), 40, 40, Rouge);
    for (int n : {1, 2, 3}) {
        // Card 1 gets 0, cards 2 and 3 their own number. The prints then differ: with 2 the
        // picture and its name are withheld but the legend stays, with 3 the legend is masked as
        // well.
        Fiche(n, n == 1 ? 0 : n, false);
        Documents(n, {Doc(photo, {}, QStringLiteral("Vue du port"))});
    }
    Modele_Image([](Entete_Modele& h) {
        h.Lignes = 1;
        h.Texte_Associe = -1;
        h.Encadrer_Champs = -1;
        h.Nom_Image = -1;
    });
    Lancer_Impression(0, 0, 0, 1);
    ASSERT_EQ(Pages_Pdf(sortie), 3);
    EXPECT_TRUE(Texte_Pdf(sortie, 1, 1).contains(QStringLiteral("Vue du port")));
    EXPECT_TRUE(Texte_Pdf(sortie, 1, 1).contains(QStringLiteral("photo.png")));
    EXPECT_TRUE(Texte_Pdf(sortie, 2, 2).contains(QStringLiteral("Vue du port")));
    EXPECT_TRUE(Texte_Pdf(sortie, 3, 3).contains(QStringLiteral("###########")));
    for (int page : {2, 3}) {
        // The lock, without the file's name.
        EXPECT_FALSE(Texte_Pdf(sortie, page, page).contains(QStringLiteral("photo")));
        const QImage image = Page_Couleur(sortie, page);
        EXPECT_TRUE(Zone_Couleur(image, Rouge).isEmpty()) << page;
    }
    // The unprotected card does show the red photo, so its absence on the other pages is due to
    // the protection.
    EXPECT_FALSE(Zone_Couleur(Page_Couleur(sortie, 1), Rouge).isEmpty());
}

TEST_F(ZonesImage, PictureFileTwoForAnyZoneButOne) {
    Fiche(1, 0, false);
    // Each file has its own colour, which shows which of them a zone took: zone 1 takes Bitmap1,
    // zone 5 takes Bitmap2.
    Styles_Modele.Bitmap1.Texte = Image(QStringLiteral("un.png"), 20, 20, Rouge);
    Styles_Modele.Bitmap2.Texte = Image(QStringLiteral("deux.gif"), 20, 20, Bleu, pi::format::Gif);
    ASSERT_TRUE(Mesurer_Page());
    platform::forms::printer().beginRun();
    Imprimer_Fichier_Image(0, 0, 2000, 2000, 1);
    Imprimer_Fichier_Image(3000, 0, 2000, 2000, 5);
    Imprimer_Fichier_Image(6000, 0, 2000, 2000, 1);
    platform::forms::printer().endDoc();
    const QImage page = Page_Couleur(sortie);
    // The two red squares start at 0 and 6000 twips, so their common bounding box spans the gap
    // between them: 8000 / 20 = 400 points.
    EXPECT_NEAR(Zone_Couleur(page, Rouge).width(), (6000 + 2000) / 20, 2);
    EXPECT_NEAR(Zone_Couleur(page, Bleu).left(), Marge_Points + 150, 1.5);
    // The same file drawn twice is carried once.
    QFile f(sortie);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Three drawings of two files leave two picture objects in the PDF.
    EXPECT_EQ(f.readAll().count("/Subtype /Image"), 2);
}

// The factor asked for is kept while it is below the fit; from there on, 99 % of the fit is used.
// Without the dialog, FactZoom is ignored and the picture takes that 99 % at once.
TEST_F(ZonesImage, SinglePictureScale) {
    struct Cas {
        double facteur;
        bool interactif;
        double attendu;
    };
    // A page of 1000 x 2000 and a picture of 100 x 100: the fit is 10.
    const std::vector<Cas> cas = {{3, true, 3}, {10, true, 9.9}, {12, true, 9.9}, {3, false, 9.9}};
    for (const Cas& c : cas) {
        FactZoom = c.facteur;
        EXPECT_DOUBLE_EQ(Facteur_Image_Seule(1000, 2000, 100, 100, c.interactif), c.attendu);
    }
    FactZoom = 1;
    // The tighter direction sets the fit. A picture 400 wide fits 2.5 times, so a factor of 1 is
    // kept; one 400 high fits 5 times, which gives 4.95.
    EXPECT_DOUBLE_EQ(Facteur_Image_Seule(1000, 2000, 400, 100, true), 1);
    EXPECT_DOUBLE_EQ(Facteur_Image_Seule(1000, 2000, 100, 400, false), 4.95);
}

TEST_F(ZonesImage, ZoomDialogTakesTheFactorOrRefusesIt) {
    struct Cas {
        const char* texte;
        std::optional<double> pris;
    };
    // 10000 is the highest factor taken and 0 is already refused. Comma and point both work as the
    // decimal sign. An empty second value marks a refusal.
    const std::vector<Cas> cas = {{"10000", 10000}, {"1,5", 1.5}, {"1.5", 1.5}, {"10000.5", {}},
                                  {"0", {}},        {"-1", {}},   {"abc", {}},  {"", {}}};
    for (const Cas& c : cas) {
        // The starting values differ from what a successful OK would leave, so a refusal is seen
        // to change neither of them.
        FactZoom = 2;
        Zoom_Valide = false;
        ZoomImprimante d;
        d.Text1->setText(QString::fromUtf8(c.texte));
        testsupport::ScriptedDialogs boites;
        // The message is expected for refused texts only; an accepted one closes the question
        // without it.
        if (!c.pris) {
            boites.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                                 Texte_Langue(QStringLiteral("IMPRIMER"), 23));
        }
        d.Bouton_OK->click();
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(Zoom_Valide, c.pris.has_value());
        EXPECT_DOUBLE_EQ(FactZoom, c.pris.value_or(2));
    }
    // A stored factor of 0 could not be accepted, so the dialog opens with 1.
    FactZoom = 0;
    ZoomImprimante d;
    EXPECT_EQ(d.Text1->text(), QStringLiteral("1"));
    d.show();
    d.Text1->setText(QStringLiteral("7"));
    QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the text box, so the result does not depend on the keyboard focus. Escape
    // there puts back the text the dialog opened with and leaves the dialog open.
    QApplication::sendEvent(d.Text1, &echap);
    EXPECT_EQ(d.Text1->text(), QStringLiteral("1"));
    EXPECT_TRUE(d.isVisible());
}

TEST_F(ZonesImage, SinglePicturePrintsWhatTheControlHoldsOrNothingOnCancel) {
    const QString chemin = Image(QStringLiteral("seule.png"), 200, 100, Rouge);
    pi::PictureBox boite;
    ASSERT_TRUE(boite.loadFile(chemin));
    QFile::remove(chemin);  // printed from the control, never from the file
    {
        testsupport::ScriptedDialogs boites;
        // Runs while the dialog is up, as the print call does not return until it is closed.
        boites.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<ZoomImprimante*>(w);
            ASSERT_NE(d, nullptr);
            d->Bouton_Annuler->click();
        });
        // Measuring the page would put its width here, so a value still 0 afterwards shows that
        // Annuler ended the call before that.
        Largeur_Page = 0;
        Imprimer_Image_Seule(&boite, true, false);
        EXPECT_FALSE(QFile::exists(sortie));
        EXPECT_EQ(Largeur_Page, 0);  // no printer measured
    }
    testsupport::ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) {
        auto* d = dynamic_cast<ZoomImprimante*>(w);
        ASSERT_NE(d, nullptr);
        d->Text1->setText(QStringLiteral("4"));
        d->Bouton_OK->click();
    });
    Imprimer_Image_Seule(&boite, true, false);
    ASSERT_EQ(Pages_Pdf(sortie), 1);
    // 4 printer pixels (600 an inch) a picture pixel: 800 x 400, centred.
    const QRect rouge = Zone_Couleur(Page_Couleur(sortie), Rouge);
    // 800 printer pixels at 600 an inch are 96 points, and 400 are 48.
    EXPECT_NEAR(rouge.width(), 800 * 72 / 600.0, 1.5);
    EXPECT_NEAR(rouge.height(), 400 * 72 / 600.0, 1.5);
    EXPECT_NEAR(rouge.center().x(), Marge_Points + Largeur_Page_Pixels / 2 * 72 / 600.0, 1.5);

    // After that accepted print, the close box leaves its answer and prints
    // again; Escape away from the factor box is Annuler and prints nothing.
    const struct {
        const char* nom;
        std::function<void(ZoomImprimante*)> fermer;
        bool imprime;
    } fermetures[] = {
        {"close box", [](ZoomImprimante* d) { d->close(); }, true},
        {"Escape",
         [](ZoomImprimante* d) {
             QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d->Bouton_OK, &echap);
         },
         false},
    };
    for (const auto& f : fermetures) {
        SCOPED_TRACE(f.nom);
        // Without the old PDF, the existence of the file tells whether this turn printed.
        QFile::remove(sortie);
        boites.expectModal([&f](QWidget* w) {
            auto* d = dynamic_cast<ZoomImprimante*>(w);
            ASSERT_NE(d, nullptr);
            f.fermer(d);
            EXPECT_FALSE(d->isVisible());
        });
        Imprimer_Image_Seule(&boite, true, false);
        EXPECT_EQ(QFile::exists(sortie), f.imprime);
    }
}

// A long run: the window repaints while the cards print, and clicks made
// meanwhile are not taken as commands.
TEST_F(ZonesImage, AThousandCardRunRepaintsAndTakesNoCommand) {
    const QString imagettes[] = {Image(QStringLiteral("i0.png"), 64, 48, Rouge),
                                 Image(QStringLiteral("i1.png"), 64, 48, Vert),
                                 Image(QStringLiteral("i2.png"), 64, 48, Bleu)};
    {
        // The thousand cards are added in one transaction, and the block closes the recordset and
        // the transaction before the print opens the table.
        platform::db::Transaction t(Base_Courante);
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("Films"), platform::db::RecordsetType::Table);
        for (int n = 1; n <= 1000; ++n) {
            rs.addNew();
            rs.setField(QStringLiteral("Titre"), QStringLiteral("Film %1").arg(n));
            rs.setField(QStringLiteral("Annee"), 1900 + n % 100);
            rs.setField(QStringLiteral("stock$cpt"), n);
            rs.setField(QStringLiteral("stock$Protection"), Value::integer(0));
            const QString photo = QStringLiteral("/photos/P%1.JPG").arg(n);
            // The documents are placed within the addNew that creates the card, where Documents()
            // would have to find and edit it again. The photo files do not exist; the cards print
            // their thumbnails.
            Placer_Documents(rs, {Doc(photo)}, 1);
            rs.setField(QStringLiteral("stock$imagette"), imagettes[n % 3]);
            rs.update();
        }
        t.commit();
    }
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            h.Colonnes = 2;
            h.Lignes = 3;
            h.Utiliser_Imagette = -1;
            h.Conserver_Ratio = -1;
        },
        [](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 2400, 200, 3000, 300);
            Placer(Item(e, QStringLiteral("Annee")), 2400, 600, 3000, 300);
            Placer(e[static_cast<std::size_t>(Nb_Elements - 3)], 150, 200, 2100, 1600);
        });

    // The window, a command button on it, and a timer that clicks it and
    // asks for a repaint while the run goes on.
    QWidget fenetre;
    fenetre.resize(300, 200);
    QPushButton bouton(QStringLiteral("Commande"), &fenetre);
    bouton.setGeometry(10, 10, 120, 30);
    int commandes = 0;
    QObject::connect(&bouton, &QPushButton::clicked, [&] { ++commandes; });
    // Counts the paint events of the window and returns false, so that the window still handles
    // them.
    struct Peintures : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } peintures;
    fenetre.installEventFilter(&peintures);
    fenetre.show();
    // Lets the paints caused by show() happen now, so that they fall into peintures_avant and not
    // into the count of the run.
    QApplication::processEvents();
    bool en_cours = false;
    int tics = 0, commandes_pendant = 0, peintures_pendant = 0;
    const int peintures_avant = peintures.n;
    QTimer minuterie;
    minuterie.setInterval(20);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        // Ticks count only while Lancer_Impression is running with a print job open, so the
        // results speak of the printing itself.
        if (!en_cours || !platform::forms::printer().jobOpen()) return;
        ++tics;
        // The counts are taken before the new repaint and click are asked for, so each tick
        // records the effect of the earlier ones.
        commandes_pendant = commandes;
        peintures_pendant = peintures.n - peintures_avant;
        fenetre.update();
        const QPointF centre(bouton.rect().center());
        // Posted events wait in the queue until the run handles events, as real clicks would, and
        // Qt deletes them afterwards. They must therefore be made with new.
        QApplication::postEvent(
            &bouton, new QMouseEvent(QEvent::MouseButtonPress, centre, bouton.mapToGlobal(centre),
                                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QApplication::postEvent(
            &bouton, new QMouseEvent(QEvent::MouseButtonRelease, centre, bouton.mapToGlobal(centre),
                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    });
    minuterie.start();
    en_cours = true;
    Lancer_Impression(0, 0, 0, 1);
    en_cours = false;
    minuterie.stop();

    // 166 full pages hold 996 cards; the last four need one more.
    EXPECT_EQ(Pages_Pdf(sortie), 167);  // 1,000 cards, six a page
    EXPECT_TRUE(Texte_Pdf(sortie, 167, 167).contains(QStringLiteral("Film 1000")));
    // The timer fires only if the run handles events. At least two ticks are needed, since the
    // first has no earlier click or repaint to report.
    EXPECT_GE(tics, 2);
    EXPECT_GE(peintures_pendant, 1);
    EXPECT_EQ(commandes_pendant, 0);
    // The clicks made during the run are gone; the button works again after.
    QApplication::processEvents();
    EXPECT_EQ(commandes, 0);
    // A direct click still counts, so the zero above does not come from a button that was left
    // disabled or unconnected.
    bouton.click();
    EXPECT_EQ(commandes, 1);
}

}  // namespace
