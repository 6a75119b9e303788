/*
 * Checks saving the shown picture under another name and format, then making a card point to the
 * result. Reenregistrer_Image takes the picture from a control whose tag holds its path, asks for
 * a target, may ask about the colour depth, and returns the written path or an empty string.
 * Changer_Image adds the update of the card and its thumbnail and returns whether it was done. The
 * card lives both in the database, through Rs_Selection, and in the globals Documents_Fiche and
 * Nb_Documents. Tests script the answers first, then compare files, returned values and the card
 * read back.
 */
#include <gtest/gtest.h>

#include <Magick++.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <list>

#include "core/boite_gear_ext.h"
#include "core/langue.h"
#include "documents/acquisition.h"
#include "documents/libelle_document.h"
#include "documents/reenregistrer.h"
#include "fixture.h"
#include "mainwindow/orvantel.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/refus_ecriture.h"
#include "testsupport/scripteddialogs.h"

namespace documents_test {
namespace {

namespace pi = platform::imaging;
using Answer = platform::forms::Answer;

class Reenregistrement : public Base_Documents {
  protected:
    // Both resets follow the base set-up, so each test starts from the same state whatever an
    // earlier one left behind.
    void SetUp() override {
        Base_Documents::SetUp();
        Reinitialiser_Taux_Reenregistrement();
        Reinitialiser_BoiteGearExt();
    }
    // A picture file of that depth, shown in `controle` with its path as tag.
    QString Montrer(const char* nom, int profondeur, int format) {
        const QString chemin = folders.path(QString::fromLatin1(nom));
        // A gradient: more colours than any palette holds.
        QImage degrade(60, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y) {
            // Red identifies x and green identifies y, so the 60 by 40 pixels give 2400 different
            // colours, well over 256. The largest values are 236, 234 and 196, so no channel
            // overflows.
            for (int x = 0; x < 60; ++x) degrade.setPixel(x, y, qRgb(x * 4, y * 6, (x + y) * 2));
        }
        pi::Picture image = pi::Picture::fromImage(degrade);
        // Only 1 and 8 reduce the gradient; 24 leaves it in full colour.
        if (profondeur == 1) image.reduceToMono();
        if (profondeur == 8) image.octree(8);
        image.save(chemin, format);
        // The control is loaded from the saved file, so it shows what the format really kept. The
        // tag has to be that same path: the save dialog's starting folder and name are checked
        // against it.
        controle.loadFile(chemin);
        controle.setTag(chemin);
        return chemin;
    }
    pi::PictureBox controle;
};

// The extension typed by the user decides the allowed depths. A 24-bit picture saved as .gif must
// drop to 8 after question 13, and a 1-bit one saved as .jpg must rise to 24 after question 14.
// The .ico row asks nothing but turns 60 by 40 into 32 by 32, and .jpeg or no extension writes
// nothing.
TEST_F(Reenregistrement, TheDepthIsBroughtIntoTheFormatsRangeAfterAQuestion) {
    struct Cas {
        const char* source;
        int profondeur;
        int format;
        const char* cible;
        std::optional<Answer> reponse;  // the depth question, none when not asked
        int question;                   // IMAGE 13 (fewer colours) or 14 (more)
        int profondeur_ecrite;          // 0: nothing written
        QSize taille;
    } cas[] = {
        {"couleurs.png", 24, pi::format::Png, "reduite.gif", Answer::Yes, 13, 8, {60, 40}},
        {"couleurs2.png", 24, pi::format::Png, "refusee.gif", Answer::No, 13, 0, {}},
        {"trait.png", 1, pi::format::Png, "promue.jpg", Answer::Yes, 14, 24, {60, 40}},
        {"palette.png", 8, pi::format::Png, "diffusee.sgi", Answer::Yes, 13, 4, {60, 40}},
        {"icone.png", 24, pi::format::Png, "icone.ico", std::nullopt, 0, 24, {32, 32}},
        {"meme.png", 24, pi::format::Png, "copie.bmp", std::nullopt, 0, 24, {60, 40}},
        {"long.png", 24, pi::format::Png, "nom.jpeg", std::nullopt, 0, 0, {}},
        {"sans.png", 24, pi::format::Png, "sansextension", std::nullopt, 0, 0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.cible);
        const QString source = Montrer(c.source, c.profondeur, c.format);
        const QString cible = folders.path(QString::fromLatin1(c.cible));
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectSave(cible);
        // The question is scripted after the save dialog because it depends on the extension
        // chosen there.
        if (c.reponse) {
            dialogues.expectMessage(*c.reponse, Texte_Langue(QStringLiteral("IMAGE"), c.question));
        }
        const QString ecrit = Reenregistrer_Image(controle, nullptr);
        // The dialog opens on the document's own folder and name and asks
        // before it replaces a file.
        ASSERT_EQ(dialogues.fileRequests().size(), 1u);
        EXPECT_EQ(dialogues.fileRequests()[0].initialDir, folders.root());
        EXPECT_EQ(dialogues.fileRequests()[0].fileName, QString::fromLatin1(c.source));
        EXPECT_TRUE(dialogues.fileRequests()[0].overwritePrompt);
        // A refused question and an unaccepted extension both return an empty string and leave no
        // file; they differ by the message count, 1 for refusee.gif and 0 for nom.jpeg. The
        // remaining checks read the target, so they are skipped.
        if (c.profondeur_ecrite == 0) {
            EXPECT_EQ(ecrit, QString());
            EXPECT_FALSE(QFile::exists(cible));
            EXPECT_EQ(dialogues.messages().size(), c.reponse ? 1u : 0u);
            continue;
        }
        EXPECT_EQ(ecrit, cible);
        const pi::Info lu = pi::readFileInfo(cible);
        if (c.profondeur_ecrite == 4) {
            // SGI keeps whole bytes a channel: the 16 colours are what tells.
            const QImage relue = pi::Picture::fromFile(cible).toImage();
            QSet<QRgb> couleurs;
            for (int y = 0; y < relue.height(); ++y) {
                for (int x = 0; x < relue.width(); ++x) couleurs.insert(relue.pixel(x, y));
            }
            EXPECT_LE(couleurs.size(), 16);
            // More than two colours shows that the picture was not simply reduced to black and
            // white.
            EXPECT_GT(couleurs.size(), 2);
        } else {
            EXPECT_EQ(lu.bitsPerPixel, c.profondeur_ecrite);
        }
        EXPECT_EQ(QSize(lu.width, lu.height), c.taille);
        EXPECT_TRUE(QFile::exists(source));
        // A finished save must leave no picture behind in the shared Accu_Convert.
        EXPECT_FALSE(Accu_Convert().hasPicture());
    }
}

// The GIF is turned away before any file dialog opens. A cancelled dialog gives the same empty
// result but without a message.
TEST_F(Reenregistrement, AGifIsNeverSavedAndACancelChangesNothing) {
    const QString gif = Montrer("anime.gif", 8, pi::format::Gif);
    {
        testsupport::ScriptedDialogs dialogues;
        // Just the first ten characters of the text are scripted.
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("LIMITES"), 1).left(10));
        EXPECT_EQ(Reenregistrer_Image(controle, nullptr), QString());
        EXPECT_TRUE(dialogues.fileRequests().empty());
    }
    Montrer("photo.png", 24, pi::format::Png);
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectSave(folders.path("premiere.bmp"));
        EXPECT_EQ(Reenregistrer_Image(controle, nullptr), folders.path("premiere.bmp"));
        // The empty answer plays the user cancelling. The file written by the first save remains
        // for the block below to choose again.
        dialogues.expectSave(std::nullopt);
        EXPECT_EQ(Reenregistrer_Image(controle, nullptr), QString());
    }
    // An existing file chosen again is replaced whole by the new picture.
    const QString existant = folders.path("premiere.bmp");
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectSave(existant);
        // No message is scripted for the replacement, as the question about overwriting belongs to
        // the file dialog itself.
        EXPECT_EQ(Reenregistrer_Image(controle, nullptr), existant);
        EXPECT_EQ(pi::readFileInfo(existant).format, QStringLiteral("BMP"));
    }
}

// A card whose document is a stored picture, with a thumbnail.
class ChangementImage : public Reenregistrement {
  protected:
    // Builds the card in order: folder, record, files, then the record's fields. The stored
    // picture, its source and the thumbnail are copies of the same bytes under three paths, so the
    // tests can tell by existence alone which one was removed.
    void SetUp() override {
        Reenregistrement::SetUp();
        QDir().mkpath(folders.path("stock"));
        Dossier_Stockage = folders.path("stock/");
        FormatImagette = 1;
        rs = Table_Avec_Une_Fiche();
        // A second recordset on the table, apart from rs; the helpers below read and write the
        // card through this one.
        Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"));
        Rs_Selection.moveFirst();
        stockee = folders.path("stock/photo.png");
        pi::Picture::blank(60, 40, 24, qRgb(10, 200, 30)).save(stockee, pi::format::Png);
        source = folders.path("photo-originale.png");
        QFile::copy(stockee, source);
        imagette = folders.path("stock/Iancienne.jpg");
        QFile::copy(stockee, imagette);
        // The fields come in the order Cible, Source, Label, Commentaire. The card thus starts
        // with both a stored copy and an original, and with an empty label.
        Documents_Fiche = {{stockee, source, QString(), QStringLiteral("vue")}};
        Nb_Documents = 1;
        Document_Courant = 0;
        // The thumbnail has its own column, written between edit and update; the document list is
        // stored separately by Ecrire_Documents.
        Rs_Selection.edit();
        Rs_Selection.setField(QStringLiteral("stock$imagette"), imagette);
        Rs_Selection.update();
        Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents);
        controle.loadFile(stockee);
        controle.setTag(stockee);
    }
    // The recordsets are closed before the base fixture's own TearDown runs.
    void TearDown() override {
        Rs_Selection.close();
        rs.close();
        Reenregistrement::TearDown();
    }
    // Queries again so that the list comes from the database and not from memory, then cuts it to
    // the count that was read. It also leaves Rs_Selection on the first record, which is why tests
    // call it before reading the thumbnail field.
    Liste_Documents Liste_Ecrite() {
        Rs_Selection.requery();
        Rs_Selection.moveFirst();
        Liste_Documents liste;
        int nombre = 0, courant = 0;
        Lire_Documents(Rs_Selection, liste, nombre, courant);
        liste.resize(static_cast<size_t>(nombre));
        return liste;
    }
    platform::db::Recordset rs;
    QString stockee, source, imagette;
};

// The new file becomes the Source and Cible is emptied, so the card no longer names its stored
// copy. The label is made again from the new path, while the comment is kept.
TEST_F(ChangementImage, TheCardPointsToTheNewFileWithANewThumbnail) {
    const QString nouveau = folders.path("nouvelle.bmp");
    testsupport::ScriptedDialogs dialogues;
    dialogues.expectSave(nouveau);
    ASSERT_TRUE(Changer_Image(controle, nullptr));
    const Liste_Documents liste = Liste_Ecrite();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Source, nouveau);
    EXPECT_EQ(liste[0].Cible, QString());
    EXPECT_EQ(liste[0].Label, Libelle_Document(nouveau, -1));
    EXPECT_EQ(liste[0].Commentaire, QStringLiteral("vue"));
    const QString nouvelle = Rs_Selection.field(QStringLiteral("stock$imagette")).toString();
    EXPECT_NE(nouvelle, imagette);
    EXPECT_TRUE(QFile::exists(nouvelle));
    // The old thumbnail is the one file removed, once the card names another.
    EXPECT_FALSE(QFile::exists(imagette));
    // The former files stay.
    EXPECT_TRUE(QFile::exists(stockee));
    EXPECT_TRUE(QFile::exists(source));
    EXPECT_EQ(controle.picture().width(), 60);
}

// Covers two ways to stop: No to the depth question, after the save dialog, and a picture of
// several pages, before it.
TEST_F(ChangementImage, AMultiPagePictureOrANoLeaveTheCardAsItWas) {
    {
        testsupport::ScriptedDialogs dialogues;
        // The stored picture has 24 bits, so choosing .gif brings question 13.
        dialogues.expectSave(folders.path("reduite.gif"));
        dialogues.expectMessage(Answer::No, Texte_Langue(QStringLiteral("IMAGE"), 13));
        EXPECT_FALSE(Changer_Image(controle, nullptr));
    }
    const QString pages = folders.path("pages.tif");
    std::list<Magick::Image> images;
    for (int i = 0; i < 2; ++i) {
        images.emplace_back(Magick::Geometry(30, 20), Magick::ColorRGB(0.2 * i, 0.5, 0.8));
        images.back().magick("TIFF");
    }
    // The last argument joins both images in one TIFF file, which makes it a picture of two pages.
    Magick::writeImages(images.begin(), images.end(), pages.toStdString(), true);
    controle.loadFile(pages);
    controle.setTag(pages);
    {
        testsupport::ScriptedDialogs dialogues;
        // No save dialog is scripted, because message 3 has to come first.
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("IMAGE"), 3));
        EXPECT_FALSE(Changer_Image(controle, nullptr));
    }
    // One reading serves both attempts: had either changed the card, Cible or the thumbnail would
    // differ here.
    const Liste_Documents liste = Liste_Ecrite();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Cible, stockee);
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$imagette")).toString(), imagette);
    EXPECT_TRUE(QFile::exists(imagette));
}

// A card the engine refuses to write: the saved file is the user's and stays,
// the thumbnail made for the card goes again, the card and the form's list
// are as stored and the refusal is told.
TEST_F(ChangementImage, ARefusedWriteLeavesTheCardAndItsThumbnail) {
    // Set only now, since the fixture's own writes to the card had to succeed first.
    ASSERT_TRUE(testsupport::refuseUpdates(Base_Courante.handle(), "Photos"));
    // This local hides the member of the same name: here stockee is the list as stored, not the
    // picture's path.
    const Liste_Documents stockee = Liste_Ecrite();
    // Comparing the folder's listing before and after catches a new thumbnail left behind as well
    // as an old one deleted too early.
    const QStringList stock = QDir(folders.path("stock")).entryList(QDir::Files);
    const QString nouveau = folders.path("nouvelle.bmp");
    testsupport::ScriptedDialogs dialogues;
    dialogues.expectSave(nouveau);
    dialogues.expectMessage(Answer::Ok, QStringLiteral("3022"));
    EXPECT_FALSE(Changer_Image(controle, nullptr));
    // Nothing pending means that the save dialog and the refusal message were both shown.
    EXPECT_FALSE(dialogues.pending());
    EXPECT_EQ(Liste_Ecrite(), stockee);
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$imagette")).toString(), imagette);
    EXPECT_EQ(QDir(folders.path("stock")).entryList(QDir::Files), stock);
    EXPECT_TRUE(QFile::exists(nouveau));
    ASSERT_EQ(Nb_Documents, 1);
    // The list in memory must match the stored one again, or the form would show a change the
    // database does not hold.
    EXPECT_EQ(Documents_Fiche[0], stockee[0]);
}

// The designed filters of the save-as and of the single-file acquisition
// name every file, and every picture file, in the program's language.
TEST_F(Reenregistrement, TheDesignedFiltersSpeakTheProgramLanguage) {
    Montrer("filtre.png", 24, pi::format::Png);
    // The acquisition asks the main window for its source: files.
    Orvantel fenetre;
    // Creating the window is enough to make it the one Fenetre_Orvantel returns.
    ASSERT_EQ(Fenetre_Orvantel(), &fenetre);
    const struct {
        int langue;
        const char* tous;
        const char* images;
    } cas[] = {{1, "Tous les fichiers", "Tous les fichiers images"},
               {3, "All files", "All picture files"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tous);
        // Set before both calls, because each filter is expected in the language current when its
        // dialog opens.
        Langue = c.langue;
        testsupport::ScriptedDialogs dialogues;
        // Both dialogs are cancelled, as only their recorded requests matter: index 0 is the save,
        // index 1 the acquisition.
        dialogues.expectSave(std::nullopt);
        EXPECT_EQ(Reenregistrer_Image(controle, nullptr), QString());
        dialogues.expectOpen(std::nullopt);
        Meme_Fiche = false;
        Acquerir_Image(1);
        ASSERT_EQ(dialogues.fileRequests().size(), 2u);
        // The save filter shows the pattern in its label, as in "All files (*.*)|*.*|". The
        // acquisition filter does not, and its second entry is the one for pictures.
        EXPECT_TRUE(dialogues.fileRequests()[0].filter.startsWith(QString::fromUtf8(c.tous) +
                                                                  QStringLiteral(" (*.*)|*.*|")))
            << dialogues.fileRequests()[0].filter.left(40).toStdString();
        EXPECT_TRUE(dialogues.fileRequests()[1].filter.startsWith(
            QString::fromUtf8(c.tous) + QStringLiteral("|*.*|") + QString::fromUtf8(c.images) +
            QStringLiteral("|*.bmp;")))
            << dialogues.fileRequests()[1].filter.left(60).toStdString();
    }
    // Langue is global, so the value of the first row is put back after the loop has ended on 3.
    Langue = 1;
}

}  // namespace
}  // namespace documents_test
