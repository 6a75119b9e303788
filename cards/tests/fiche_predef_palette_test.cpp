/*
 * Exercises the tool palette under the model-based card and the picture beside it: folding, moving
 * among documents, zoom, the lock of protected cards and the menu of the right button. Tests write
 * documents, codes or protection levels straight into the database and then show the card again,
 * since the window works from what it read at the last load. Modal dialogs run inside the click or
 * double-click that opens them, so each must be queued on ScriptedDialogs beforehand. Extra_O,
 * Code_Valide and Edition_Reseau are globals that outlive the window.
 */
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "cards/defiler.h"
#include "cards/tests/fiche_modele_fixture.h"
#include "core/brouiller.h"
#include "core/noms_schema.h"
#include "documents/liste_documents.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/twips.h"
#include "platform/imaging/vectorbox.h"
#include "rights/admin_catalogue.h"
#include "rights/code_valid.h"
#include "rights/protect_fiche.h"

namespace {

using platform::db::Value;
using testsupport::ScriptedDialogs;
namespace pf = platform::forms;

class PaletteTest : public FicheModeleTest {
  protected:
    void SetUp() override {
        FicheModeleTest::SetUp();
        Fixer_Noms_Schema(true);
        Edition_Reseau = false;
    }
    void TearDown() override {
        // These globals would otherwise carry a folded palette, an accepted code or the network
        // edition into the next test.
        Extra_O = true;
        Code_Valide = false;
        Edition_Reseau = false;
        FicheModeleTest::TearDown();
    }
    QToolButton* Bouton(const char* cle) const {
        // The buttons are found by object name. A name that does not exist gives a null pointer,
        // and the tests use the result without checking it.
        return mixte->palette32->findChild<QToolButton*>(QLatin1String(cle));
    }
    // In twips, as Cadre measures: a window of 900 pixels gives 900 * 15 = 13500.
    int Largeur() const { return Cadre(mixte->palette32).width(); }
    // The documents of the card shown, which is shown again with them.
    void Documents(const QStringList& chemins) {
        Liste_Documents liste;
        for (const QString& c : chemins) liste.push_back({QString(), c, QString(), c});
        ASSERT_TRUE(Ecrire_Documents(Rs_Selection, liste, static_cast<int>(chemins.size())));
        Rafraichir_Vue();
    }
    // Stores the catalogue's deactivation code of a level (2 or 3).
    void Code(int niveau, QString code) {
        // Columns of the current registry layout, which the fixture's lacks.
        for (const char* c : {"CodeDevalid1", "CodeDevalid2"}) {
            const QString nom = QString::fromLatin1(c);
            // The column is added only when it is absent, so that a test can call this once for
            // each level.
            if (Base_Courante.tableDef(QStringLiteral("20vetrask")).field(nom) == nullptr) {
                platform::db::FieldDef champ;
                champ.name = nom;
                champ.type = platform::db::FieldType::Text;
                champ.size = 255;
                champ.allowZeroLength = true;
                Base_Courante.appendField(QStringLiteral("20vetrask"), champ);
            }
        }
        // The code is scrambled in the local copy, so the table never receives the plain text.
        Brouiller(code, Cle_Brouillage);
        Base_Courante.execute(
            QStringLiteral("update [20vetrask] set [CodeDevalid%1] = ?").arg(niveau - 1),
            {Value(code)});
    }
    // The picture shown is the lock.
    bool Verrou() const {
        // Compares sizes and not pixels. This works as long as the documents of the tests, 64 by
        // 48, differ in size from the lock picture.
        return mixte->picbuf1->picture().size() ==
               platform::imaging::Picture::fromFile(folders.programDir() +
                                                    QStringLiteral("/verrou"))
                   .size();
    }
    // Types a code into the dialog and ends it with Enter.
    static void Taper_Code(ScriptedDialogs& d, const QString& code) {
        // Queues the answer and returns; the code is captured by value because the dialog opens
        // later, when the caller double-clicks.
        d.expectModal([code](QWidget* w) {
            auto* c = dynamic_cast<CodeValid*>(w);
            ASSERT_NE(c, nullptr);
            c->TCodeDeval->setText(code);
            Touche(c->TCodeDeval, Qt::Key_Return);
        });
    }
};

TEST_F(PaletteTest, FoldedOrOpenOnBothCardsAndKeptOverALoad) {
    Fiches(2);
    Extra_O = true;
    Ouvrir(900, 600, false);
    // Tool tips in the order of the buttons, separators not counted.
    EXPECT_EQ(Bouton("show")->toolTip(), Texte_Langue(QStringLiteral("TOOLTIPSPAL"), 1));
    EXPECT_EQ(Bouton("suivant")->toolTip(), Texte_Langue(QStringLiteral("TOOLTIPSPAL"), 14));
    EXPECT_EQ(Bouton("verrou")->toolTip(), Texte_Langue(QStringLiteral("TOOLTIPSPAL"), 19));
    // Open on the predefined card: the whole width, at the bottom.
    EXPECT_EQ(Largeur(), 900 * 15);
    const QRect place = Cadre(mixte->palette32);
    // The palette ends 50 twips above the bottom edge of the window, which is at 600 * 15 = 9000.
    EXPECT_EQ(place.y() + place.height() + 50, 600 * 15);
    // isHidden tells what was asked of the button itself, whatever the state of its parents.
    // Exactly one of show and hide is to be seen at a time.
    EXPECT_TRUE(Bouton("show")->isHidden());
    EXPECT_FALSE(Bouton("hide")->isHidden());
    // Folded: the show button alone.
    Bouton("hide")->click();
    EXPECT_FALSE(Extra_O);
    // Folded, the palette is as wide as its one button in twips, plus a margin of 50.
    EXPECT_EQ(Largeur(), pf::pixelsToTwips(Bouton("show")->sizeHint().width()) + 50);
    EXPECT_FALSE(Bouton("show")->isHidden());
    EXPECT_TRUE(Bouton("hide")->isHidden());
    // Still folded on the mixed card loaded after it; open, it stops where
    // the strip begins.
    mixte.reset();
    Ouvrir(900, 600, true);
    EXPECT_FALSE(Bouton("show")->isHidden());
    EXPECT_LT(Largeur(), 1000);
    Bouton("show")->click();
    EXPECT_TRUE(Extra_O);
    // The strip takes 3120 twips, which leaves 13500 - 3120 = 10380 for the palette.
    EXPECT_EQ(Largeur(), 900 * 15 - 3120);
    EXPECT_TRUE(Bouton("show")->isHidden());
}

TEST_F(PaletteTest, ButtonsActOnTheDocumentsOfTheCardShown) {
    Fiches(2);
    Extra_Present = true;
    Ouvrir(900, 600, false);
    const QStringList chemins = {Image("a.png", Qt::red), Image("b.png", Qt::green),
                                 Image("c.png", Qt::blue)};
    Documents(chemins);
    ASSERT_EQ(Nb_Documents, 3);
    ASSERT_EQ(mixte->picbuf1->tag(), chemins[0]);
    EXPECT_TRUE(Bouton("suivant")->isEnabled());
    // Each row starts from the document the row before it reached. The second "suivant" after
    // "dernier" and the last "previous" test the ends, where the number must stay at 2 and at 0;
    // "cdrom" shows the current document again.
    const struct {
        const char* cle;
        int document;
    } pas[] = {{"premier", 0},  {"suivant", 1}, {"dernier", 2}, {"suivant", 2},
               {"previous", 1}, {"cdrom", 1},   {"premier", 0}, {"previous", 0}};
    for (const auto& p : pas) {
        // A click on a disabled button does nothing in Qt. Enabling it by force lets the handler
        // itself be tested at the ends of the list.
        Bouton(p.cle)->setEnabled(true);
        Bouton(p.cle)->click();
        EXPECT_EQ(Document_Courant, p.document) << p.cle;
        EXPECT_EQ(mixte->picbuf1->tag(), chemins[p.document]) << p.cle;
    }
    mixte->picbuf1->setZoomPercent(100);
    Bouton("zoom+")->click();
    // One step multiplies or divides by 1.25, so in and out again gives exactly 100.
    EXPECT_DOUBLE_EQ(mixte->picbuf1->zoomPercent(), 125);
    Bouton("zoom-")->click();
    EXPECT_DOUBLE_EQ(mixte->picbuf1->zoomPercent(), 100);
    // The next card has one document, whose file is missing: no moves among
    // documents, no zoom.
    Defiler_Fiche_Predef(3);
    EXPECT_EQ(Nb_Documents, 1);
    EXPECT_FALSE(Bouton("suivant")->isEnabled());
    EXPECT_FALSE(Bouton("zoom+")->isEnabled());
    // Clearing must stay possible although the file is missing.
    EXPECT_TRUE(Bouton("effacer")->isEnabled());
    // The lock button only in the network edition.
    EXPECT_TRUE(Bouton("verrou")->isHidden());
    // The edition is read when the view is refreshed, so changing the global alone would not show
    // the button.
    Edition_Reseau = true;
    Rafraichir_Vue();
    EXPECT_FALSE(Bouton("verrou")->isHidden());
}

TEST_F(PaletteTest, AProtectedCardShowsItsDocumentsOnlyAfterItsCode) {
    Fiches(2);
    Ouvrir(900, 600, false);
    const QString a = Image("a.png", Qt::red);
    Documents({a});
    // Protects both cards, since the update has no condition. The card on screen keeps its old
    // level until it is loaded again, which is why the test moves to the next card and back.
    Base_Courante.execute(QStringLiteral("update Photos set stock$Protection = 2"));
    Code(2, QStringLiteral("Sésame"));
    Code(3, QStringLiteral("Trois"));
    Defiler_Fiche_Predef(3);
    Defiler_Fiche_Predef(2);
    ASSERT_EQ(Niveau_Fiche_Courante, 2);
    EXPECT_TRUE(Verrou());
    {
        ScriptedDialogs d;
        // Another case, a trailing blank, the other level's code: refused.
        for (const char* faux : {"sésame", "Sésame ", "Trois", ""}) {
            // Every try needs its own queued dialog, as each double-click on a locked card asks
            // for the code anew.
            Taper_Code(d, QString::fromUtf8(faux));
            mixte->picbuf1_DblClick();
            EXPECT_FALSE(Code_Valide) << faux;
            EXPECT_EQ(Niveau_Fiche_Courante, 2);
            EXPECT_TRUE(Verrou());
        }
        // Escape refuses too.
        d.expectModal([](QWidget* w) {
            auto* c = dynamic_cast<CodeValid*>(w);
            ASSERT_NE(c, nullptr);
            // The right code is typed, so only the Escape key can be the reason for the refusal.
            c->TCodeDeval->setText(QStringLiteral("Sésame"));
            Touche(c->TCodeDeval, Qt::Key_Escape);
        });
        mixte->picbuf1_DblClick();
        EXPECT_FALSE(Code_Valide);
        // The right code: the documents come back; nothing opens yet.
        Taper_Code(d, QStringLiteral("Sésame"));
        mixte->picbuf1_DblClick();
        EXPECT_TRUE(Code_Valide);
        // Acceptance lowers the level of the card on screen only; the stored protection is
        // untouched, as the return to the card below shows.
        EXPECT_EQ(Niveau_Fiche_Courante, 0);
        EXPECT_FALSE(Verrou());
        // The document's own size proves that it replaced the lock, and did not merely make it
        // disappear.
        EXPECT_EQ(mixte->picbuf1->picture().size(), QSize(64, 48));
    }
    {
        // A second double-click opens the document.
        ScriptedDialogs d;
        QString ouverte;
        // Notes which window opened. In the first double-click after the code was asked for, no
        // such window was expected.
        d.expectModal([&ouverte](QWidget* w) { ouverte = w->objectName(); });
        mixte->picbuf1_DblClick();
        EXPECT_EQ(ouverte, QStringLiteral("Imageur"));
    }
    // Away and back: locked again.
    Defiler_Fiche_Predef(3);
    Defiler_Fiche_Predef(2);
    EXPECT_EQ(Niveau_Fiche_Courante, 2);
    EXPECT_TRUE(Verrou());
    // With no code stored for the level, nothing unlocks it.
    Base_Courante.execute(QStringLiteral("update [20vetrask] set [CodeDevalid1] = Null"));
    {
        ScriptedDialogs d;
        Taper_Code(d, QString());
        mixte->picbuf1_DblClick();
        EXPECT_FALSE(Code_Valide);
    }
}

TEST_F(PaletteTest, TheRightButtonOnThePictureClosesTheListAndOpensTheDocumentsMenu) {
    Orvantel principale;
    Fiches(1);
    Ouvrir(900, 600, false);
    // Declared after the main window, so that it is destroyed first and its timer never looks at a
    // menu that is gone.
    Guetteur_Menu guetteur(principale.ME_DOCUMENT);
    // The fixture's Appuyer presses on the thumbnails of the strip; here the target is the picture
    // or the drawing.
    const auto appuyer = [](QWidget* cible) {
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3),
                          cible->mapToGlobal(QPointF(3, 3)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &appui);
    };
    // Opened by hand, so that the press has a list to close. It must end up hidden and disabled,
    // not just one of the two.
    mixte->Listelien->setVisible(true);
    mixte->Listelien->setEnabled(true);
    appuyer(mixte->picbuf1->viewport());
    EXPECT_EQ(guetteur.menus, 1);
    EXPECT_TRUE(mixte->Listelien->isHidden());
    EXPECT_FALSE(mixte->Listelien->isEnabled());
    // On the drawing: the list closes, no menu.
    mixte->Listelien->setVisible(true);
    mixte->Listelien->setEnabled(true);
    appuyer(mixte->PicbufFXVec);
    // Lets queued events run, so that the unchanged count also covers a menu opened after the
    // press has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(guetteur.menus, 1);
    EXPECT_TRUE(mixte->Listelien->isHidden());
}

TEST_F(PaletteTest, TheLockButtonOpensNothingWithoutTheAdministrator) {
    Fiches(1);
    // Set before the window opens, because the lock button is hidden outside the network edition.
    Edition_Reseau = true;
    Ouvrir(900, 600, false);
    ASSERT_FALSE(Bouton("verrou")->isHidden());
    {
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) {
            auto* a = dynamic_cast<AdminPrinc*>(w);
            ASSERT_NE(a, nullptr);
            // The administrator dialog is ended with nothing typed, and no protection palette may
            // exist afterwards.
            a->Command2->click();
        });
        Bouton("verrou")->click();
    }
    EXPECT_EQ(Palette_Protection(), nullptr);
}

}  // namespace
