// Double-clicks on the free text zones, the date zone and the background
// pictures of a print card model with improved printing.

#include <QTest>

#include "designer/editer_saisie.h"
#include "designer_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using testsupport::ScriptedDialogs;

class Zones : public Base_Designer {
  protected:
    // Zone 1 at `angle_zone1`, zone 2, the date and bitmap 2 shown.
    std::unique_ptr<DefinitionModele> Ouvrir_Zones(int angle_zone1 = 0) {
        Impression_Amelioree = 1;
        Modele_Fiche(
            0, {},
            [this](std::vector<Element_Modele>& e) {
                Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
            },
            [&](Styles_Impression& s) {
                s.Zone1 = {QStringLiteral("Libre"), true, 200, 2500, 1500, 400, {}};
                s.Zone1.Style.Angle = angle_zone1;
                s.Zone2 = {QStringLiteral("Deux"), true, 2500, 2500, 1000, 300, {}};
                s.Zone_Date = {QString(), true, 200, 3500, 1800, 400, {}};
                s.Bitmap2 = {QString(), true, 1400, 4400, 1500, 900, {}};
            });
        auto d = Ouvrir(0, 2);
        d->show();
        return d;
    }

    // A real double-click in the middle of a control of the page.
    static void Double_Clic(QWidget* controle) {
        QTest::mouseDClick(controle, Qt::LeftButton, {}, controle->rect().center());
    }
};

// A second line typed with Ctrl+Enter, then Enter confirming the editor.
TEST_F(Zones, SecondLineConfirmedReachesCaptionAndZoneText) {
    auto d = Ouvrir_Zones();
    ScriptedDialogs boites;
    QString titre, annuler, recu;
    boites.expectModal([&](QWidget* w) {
        auto* e = dynamic_cast<EditerSaisie*>(w);
        ASSERT_NE(e, nullptr);
        titre = e->windowTitle();
        annuler = e->Command2->text();
        recu = e->TextSaisie->toPlainText();
        EXPECT_TRUE(e->Command1->isDefault());
        e->TextSaisie->moveCursor(QTextCursor::End);
        QTest::keyClick(e->TextSaisie, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(e->TextSaisie, QStringLiteral("seconde; ligne"));
        QTest::keyClick(e->TextSaisie, Qt::Key_Return);
        EXPECT_FALSE(e->isVisible());
    });
    Double_Clic(d->zsaisie);
    EXPECT_FALSE(boites.pending());
    EXPECT_EQ(titre, Texte_Langue(QStringLiteral("EDITERSAI"), 1));
    EXPECT_EQ(annuler, Texte_Langue(QStringLiteral("COMMUN"), 9));
    EXPECT_EQ(recu, QStringLiteral("Libre"));
    const QString attendu = QStringLiteral("Libre\nseconde; ligne");
    EXPECT_EQ(d->zsaisie->caption(), attendu);
    EXPECT_EQ(Styles_Modele.Zone1.Texte, attendu);
    EXPECT_EQ(Styles_Modele.Zone2.Texte, QStringLiteral("Deux"));
}

// Cancel and the close box keep the text typed away; an empty text confirmed
// empties the zone, which stays on the page.
TEST_F(Zones, CancelCloseBoxAndEmptyText) {
    auto d = Ouvrir_Zones();
    ScriptedDialogs boites;
    boites.expectModal([](QWidget* w) {
        auto* e = dynamic_cast<EditerSaisie*>(w);
        ASSERT_NE(e, nullptr);
        e->TextSaisie->setPlainText(QStringLiteral("perdu"));
        e->Command2->click();
    });
    d->zsaisie1_DblClick();
    EXPECT_EQ(d->zsaisie1->caption(), QStringLiteral("Deux"));
    EXPECT_EQ(Styles_Modele.Zone2.Texte, QStringLiteral("Deux"));

    boites.expectModal([](QWidget* w) {
        auto* e = dynamic_cast<EditerSaisie*>(w);
        ASSERT_NE(e, nullptr);
        e->TextSaisie->setPlainText(QStringLiteral("perdu"));
        e->close();
    });
    d->zsaisie1_DblClick();
    EXPECT_EQ(Styles_Modele.Zone2.Texte, QStringLiteral("Deux"));

    boites.expectModal([](QWidget* w) {
        auto* e = dynamic_cast<EditerSaisie*>(w);
        ASSERT_NE(e, nullptr);
        e->TextSaisie->clear();
        e->Command1->click();
    });
    Double_Clic(d->zsaisie1);
    EXPECT_TRUE(Styles_Modele.Zone2.Texte.isEmpty());
    EXPECT_TRUE(d->zsaisie1->caption().isEmpty());
    EXPECT_FALSE(d->zsaisie1->isHidden());
    EXPECT_TRUE(Styles_Modele.Zone2.Visible);
}

// A zone with an angle shows its rotated twin; double-clicking the twin edits
// the same zone text, and a redraw carries it to the hidden label.
TEST_F(Zones, RotatedTwinEditsTheSameZone) {
    auto d = Ouvrir_Zones(90);
    ASSERT_FALSE(d->rzsaisie->isHidden());
    ScriptedDialogs boites;
    QString recu;
    boites.expectModal([&](QWidget* w) {
        auto* e = dynamic_cast<EditerSaisie*>(w);
        ASSERT_NE(e, nullptr);
        recu = e->TextSaisie->toPlainText();
        e->TextSaisie->setPlainText(QStringLiteral("Tourné"));
        e->Command1->click();
    });
    Double_Clic(d->rzsaisie);
    EXPECT_EQ(recu, QStringLiteral("Libre"));
    EXPECT_EQ(d->rzsaisie->caption(), QStringLiteral("Tourné"));
    EXPECT_EQ(Styles_Modele.Zone1.Texte, QStringLiteral("Tourné"));
    d->Appliquer_Styles_Modele();
    EXPECT_EQ(d->zsaisie->caption(), QStringLiteral("Tourné"));
    EXPECT_EQ(d->rzsaisie->caption(), QStringLiteral("Tourné"));
}

// The date zone shows no dialog (an unexpected one fails the test); bitmap 2
// takes the chosen picture at its place and size, and keeps it on Cancel.
TEST_F(Zones, DateDoesNothingAndBitmapTwoTakesAFile) {
    const QString fichier = folders.path(QStringLiteral("fond2.png"));
    QImage image(30, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(fichier));
    auto d = Ouvrir_Zones();
    ScriptedDialogs boites;
    Double_Clic(d->zdate);
    Double_Clic(d->rzdate);
    EXPECT_TRUE(boites.fileRequests().empty());

    const QRect place = Geometrie_Twips(d->GearBitmap1);
    ASSERT_FALSE(d->GearBitmap1->isHidden());
    boites.expectOpen(fichier);
    Double_Clic(d->GearBitmap1);
    EXPECT_FALSE(boites.pending());
    EXPECT_EQ(Styles_Modele.Bitmap2.Texte, fichier);
    EXPECT_TRUE(Styles_Modele.Bitmap1.Texte.isEmpty());
    EXPECT_TRUE(d->GearBitmap1->hasPicture());
    EXPECT_EQ(Geometrie_Twips(d->GearBitmap1), place);
    EXPECT_EQ(place, QRect(1400, 4400, 1500, 900));
    EXPECT_TRUE(Styles_Modele.Bitmap2.Visible);
    ASSERT_EQ(boites.fileRequests().size(), 1u);
    EXPECT_EQ(boites.fileRequests()[0].title, QStringLiteral("Recherche d'un Bitmap Utilisateur"));

    boites.expectOpen(std::nullopt);
    d->GearBitmap1_dblClick();
    EXPECT_EQ(Styles_Modele.Bitmap2.Texte, fichier);
}

}  // namespace
