/*
 * Checks what a card form's picture frame shows for the current document, and how paths are
 * shortened for display. Carte puts one document in the global list, then Cadre builds a form and
 * its Charger runs Charger_Image_Fiche, which reads those globals; the tests compare the returned
 * code with the tags, visibility and contents left on the controls. Carte must therefore come
 * before Charger. The globals and the drawing reader outlive a test, so the fixture resets them
 * around it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "documents/charger_image_fiche.h"
#include "documents/tests/fixture.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picturebox.h"
#include "platform/imaging/vectorbox.h"

using namespace documents_test;
namespace pi = platform::imaging;

namespace {

// A card form's picture frame: picture control, vector control and message
// label at the same place.
struct Cadre {
    // The form stays the first member: the controls below are built with it as parent, and it
    // deletes them when the frame goes.
    QWidget forme;
    pi::PictureBox* image = new pi::PictureBox(&forme);
    pi::VectorBox* vecteur = new pi::VectorBox(&forme);
    QLabel* texte = new QLabel(&forme);
    Cadre() {
        forme.resize(400, 300);
        image->setGeometry(10, 20, 300, 200);
        vecteur->setGeometry(10, 20, 300, 200);
        // One line high, as the forms place it.
        texte->setGeometry(0, 0, 100, 17);
        // A child widget counts as visible only when its parent is shown too; without this the
        // isVisible checks that expect true would fail.
        forme.show();
    }
    int Charger() { return Charger_Image_Fiche(&forme, *image, *vecteur, *texte, 1); }
};

class ChargerImageFiche : public Base_Documents {
  protected:
    void SetUp() override {
        Base_Documents::SetUp();
        photo = folders.path(QStringLiteral("photo.png"));
        // The 40 by 30 size lets the tests tell this photo from the 96 by 96 lock.
        pi::Picture::blank(40, 30, 24, qRgb(10, 200, 30)).save(photo, pi::format::Png);
        // The lock picture has to be in the test's own program folder for the protected card test.
        QFile::copy(testsupport::resourcesDir() + QStringLiteral("/verrou"),
                    folders.programDir() + QStringLiteral("/verrou"));
    }
    void TearDown() override {
        // The reader is shared by all vector controls; left in place, it would break a later test
        // that expects no reader.
        pi::VectorBox::setReader({});
        Base_Documents::TearDown();
    }
    // The path goes in as the source, with no stored copy. An empty path gives a count of 0 but
    // still leaves one blank entry, so index 0 stays inside the list.
    static void Carte(const QString& chemin, const QString& label) {
        Documents_Fiche = {Document_Fiche{QString(), chemin, label, QString()}};
        Nb_Documents = chemin.isEmpty() ? 0 : 1;
        Document_Courant = 0;
    }
    QString photo;
};

}  // namespace

TEST_F(ChargerImageFiche, FrameShowsWhatTheCurrentDocumentIs) {
    const QString absente = folders.path(QStringLiteral("absente.jpg"));
    const QString lettre = folders.path(QStringLiteral("lettre.doc"));
    struct Cas {
        const char* nom;
        QString chemin;
        QString label;
        int resultat;
        QString tag;  // of the picture control
        bool image_visible;
        bool texte_visible;
    };
    // The tag is the path even when the picture is missing and its control hidden. For a typed
    // document it is the label, a space and the path, so "~1" and lettre.doc give "~1 " followed
    // by the path.
    const std::vector<Cas> cas = {
        {"picture", photo, QString(), Image_Affichee, photo, true, false},
        {"no document", QString(), QString(), Image_Absente, QString(), false, false},
        {"missing picture", absente, QStringLiteral("CD"), Image_Absente, absente, false, true},
        {"word document", lettre, QStringLiteral("~1"), Image_Icone_Type,
         QStringLiteral("~1 ") + lettre, true, false},
        // The type comes from the label, not the extension: a .doc labelled as
        // a volume is taken for a picture and cannot be read.
        {"document labelled as a picture", lettre, QStringLiteral("VOL"), Image_Absente, lettre,
         false, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A new frame for each case, so that no tag, text or visibility is carried over from the
        // case before.
        Cadre cadre;
        Carte(c.chemin, c.label);
        EXPECT_EQ(cadre.Charger(), c.resultat);
        // The result is also kept on the message label, as text in its dynamic property "Tag".
        EXPECT_EQ(cadre.texte->property("Tag").toString(), QString::number(c.resultat));
        EXPECT_EQ(cadre.image->tag(), c.tag);
        EXPECT_EQ(cadre.image->isVisible(), c.image_visible);
        EXPECT_EQ(cadre.texte->isVisible(), c.texte_visible);
        EXPECT_TRUE(cadre.vecteur->tag().isEmpty());
        if (c.texte_visible) {
            EXPECT_TRUE(cadre.texte->text().contains(c.chemin))
                << cadre.texte->text().toStdString();
            // Centred on the picture zone.
            EXPECT_EQ(cadre.texte->geometry().left(), 10);
            EXPECT_EQ(cadre.texte->geometry().width(), 300);
            // Centres are whole pixels, so a label of odd or even height may fall one pixel off
            // the zone's centre.
            EXPECT_NEAR(cadre.texte->geometry().center().y(), cadre.image->geometry().center().y(),
                        1);
            // The message and the path, each line whole.
            const QFontMetrics m(cadre.texte->font());
            // The wrapped text is measured at the zone's width of 300, with 1000 as ample height.
            // A label left at its initial 17 pixels would cut the second line.
            EXPECT_LE(m.boundingRect(QRect(0, 0, 300, 1000), Qt::TextWordWrap, cadre.texte->text())
                          .height(),
                      cadre.texte->contentsRect().height())
                << cadre.texte->text().toStdString();
        }
        if (c.resultat == Image_Affichee) {
            EXPECT_EQ(cadre.image->picture().size(), QSize(40, 30));
            EXPECT_EQ(cadre.image->toolTip(), c.chemin);
        }
        if (c.resultat == Image_Icone_Type) {
            EXPECT_TRUE(cadre.image->hasPicture());
        }
    }
}

// At levels 2 and 3 the result is Image_Rien although the picture control is visible: it holds the
// lock, while its tag still names the photo.
TEST_F(ChargerImageFiche, ProtectedCardShowsTheLockAndKeepsTheDocumentTag) {
    for (int niveau : {2, 3}) {
        Cadre cadre;
        Carte(photo, QString());
        Niveau_Fiche_Courante = niveau;
        EXPECT_EQ(cadre.Charger(), Image_Rien);
        EXPECT_EQ(cadre.image->tag(), photo);
        EXPECT_TRUE(cadre.image->isVisible());
        EXPECT_EQ(cadre.image->picture().size(), QSize(96, 96)) << "the lock, not the photo";
    }
    Niveau_Fiche_Courante = 1;
    // Carte is not called again: the globals still hold the photo from the loop, and only the
    // level has changed.
    Cadre cadre;
    EXPECT_EQ(cadre.Charger(), Image_Affichee);
}

TEST_F(ChargerImageFiche, VectorDrawingGoesToTheVectorControl) {
    const QString plan = folders.path(QStringLiteral("plan.dxf"));
    Carte(plan, QString());
    {
        Cadre cadre;  // no reader of drawings: nothing shown
        EXPECT_EQ(cadre.Charger(), Image_Rien);
        EXPECT_FALSE(cadre.vecteur->isVisible());
        EXPECT_FALSE(cadre.image->isVisible());
    }
    // This reader answers by extension alone, since no plan.dxf is written to disk; a null image
    // is its answer for other names.
    pi::VectorBox::setReader([](const QString& chemin, QString&) {
        return chemin.endsWith(QLatin1String(".dxf")) ? QImage(20, 10, QImage::Format_RGB32)
                                                      : QImage();
    });
    Cadre cadre;
    // The code is the same as for a picture, so only the controls tell which of the two was used.
    EXPECT_EQ(cadre.Charger(), Image_Affichee);
    EXPECT_EQ(cadre.vecteur->tag(), plan);
    EXPECT_TRUE(cadre.vecteur->isVisible());
    EXPECT_FALSE(cadre.image->isVisible());
}

TEST_F(ChargerImageFiche, FormWithoutPictureZoneShowsNothing) {
    Cadre cadre;
    Carte(photo, QString());
    // The photo is readable and the level unrestricted, so the empty result comes from this
    // setting.
    Zone_Image_Visible = false;
    EXPECT_EQ(cadre.Charger(), Image_Rien);
    EXPECT_FALSE(cadre.image->hasPicture());
}

TEST_F(ChargerImageFiche, DocumentIntoAViewerControl) {
    pi::PictureBox controle;
    EXPECT_EQ(Charger_Document(photo, controle), -1);
    EXPECT_EQ(controle.errorCount(), 0);
    EXPECT_EQ(controle.picture().size(), QSize(40, 30));
    // The number follows from the extension, whatever its case: 3 for .XLS, 0 for .exe.
    EXPECT_EQ(Charger_Document(QStringLiteral("/x/tableur.XLS"), controle), 3);
    EXPECT_EQ(Charger_Document(QStringLiteral("/x/prog.exe"), controle), 0);
    // A missing picture also returns -1, as a loaded one does; the control's error count is what
    // tells them apart.
    EXPECT_EQ(Charger_Document(folders.path(QStringLiteral("rien.png")), controle), -1);
    EXPECT_GT(controle.errorCount(), 0);
}

TEST(RaccourcirChemin, KeepsTwoLevelsAndTheLastFolderAndName) {
    // With four separators or more, the text up to the second one and from the last but one is
    // kept. In the first row that is "c:\images\" and "\ete\plage.jpg", with "..." between them.
    const std::vector<std::pair<const char*, const char*>> cas = {
        {"c:\\images\\vacances\\ete\\plage.jpg", "c:\\images\\...\\ete\\plage.jpg"},
        {"c:\\a\\b\\c\\d\\e.jpg", "c:\\a\\...\\d\\e.jpg"},
        {"/home/u/images/ete/plage.jpg", "/home/.../ete/plage.jpg"},
        {"c:\\a\\b\\c.jpg", "c:\\a\\b\\c.jpg"},              // fewer than four separators
        {"\\\\srv\\a\\b\\c.jpg", "\\\\srv\\...\\b\\c.jpg"},  // a doubled one counts once
    };
    for (const auto& [chemin, court] : cas) {
        EXPECT_EQ(Chemin_Raccourci(QString::fromUtf8(chemin)), QString::fromUtf8(court)) << chemin;
    }
    QWidget forme;
    const QString long_chemin = QStringLiteral("C:\\Images\\Vacances\\Ete\\Plage.jpg");
    // The path comes back in lower case even when it fits whole.
    EXPECT_EQ(Raccourcir_Chemin(&forme, 100000, long_chemin), long_chemin.toLower());
    EXPECT_EQ(Raccourcir_Chemin(&forme, 150, long_chemin),
              QStringLiteral("c:\\images\\...\\ete\\plage.jpg"));
}
