// The appearance dialog on the selected control of a styled print card
// model: its load, pages, angle box, colour and font dialogs, the values OK
// writes and the swap between a control and its rotated twin.

#include <QProcess>
#include <QTest>

#include "designer/config_fx.h"
#include "designer_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using testsupport::ScriptedDialogs;
namespace fx = platform::texteffects;
namespace pf = platform::forms;
using D = DefinitionModele;

class Apparence : public Base_Designer {
  protected:
    void TearDown() override {
        Reinitialiser_Choix_Apparence();
        Base_Designer::TearDown();
    }

    // Titre at `angle`, Prix, the card number and zone 2 shown.
    std::unique_ptr<DefinitionModele> Ouvrir_Stylee(int angle = 0) {
        Impression_Amelioree = 1;
        Modele_Fiche(
            0, {},
            [this](std::vector<Element_Modele>& e) {
                Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
                Placer(Item(e, QStringLiteral("Prix")), 300, 1500, 2000, 400);
                Placer(Item(e, T(5)), 4000, 300, 1200, 400);
            },
            [&](Styles_Impression& s) {
                Style_Controle& t = s.Styles_Elements[0];
                t.FontName = QStringLiteral("DejaVu Serif");
                t.FontSize = 14;
                t.BackColor = 0x00FFFF;
                t.Angle = angle;
                s.Zone2 = {QStringLiteral("Deux"), true, 2500, 2500, 1000, 300, {}};
            });
        auto d = Ouvrir(0, 2);
        d->show();
        return d;
    }

    static fx::TextControl* Texte(QWidget* w) { return dynamic_cast<fx::TextControl*>(w); }
};

// The card number's 16 restricted boxes are disabled but show their values,
// and OK gives them back as loaded (a bevel width of 0 becoming 1).
TEST_F(Apparence, CardNumberBoxesDisabledButWrittenBackAsLoaded) {
    auto d = Ouvrir_Stylee();
    fx::TextControl* numero = Texte(Controle_De(*d, T(5)));
    ASSERT_NE(numero, nullptr);
    fx::TextStyle s = numero->style();
    s.innerWidth = 0;
    s.outerWidth = 7;
    s.borderWidth = 3;
    s.innerColor1 = 0x123456;
    s.foreColor = 0x0000FF;
    s.innerStyle = 2;
    numero->setStyle(s);
    d->Controle_Courant = numero;
    Choix_Titre = -1;
    ConfigFxCtrl f(d.get());
    EXPECT_EQ(f.windowTitle(),
              Texte_Langue(QStringLiteral("PLUGIMP"), 104) + QStringLiteral(": ") + T(5));
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.CheckCadre, f.CheckTitre, f.TBorderW, f.TBInnerW, f.TBOuterW, f.Bic1, f.Bic2, f.Boc1,
             f.Boc2, f.Font3dc1, f.Font3dc2, f.BordC, f.CaracC, f.FondC, f.CBInnerS, f.CBOuterS}) {
        EXPECT_FALSE(w->isEnabled());
    }
    EXPECT_TRUE(f.TShadowFontSize->isEnabled());
    EXPECT_TRUE(f.CheckTitre->isChecked());
    EXPECT_EQ(f.TBInnerW->text(), QStringLiteral("0"));
    EXPECT_EQ(f.TBOuterW->text(), QStringLiteral("7"));
    EXPECT_EQ(f.CBInnerS->currentIndex(), 2);
    f.BoutonOk->click();
    const fx::TextStyle apres = numero->style();
    EXPECT_EQ(apres.innerWidth, 1);
    EXPECT_EQ(f.TBInnerW->text(), QStringLiteral("1"));
    s.innerWidth = 1;
    s.alignment = apres.alignment;
    EXPECT_EQ(apres, s);
    EXPECT_EQ(Choix_Titre, -1);
}

// The numbers OK writes and those it leaves, on an unrotated label.
TEST_F(Apparence, OkWritesOnlyAcceptedNumbers) {
    auto d = Ouvrir_Stylee();
    fx::TextControl* titre = Texte(Controle_De(*d, QStringLiteral("Titre")));
    ASSERT_NE(titre, nullptr);
    d->Controle_Courant = titre;
    struct Cas {
        QLineEdit* ConfigFxCtrl::*boite;
        QString texte;
        int fx::TextStyle::*valeur;
        int attendu;  // -99: unchanged
    };
    using C = ConfigFxCtrl;
    using S = fx::TextStyle;
    const std::vector<Cas> cas = {
        {&C::TBorderW, "255", &S::borderWidth, 255},
        {&C::TBorderW, "256", &S::borderWidth, -99},
        {&C::TBorderW, "-5", &S::borderWidth, -5},
        {&C::TBInnerW, "0", &S::innerWidth, 1},
        {&C::TBInnerW, "30", &S::innerWidth, 30},
        {&C::TBInnerW, "31", &S::innerWidth, -99},
        {&C::TBOuterW, "0", &S::outerWidth, 1},
        {&C::TBOuterW, "abc", &S::outerWidth, -99},
        {&C::TShadowFontSize, "-10", &S::blockSize, -10},
        {&C::TShadowFontSize, "10", &S::blockSize, 10},
        {&C::TShadowFontSize, "10.5", &S::blockSize, -99},
        {&C::TShadowFontSize, "-11", &S::blockSize, -99},
        {&C::TFontDropX, "-3", &S::dropX, -3},
        {&C::TFontDropY, "12", &S::dropY, -99},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE((c.texte).toStdString());
        fx::TextStyle depart = titre->style();
        depart.borderWidth = 4;
        depart.innerWidth = 5;
        depart.outerWidth = 5;
        depart.blockSize = 2;
        depart.dropX = 2;
        depart.dropY = 2;
        titre->setStyle(depart);
        ConfigFxCtrl f(d.get());
        (f.*c.boite)->setText(c.texte);
        f.BoutonOk->click();
        EXPECT_EQ(titre->style().*c.valeur, c.attendu == -99 ? depart.*c.valeur : c.attendu);
        if (c.texte == QStringLiteral("0")) {
            EXPECT_EQ((f.*c.boite)->text(), QStringLiteral("1"));
        }
    }
}

// The title list: 3 and 6 open on their entries, anything else on the first;
// OK gives back 0, 3 or 6. A non-numeric angle keeps the opener's value.
TEST_F(Apparence, TitleListAndNonNumericAngle) {
    auto d = Ouvrir_Stylee();
    d->Controle_Courant = Controle_De(*d, QStringLiteral("Prix"));
    for (const auto& [ouvert, entree, rendu] :
         std::vector<std::tuple<int, int, int>>{{3, 1, 3}, {6, 2, 6}, {5, 0, 0}, {0, 0, 0}}) {
        Choix_Alignement_Titre = ouvert;
        ConfigFxCtrl f(d.get());
        EXPECT_EQ(f.ComboAlignTitre->currentIndex(), entree);
        f.BoutonOk->click();
        EXPECT_EQ(Choix_Alignement_Titre, rendu);
    }
    ConfigFxCtrl f(d.get());
    f.ComboAlignTitre->setCurrentIndex(2);
    EXPECT_EQ(Choix_Angle, 0);
    Choix_Angle = 17;  // the opener's value, not what the box shows
    f.TAngle->setText(QStringLiteral("abc"));
    f.BoutonOk->click();
    EXPECT_EQ(Choix_Alignement_Titre, 6);
    EXPECT_EQ(Choix_Angle, 17);
}

// Only digits and control keys reach the angle box; pasted text does; leaving
// it reduces a value above 360.
TEST_F(Apparence, AngleBoxFilterAndReduction) {
    auto d = Ouvrir_Stylee();
    d->Controle_Courant = Controle_De(*d, QStringLiteral("Prix"));
    ConfigFxCtrl f(d.get());
    f.show();
    f.TAngle->clear();
    f.TAngle->setFocus();
    QTest::keyClicks(f.TAngle, QStringLiteral("-4.5,x"));
    EXPECT_EQ(f.TAngle->text(), QStringLiteral("45"));
    QTest::keyClick(f.TAngle, Qt::Key_Backspace);
    EXPECT_EQ(f.TAngle->text(), QStringLiteral("4"));
    f.TAngle->selectAll();
    f.TAngle->insert(QStringLiteral("12a"));  // as a paste puts it
    EXPECT_EQ(f.TAngle->text(), QStringLiteral("12a"));
    for (const auto& [tape, reste] : std::vector<std::pair<QString, QString>>{
             {"400", "40"}, {"360", "360"}, {"720", "0"}, {"361", "1"}, {"", ""}, {"12a", "12a"}}) {
        f.TAngle->setText(tape);
        f.TAngle_LostFocus();
        EXPECT_EQ(f.TAngle->text(), reste) << tape.toStdString();
    }
}

// The pages stay stacked until the first tab click; the field alignment list
// follows the angle from then on.
TEST_F(Apparence, TabsAndTheFieldAlignmentList) {
    auto d = Ouvrir_Stylee();
    d->Controle_Courant = Controle_De(*d, QStringLiteral("Prix"));
    ConfigFxCtrl f(d.get());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(f.frametabtrip[i]->isHidden());
    f.TAngle->setText(QStringLiteral("45"));
    EXPECT_TRUE(f.ComboalignChamp->isEnabled());
    f.TabStrip1->setCurrentIndex(3);
    f.TabStrip1_Click();
    EXPECT_EQ(f.Onglet_Affiche, 4);
    EXPECT_FALSE(f.ComboalignChamp->isEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.frametabtrip[i]->isHidden());
    f.TAngle->setText(QStringLiteral("0"));
    f.TabStrip1_Click();  // the tab already shown: nothing
    EXPECT_FALSE(f.ComboalignChamp->isEnabled());
    f.TabStrip1->setCurrentIndex(0);
    f.TabStrip1_Click();
    f.TabStrip1->setCurrentIndex(3);
    f.TabStrip1_Click();
    EXPECT_TRUE(f.ComboalignChamp->isEnabled());
    EXPECT_FALSE(f.frametabtrip[3]->isHidden());
    EXPECT_TRUE(f.frametabtrip[0]->isHidden());
}

// The font dialog starts from the control's font, not the effect boxes; its
// colour is the only way to the text colour. Cancel in it or in a colour
// dialog changes nothing.
TEST_F(Apparence, FontAndColourDialogs) {
    auto d = Ouvrir_Stylee();
    fx::TextControl* titre = Texte(Controle_De(*d, QStringLiteral("Titre")));
    d->Controle_Courant = titre;
    ConfigFxCtrl f(d.get());
    ScriptedDialogs boites;
    f.CGras->setChecked(true);
    boites.expectFont(std::nullopt);
    f.CPolices->click();
    EXPECT_FALSE(boites.lastFontStart().font.bold());
    EXPECT_EQ(boites.lastFontStart().font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(boites.lastFontStart().font.pointSizeF(), 14);
    EXPECT_TRUE(f.CGras->isChecked());
    EXPECT_EQ(f.TNomPolice->text(), QStringLiteral("DejaVu Serif"));

    QFont choisie(QStringLiteral("DejaVu Sans Mono"));
    choisie.setPointSizeF(11);
    choisie.setItalic(true);
    boites.expectFont(choisie, QColor(0x11, 0x22, 0x33));
    f.CPolices->click();
    EXPECT_FALSE(f.CGras->isChecked());
    EXPECT_TRUE(f.CItalique->isChecked());
    EXPECT_EQ(f.TTaille->text(), QStringLiteral("11"));

    boites.expectColor(std::nullopt);
    f.Bic1->Clic();
    boites.expectColor(QColor(0x40, 0x50, 0x60));
    f.FondC->Clic();
    EXPECT_EQ(boites.titles().back(), QStringLiteral("Choisissez une couleur"));
    const fx::Colour bic1 = titre->style().innerColor1;
    f.BoutonOk->click();
    const fx::TextStyle s = titre->style();
    EXPECT_EQ(s.foreColor, 0x332211);
    EXPECT_EQ(s.backColor, 0x605040);
    EXPECT_EQ(s.innerColor1, bic1);
    EXPECT_EQ(s.fontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(s.fontSize, 11);
    EXPECT_TRUE(s.italic);
}

// Cancel after changing every kind of box leaves the control and the style
// record as they were, through the designer's right press.
TEST_F(Apparence, CancelLeavesControlAndRecord) {
    auto d = Ouvrir_Stylee();
    QWidget* titre = Controle_De(*d, QStringLiteral("Titre"));
    d->Selectionner_Controle(titre, 0, 0);
    d->Annuler_Glisser();
    const fx::TextStyle avant = Texte(titre)->style();
    const Style_Controle record = Styles_Modele.Styles_Elements[0];
    ScriptedDialogs boites;
    boites.expectModal([&](QWidget* w) {
        auto* f = dynamic_cast<ConfigFxCtrl*>(w);
        ASSERT_NE(f, nullptr);
        for (QLineEdit* e : {f->TBorderW, f->TBInnerW, f->TShadowFontSize, f->TAngle}) {
            e->setText(QStringLiteral("7"));
        }
        f->CBackStyle->setCurrentIndex(3);
        f->CheckTitre->setChecked(!f->CheckTitre->isChecked());
        f->ComboAlignTitre->setCurrentIndex(2);
        f->CGras->setChecked(true);
        f->FondC->setCouleur(0x010203);
        f->BoutonAnnuler->click();
    });
    d->Appui(d->DefinitionFond, D::Bouton_Droit, 0, 0);
    EXPECT_FALSE(boites.pending());
    EXPECT_EQ(Texte(titre)->style(), avant);
    EXPECT_EQ(Styles_Modele.Styles_Elements[0], record);
    EXPECT_FALSE(titre->isHidden());
}

// A field goes to its rotated twin at 45 and comes back at 0 with the chosen
// alignment; a rotated field at 90 stays rotated with the style on its label.
TEST_F(Apparence, FieldSwapsWithItsTwin) {
    auto d = Ouvrir_Stylee();
    const int i = pf::controlIndex(Controle_De(*d, QStringLiteral("Prix")));
    StyledLabel* label = d->Text1[i];
    RotatedText* twin = d->Rtext1[i];
    ASSERT_NE(twin, nullptr);
    const QRect place = Geometrie_Twips(label);
    d->Selectionner_Controle(label, 0, 0);
    d->Annuler_Glisser();
    {
        ConfigFxCtrl f(d.get());
        f.TAngle->setText(QStringLiteral("45"));
        f.BoutonOk->click();
    }
    EXPECT_EQ(Choix_Angle, 45);
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(twin->isHidden());
    EXPECT_EQ(Geometrie_Twips(twin), place);
    EXPECT_EQ(twin->angle(), 45);
    EXPECT_EQ(twin->style().alignment, 2);
    EXPECT_EQ(twin->tag(), QStringLiteral("Prix"));
    EXPECT_TRUE(label->tag().isEmpty());
    EXPECT_EQ(d->Controle_Courant.data(), twin);
    EXPECT_EQ(Controle_De(*d, QStringLiteral("Prix")), twin);
    // The hollow handles around the twin.
    ASSERT_NE(d->poignee[0], nullptr);
    EXPECT_FALSE(d->poignee[0]->isHidden());
    const QRect p0 = Geometrie_Twips(d->poignee[0]);
    EXPECT_LT(p0.x(), place.x());
    EXPECT_LT(p0.y(), place.y());

    // 90 on the rotated field: it stays, the label holds the whole style.
    {
        ConfigFxCtrl f(d.get());
        f.TAngle->setText(QStringLiteral("90"));
        f.CBackStyle->setCurrentIndex(3);
        f.Bordg1->setCouleur(0x0A0B0C);
        f.BoutonOk->click();
    }
    EXPECT_FALSE(twin->isHidden());
    EXPECT_EQ(twin->angle(), 90);
    EXPECT_EQ(label->style().backStyle, 3);
    EXPECT_EQ(label->style().gradientColor1, 0x0A0B0C);
    EXPECT_EQ(label->style(), twin->style());

    // Back to 0 with the field alignment chosen.
    {
        ConfigFxCtrl f(d.get());
        f.TAngle->setText(QStringLiteral("0"));
        f.ComboalignChamp->setCurrentIndex(7);
        f.BoutonOk->click();
    }
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(twin->isHidden());
    EXPECT_EQ(label->style().alignment, 7);
    EXPECT_EQ(label->tag(), QStringLiteral("Prix"));
    EXPECT_TRUE(twin->tag().isEmpty());
    EXPECT_EQ(d->Controle_Courant.data(), label);

    // 360 is a rotation too.
    {
        ConfigFxCtrl f(d.get());
        f.TAngle->setText(QStringLiteral("360"));
        f.BoutonOk->click();
    }
    EXPECT_FALSE(twin->isHidden());
    EXPECT_EQ(Choix_Angle, 360);
}

// Zone 2 at 30 goes to its rotated twin without moving any tag.
TEST_F(Apparence, ZoneSwapMovesNoTag) {
    auto d = Ouvrir_Stylee();
    d->Controle_Courant = d->zsaisie1;
    const QString tag_label = d->zsaisie1->tag();
    const QString tag_twin = d->rzsaisie1->tag();
    ConfigFxCtrl f(d.get());
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral(": Deux")));
    f.TAngle->setText(QStringLiteral("30"));
    f.BoutonOk->click();
    EXPECT_TRUE(d->zsaisie1->isHidden());
    EXPECT_FALSE(d->rzsaisie1->isHidden());
    EXPECT_EQ(d->rzsaisie1->angle(), 30);
    EXPECT_EQ(d->rzsaisie1->caption(), QStringLiteral("Deux"));
    EXPECT_EQ(d->zsaisie1->tag(), tag_label);
    EXPECT_EQ(d->rzsaisie1->tag(), tag_twin);
    EXPECT_EQ(d->Controle_Courant.data(), d->rzsaisie1);
}

// A model styled through the dialog, saved and opened again, shows the same
// appearance and twins, and so does its card printed to PDF: the title on
// red, the price (turned a quarter) on blue, each in its box.
TEST_F(Apparence, AStyledModelSavedReopenedAndPrinted) {
    Base_Courante.execute(
        QStringLiteral("insert into [Films] ([Titre], [Prix], [stock$cpt], [stock$Protection]) "
                       "values ('Rouge', 12.5, 1, '0')"));
    {
        auto d = Ouvrir_Stylee();
        ScriptedDialogs boites;
        // As the user does it: the control selected, the dialog opened by the
        // right press, the background colour chosen in the colour dialog.
        const auto styler = [&](const char* champ, QColor fond, const char* angle) {
            d->Selectionner_Controle(Controle_De(*d, QLatin1String(champ)), 0, 0);
            d->Annuler_Glisser();
            boites.expectModal([&](QWidget* w) {
                auto* f = dynamic_cast<ConfigFxCtrl*>(w);
                ASSERT_NE(f, nullptr);
                f->CBackStyle->setCurrentIndex(fx::kBackOpaque);
                boites.expectColor(fond);
                f->FondC->Clic();
                f->TAngle->setText(QLatin1String(angle));
                f->BoutonOk->click();
            });
            d->Appui(d->DefinitionFond, D::Bouton_Droit, 0, 0);
            EXPECT_FALSE(boites.pending());
        };
        styler("Titre", QColor(255, 0, 0), "0");
        styler("Prix", QColor(0, 0, 255), "90");
        const int prix = pf::controlIndex(Controle_De(*d, QStringLiteral("Prix")));
        ASSERT_FALSE(d->Rtext1[prix]->isHidden());
        boites.expectMessage(pf::Answer::Yes);
        d->MM_QUITTER->trigger();
        EXPECT_FALSE(d->isVisible());
    }

    Reinitialiser_Styles_Modele();
    {
        auto d = Ouvrir(0, 2);
        d->show();
        fx::TextControl* titre = Texte(Controle_De(*d, QStringLiteral("Titre")));
        ASSERT_NE(titre, nullptr);
        EXPECT_EQ(titre, d->Text1[pf::controlIndex(titre)]);
        EXPECT_EQ(titre->style().backColor, 0x0000FF);
        EXPECT_EQ(titre->style().backStyle, fx::kBackOpaque);
        const int prix = pf::controlIndex(Controle_De(*d, QStringLiteral("Prix")));
        EXPECT_TRUE(d->Text1[prix]->isHidden());
        EXPECT_FALSE(d->Rtext1[prix]->isHidden());
        EXPECT_EQ(d->Rtext1[prix]->angle(), 90);
        EXPECT_EQ(d->Rtext1[prix]->style().backColor, 0xFF0000);
        EXPECT_EQ(d->Rtext1[prix]->tag(), QStringLiteral("Prix"));
    }

    Impression_Amelioree = 1;
    Lancer_Impression(0, 0, 0, 1);
    const QString pdf = folders.path(QStringLiteral("sortie.pdf"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), pdf});
    p.waitForFinished(60000);
    QImage page;
    page.loadFromData(p.readAllStandardOutput(), "PNG");
    ASSERT_FALSE(page.isNull());
    const auto zone = [&page](QRgb couleur) {
        QRect z;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                if (std::abs(qRed(c) - qRed(couleur)) < 40 &&
                    std::abs(qGreen(c) - qGreen(couleur)) < 40 &&
                    std::abs(qBlue(c) - qBlue(couleur)) < 40) {
                    z |= QRect(x, y, 1, 1);
                }
            }
        }
        return z;
    };
    // Each field's box, in points of the page: its place in the first cell,
    // the cell under the header line, a quarter inch in.
    const auto boite = [](int gauche, int haut, int largeur, int hauteur) {
        const double m = impression_test::Marge_Points;
        return QRectF(m + gauche / 20.0, m + (Hauteur_Ligne_Impression + haut) / 20.0,
                      largeur / 20.0, hauteur / 20.0);
    };
    const QRect rouge = zone(qRgb(255, 0, 0));
    const QRectF titre = boite(300, 600, 3000, 500);
    EXPECT_NEAR(rouge.left(), titre.left(), 2);
    EXPECT_NEAR(rouge.top(), titre.top(), 2);
    EXPECT_NEAR(rouge.width(), titre.width(), 3);
    EXPECT_NEAR(rouge.height(), titre.height(), 3);
    const QRect bleu = zone(qRgb(0, 0, 255));
    const QRectF prix = boite(300, 1500, 2000, 400);
    EXPECT_NEAR(bleu.left(), prix.left(), 2);
    EXPECT_NEAR(bleu.top(), prix.top(), 2);
    EXPECT_NEAR(bleu.width(), prix.width(), 3);
    // The price's value is drawn on its blue ground: dark pixels inside.
    int sombres = 0;
    for (int y = bleu.top() + 1; y < bleu.bottom(); ++y) {
        for (int x = bleu.left() + 1; x < bleu.right(); ++x) {
            const QRgb c = page.pixel(x, y);
            if (qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 90) ++sombres;
        }
    }
    EXPECT_GT(sombres, 5);
}

}  // namespace
