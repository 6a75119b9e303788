/*
 * Checks the information dialogs by comparing their labels with the file on disk and with the
 * picture held in memory. InfoImage and InfoDocument take no argument and find their subject
 * through the global Controle_Document_Affiche, so a test prepares the control and sets that
 * global before it builds them; ImageInfoFrm is given the control directly. The control's tag
 * tells which file or document is meant and can differ from the path that was loaded. The last
 * test goes through the image window and checks which dialog each edition opens.
 */
#include <Magick++.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>

#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/regional.h"
#include "fixture.h"
#include "imagewindow/infoimage.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"

namespace imageur_test {
namespace {

QString T(const char* section, int numero) {
    return Texte_Langue(QString::fromLatin1(section), numero);
}

// Owns the control that the dialogs describe, so it outlives every dialog built in a test body.
class Informations : public Carte_Cinq_Documents {
  protected:
    void TearDown() override {
        // The global points at a member of this fixture, which is destroyed right after, so it is
        // cleared before anything else.
        Controle_Document_Affiche = nullptr;
        // Without this the French settings of one test would still apply in the next.
        Remplacer_Locale_Systeme(nullptr);
        Carte_Cinq_Documents::TearDown();
    }
    // The control shows the file and its tag is `tag` (the path by default).
    void Montrer(const QString& chemin, const QString& tag = {}) {
        controle.loadFile(chemin);
        // The default argument is a null string, and isNull is true for that alone. An empty but
        // non-null tag would be kept as it is.
        controle.setTag(tag.isNull() ? chemin : tag);
        Controle_Document_Affiche = &controle;
    }
    pi::PictureBox controle;
};

TEST_F(Informations, APictureIsDescribedByItsOwnFileAndItsPictureInMemory) {
    const QString jpeg300 = folders.path("photo300.jpg");
    {
        Magick::Image image(Magick::Geometry(80, 60), Magick::ColorRGB(0.8, 0.2, 0.1));
        // The units are set to pixels per inch so that the density of 300 below is written as dots
        // per inch. Without units the file would not say what the 300 refers to.
        image.resolutionUnits(MagickCore::PixelsPerInchResolution);
        image.density(Magick::Geometry(300, 300));
        image.magick("JPEG");
        image.write(jpeg300.toStdString());
    }
    const QString trait = folders.path("trait.png");
    pi::Picture::blank(40, 30, 1, qRgb(255, 255, 255)).save(trait, pi::format::Png);
    // A precondition of the second row, where 0 means that no resolution is given: a PNG carrying
    // one would call for another label.
    ASSERT_EQ(pi::readFileInfo(trait).xDpi, 0);

    // The number of colours is 2 to the power of the depth: 1 bit gives 2 and 24 bits give
    // 16,777,216.
    struct Cas {
        QString chemin;
        QString tag;
        int profondeur;
        qint64 couleurs;
        int dpi;  // 0: not given
        const char* format;
    } cas[] = {
        {jpeg300, {}, 24, 16777216, 300, "JPEG"},
        {trait, {}, 1, 2, 0, "PNG"},
        // A thumbnail's tag: a key, "|" and the document's path.
        {jpeg300, QStringLiteral("K12|") + jpeg300, 24, 16777216, 300, "JPEG"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.tag.isEmpty() ? c.chemin : c.tag).toStdString());
        Montrer(c.chemin, c.tag);
        // Built only after Montrer, since it takes its picture from the global. A new dialog is
        // made for each row.
        InfoImage f;
        const pi::Picture& image = controle.picture();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("ORVANTEL - ") + T("INFOIMAG", 1));
        EXPECT_EQ(f.Frame2->title(), T("INFOIMAG", 8));
        EXPECT_EQ(f.Label1->text(), T("INFOIMAG", 2) + QLatin1Char(' ') +
                                        QString::number(image.width()) + QLatin1Char(' ') +
                                        T("INFOIMAG", 4));
        EXPECT_EQ(f.Label3->text(), T("INFOIMAG", 5) + QLatin1Char(' ') +
                                        QString::number(c.profondeur) + QLatin1Char(' ') +
                                        T("INFOIMAG", 14) + QStringLiteral(" (") +
                                        QString::number(c.couleurs) + QLatin1Char(' ') +
                                        T("INFOIMAG", 15) + QLatin1Char(')'));
        // Without a resolution the label shows a text of the language table, otherwise " 300 dpi".
        // The same ending serves both directions.
        const QString dpi = c.dpi == 0 ? QLatin1Char(' ') + T("INFOIMAG", 13)
                                       : QStringLiteral(" %1 dpi").arg(c.dpi);
        EXPECT_EQ(f.Label4->text(), T("INFOIMAG", 6) + dpi);
        EXPECT_EQ(f.Label5->text(), T("INFOIMAG", 7) + dpi);
        EXPECT_EQ(f.Label6->text(), T("INFOIMAG", 16) + QStringLiteral(" 1"));
        // The path is expected without the "K12|" of the third row, so the dialog has to cut the
        // key off before using the tag as a file name.
        EXPECT_EQ(f.Label7->text(), T("INFOIMAG", 9) + QLatin1Char(' ') + c.chemin.toLower());
        EXPECT_EQ(f.Label8->text(),
                  T("INFOIMAG", 10) + QLatin1Char(' ') + QString::fromLatin1(c.format));
        EXPECT_EQ(f.Label9->text(), T("INFOIMAG", 11) + QLatin1Char(' ') +
                                        QString::number(image.decodedSize()) + QLatin1Char(' ') +
                                        T("INFOIMAG", 12));
        // The size on disk comes from the file, the one in Label9 from the decoded picture. For a
        // compressed format the two differ widely.
        EXPECT_EQ(f.Label10->text(), T("INFOIMAG", 17) + QLatin1Char(' ') +
                                         QString::number(QFileInfo(c.chemin).size()) +
                                         QLatin1Char(' ') + T("INFOIMAG", 12));
        // The viewer edition's dialog (the image window's plain tag): no sign
        // position, the picture as loaded.
        if (!c.tag.isEmpty()) continue;
        ImageInfoFrm g(controle);
        EXPECT_EQ(g.FileFormat->text(), QString::fromLatin1(c.format));
        EXPECT_EQ(g.ImageSized->text(),
                  QString::number(QFileInfo(c.chemin).size()) + QStringLiteral(" bytes"));
        EXPECT_EQ(g.ImageSize->text(),
                  QString::number(image.decodedSize()) + QStringLiteral(" bytes"));
    }
}

TEST_F(Informations, AMissingFileOrALongPathLeaveTheOtherLabelsFilled) {
    // Nested deep enough for the path to be longer than the label accepts, which brings out the
    // "..." checked below.
    const QString dossier = folders.path("un/deux/trois/quatre/cinq/six/sept/huit/neuf");
    QDir().mkpath(dossier);
    const QString long_chemin = dossier + QStringLiteral("/une-photo-au-nom-long.jpg");
    QFile::copy(jpeg, long_chemin);
    Montrer(long_chemin);
    // The order matters: the file must exist when it is loaded and be gone when the dialog is
    // built. What is known from memory can then still be shown, while what needs the file cannot.
    QFile::remove(long_chemin);  // the picture is still shown
    InfoImage f;
    // The 120 is the width of the card's JPEG, read from the picture in memory.
    EXPECT_TRUE(f.Label1->text().contains(QStringLiteral(" 120 ")));
    EXPECT_TRUE(f.Label7->text().contains(QStringLiteral("...")));
    // The shortening takes from the middle: the last folder and the file name stay whole.
    EXPECT_TRUE(f.Label7->text().endsWith(QStringLiteral("neuf/une-photo-au-nom-long.jpg")));
    // Format and disk size cannot be read: their labels keep their captions.
    EXPECT_EQ(f.Label8->text(), QStringLiteral("Format :"));
    EXPECT_EQ(f.Label10->text(), QStringLiteral("Taille  disque : "));
    EXPECT_TRUE(f.Label9->text().startsWith(T("INFOIMAG", 11) + QLatin1Char(' ')));

    ImageInfoFrm g(controle);
    EXPECT_EQ(g.windowTitle(), T("IMAGEINFO", 1));
    EXPECT_EQ(g.CompressionLbl->text(), T("IMAGEINFO", 8));
    EXPECT_EQ(g.Dimensions->text(), QStringLiteral("120 x 90"));
    EXPECT_EQ(g.BitDepth->text(), QStringLiteral("24 bit(s) par pixel"));
    // This dialog leaves the field empty when the file is gone, where InfoImage keeps its caption.
    // Dimensions and depth still come from memory.
    EXPECT_EQ(g.ImageSized->text(), QString());
}

// No file is loaded into the control here: the dialog works from the tag alone. "~1 " before the
// path gives type 1 and its name, "~0 " gives type 0 and the bare caption, and an empty tag leaves
// date and size as captions only.
TEST_F(Informations, ADocumentIsDescribedByItsTypeDateAndSize) {
    struct Cas {
        QString tag;
        QString type;
        bool fichier;
    } cas[] = {
        {QStringLiteral("~1 ") + lettre,
         T("DOCUMENT", 1) + QLatin1Char(' ') + Types_Documents[1].Libelle, true},
        {QStringLiteral("~0 ") + outil, T("DOCUMENT", 1), true},
        {QString(), T("DOCUMENT", 1), false},
    };
    // The date and time in the regional settings' form, seconds included.
    const QLocale francais(QLocale::French, QLocale::France);
    // A fixed locale makes the expected text the same on every machine, whatever its own settings.
    Remplacer_Locale_Systeme(&francais);
    // Day and month differ, so a swapped order would show: 4 March has to read 04/03. The hour is
    // expected without a leading zero, the minutes and seconds with one.
    const QDateTime modifie(QDate(2021, 3, 4), QTime(9, 5, 7));
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tag.toStdString());
        controle.setTag(c.tag);
        Controle_Document_Affiche = &controle;
        QString chemin;
        int type = 0;
        // Splits the tag back into path and type. For the empty tag the path is not used, as
        // fichier is false.
        Decoder_Tag_Document(c.tag, chemin, type);
        if (c.fichier) {
            QFile fichier(chemin);
            // setFileTime needs the file open. It is closed at the end of this block, before the
            // dialog reads the date.
            ASSERT_TRUE(fichier.open(QIODevice::ReadWrite));
            ASSERT_TRUE(fichier.setFileTime(modifie, QFileDevice::FileModificationTime));
        }
        InfoDocument f;
        EXPECT_EQ(f.windowTitle(), T("DOCUMENT", 3));
        EXPECT_EQ(f.Label1->text(), c.type);
        if (c.fichier) {
            const QFileInfo info(chemin);
            EXPECT_EQ(f.Label8->text(), T("DOCUMENT", 2) + QStringLiteral(" 04/03/2021 9:05:07"));
            EXPECT_EQ(f.Label9->text(), T("INFOIMAG", 17) + QLatin1Char(' ') +
                                            QString::number(info.size()) + QLatin1Char(' ') +
                                            T("INFOIMAG", 12));
        } else {
            EXPECT_EQ(f.Label8->text(), T("DOCUMENT", 2));
            EXPECT_EQ(f.Label9->text(), T("INFOIMAG", 17));
        }
    }
}

// The viewer's dialog names a picture without compression in the program's
// language; the kinds of compression keep their technical names.
TEST_F(Informations, NoCompressionIsSaidInTheProgramLanguage) {
    const QString bitmap = folders.path("plan.bmp");
    pi::Picture::blank(40, 30, 24, qRgb(10, 200, 30)).save(bitmap, pi::format::Bmp);
    // Hides the fixture's member of the same name within this test.
    const QString jpeg = folders.path("photo.jpg");
    pi::Picture::blank(40, 30, 24, qRgb(10, 200, 30)).save(jpeg, pi::format::Jpeg);
    struct Cas {
        int langue;
        // A reference to one of the two paths above, which outlive the table.
        const QString& chemin;
        // Only the uncompressed file has a word that follows the language, "Aucune" for 1 and
        // "None" for 3. JPEG is expected unchanged in both.
        const char* attendu;
    } cas[] = {{1, bitmap, "Aucune"}, {3, bitmap, "None"}, {1, jpeg, "JPEG"}, {3, jpeg, "JPEG"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.attendu);
        // Set before the dialog is built, since its texts are chosen then.
        Langue = c.langue;
        Montrer(c.chemin);
        ImageInfoFrm g(controle);
        EXPECT_EQ(g.Compression->text(), QString::fromLatin1(c.attendu));
    }
    // The last row leaves 3 in the global, so the language goes back to 1 here.
    Langue = 1;
}

TEST_F(Informations, TheImageWindowShowsTheDialogOfItsEdition) {
    Fenetre w;
    for (bool pro : {true, false}) {
        // Changed while the window is already open, so the choice of dialog has to be made at the
        // click and not when the window was built.
        Edition_Pro = pro;
        testsupport::ScriptedDialogs dialogues;
        QString montre;
        // Announced before the click, because the modal dialog holds up the call below until it
        // closes. The name is noted while the dialog is still there.
        dialogues.expectModal([&](QWidget* d) { montre = d->objectName(); });
        w.f.IMAG_INFORMATIONS_Click();
        EXPECT_EQ(montre, pro ? QStringLiteral("InfoImage") : QStringLiteral("ImageInfoFrm"));
        // The click has to point the global at the window's own control, which is where InfoImage
        // looks for its picture.
        EXPECT_EQ(Controle_Document_Affiche.data(), w.f.Imageaccusoft);
        EXPECT_TRUE(Paniers_Premier_Plan_Permis);
    }
}

}  // namespace
}  // namespace imageur_test
