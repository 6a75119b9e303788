// Stored appearances put on styled controls, copied between twins, and
// drawn through the hidden print controls.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <vector>

#include "cards/styles_impression.h"
#include "platform/error.h"
#include "platform/texteffects/controls.h"
#include "printing/rendus_impression.h"
#include "printing/styles_fx.h"

namespace {

using namespace platform::texteffects;

// A style whose every field differs from the others and from the defaults.
Style_Controle Style_Complet() {
    Style_Controle s;
    // The controls in these tests get captions of their own, so seeing this text on one of them
    // would mean that the style's Caption had been applied.
    s.Caption = QStringLiteral("pas la légende du contrôle");
    s.BInnerStyle = 1;
    s.BOuterStyle = 2;
    s.BInnerColor1 = 0x010203;
    s.BInnerColor2 = 0x040506;
    s.BOuterColor1 = 0x070809;
    s.BOuterColor2 = 0x0A0B0C;
    s.BorderColor = 0x0D0E0F;
    s.BInnerWidth = 3;
    s.BOuterWidth = 4;
    s.BorderWidth = 5;
    s.FontBlockSize = 6;
    s.FontDropX = -7;
    s.FontDropY = 8;
    s.BackStyle = 3;
    s.Gstyle = 17;
    s.ForeStyle = 2;
    s.Cadre_Visible = true;
    s.Titre_Visible = true;
    s.GColor1 = 0x101112;
    s.GColor2 = 0x131415;
    s.FontShadowColor = 0x161718;
    s.FontOutlineColor = 0x191A1B;
    s.Font3DColor1 = 0x1C1D1E;
    s.Font3DColor2 = 0x1F2021;
    // The literal does not fit a signed int, hence the cast. The negative result checks that a
    // colour with its top bit set survives the round trip.
    s.BackColor = static_cast<int>(0x8000000F);
    s.ForeColor = 0x222324;
    s.Font3D = 6;
    s.FontName = QStringLiteral("Modern");
    s.FontSize = 8.25;
    s.FontBold = true;
    s.FontItalic = false;
    s.FontUnderline = true;
    s.FontStrikethrough = true;
    s.Angle = 90;
    s.Alignement_Titre = 3;
    s.Alignment = 5;
    return s;
}

// Each case applies a changed Style_Complet to both kinds of control and reads it back into a
// fresh style. The caption, tag, geometry and angle set beforehand must come through, since
// applying a style writes none of them.
TEST(AppliquerStyleTest, ReadingBackGivesEveryFieldWithTheDesignersFallbacks) {
    struct Cas {
        const char* nom;
        // changer alters the style before it is applied, attendu the style expected back.
        void (*changer)(Style_Controle&);
        void (*attendu)(Style_Controle&);
    };
    const std::vector<Cas> cas = {
        {"every field", [](Style_Controle&) {}, [](Style_Controle&) {}},
        {"bevel widths and size 0",
         [](Style_Controle& s) {
             s.BInnerWidth = 0;
             s.BOuterWidth = 0;
             s.BorderWidth = 0;
             s.FontSize = 0;
         },
         [](Style_Controle& s) {
             // The two bevel widths come back as 1 and the font size as 8, while a border width of
             // 0 is a value in its own right and stays 0.
             s.BInnerWidth = 1;
             s.BOuterWidth = 1;
             s.BorderWidth = 0;
             s.FontSize = 8;
         }},
        {"only exactly 0 is raised",
         [](Style_Controle& s) {
             s.BInnerWidth = -1;
             s.FontSize = 0.5;
         },
         [](Style_Controle& s) {
             // A fallback written as "less than 1" would raise both of these.
             s.BInnerWidth = -1;
             s.FontSize = 0.5;
         }},
    };
    for (const Cas& c : cas) {
        // New controls for each case, so that a value left by one case cannot pass for the result
        // of the next.
        StyledLabel label;
        RotatedText rotated;
        rotated.setAngle(30);
        for (TextControl* controle :
             {static_cast<TextControl*>(&label), static_cast<TextControl*>(&rotated)}) {
            controle->setCaption(QStringLiteral("Légende"));
            controle->setTag(QStringLiteral("Auteur"));
            // A pixel is 15 twips here, so 150, 300, 1500, 450 becomes the 10, 20, 100, 30
            // compared below.
            controle->setGeometryTwips(150, 300, 1500, 450);
            Style_Controle style = Style_Complet();
            c.changer(style);
            Appliquer_Style_FX(controle, style);

            // The fields the controls do not hold keep the reader's values.
            Style_Controle relu;
            relu.Cadre_Visible = style.Cadre_Visible;
            relu.Titre_Visible = style.Titre_Visible;
            relu.Angle = style.Angle;
            relu.Alignement_Titre = style.Alignement_Titre;
            Lire_Style_FX(controle, relu);
            Style_Controle attendu = style;
            // The caption is read from the control, not from the style that was applied.
            attendu.Caption = QStringLiteral("Légende");
            c.attendu(attendu);
            EXPECT_EQ(relu, attendu) << c.nom;
            EXPECT_EQ(controle->tag(), QStringLiteral("Auteur")) << c.nom;
            EXPECT_EQ(controle->geometry(), QRect(10, 20, 100, 30)) << c.nom;
        }
        // Style_Complet asks for an angle of 90, yet the 30 set on the control stays.
        EXPECT_EQ(rotated.angle(), 30) << c.nom;
    }
}

TEST(CopierStyleTest, TheCaptionAndStyleGoAcrossButNotTheAngleGeometryTagOrVisibility) {
    QWidget forme;
    StyledLabel label(&forme);
    RotatedText rotated(&forme);
    // isVisible() also depends on the parent being shown; without this the label would count as
    // hidden at the end.
    forme.show();
    Style_Controle style = Style_Complet();
    Appliquer_Style_FX(&label, style);
    label.setCaption(QStringLiteral("Zone de saisie 1"));
    label.setTag(QStringLiteral("zsaisie"));
    label.setGeometry(0, 0, 80, 20);

    rotated.setAngle(45);
    rotated.setTag(QString());
    rotated.setGeometry(5, 6, 70, 90);
    rotated.setVisible(false);
    Copier_Style_FX(&label, &rotated);
    EXPECT_EQ(rotated.caption(), QStringLiteral("Zone de saisie 1"));
    // Unchanged, with no fallback: a label alignment stays on the rotated text.
    EXPECT_EQ(rotated.style(), label.style());
    EXPECT_EQ(rotated.style().alignment, 5);
    EXPECT_EQ(rotated.angle(), 45);
    EXPECT_EQ(rotated.tag(), QString());
    EXPECT_EQ(rotated.geometry(), QRect(5, 6, 70, 90));
    EXPECT_FALSE(rotated.isVisible());
    EXPECT_TRUE(label.isVisible());

    // And back, from the twin to a label.
    TextStyle autre = rotated.style();
    // One changed field is enough to tell the copied style from the one the label already had.
    autre.backColor = kWhite;
    rotated.setStyle(autre);
    rotated.setCaption(QStringLiteral("tourné"));
    Copier_Style_FX(&rotated, &label);
    EXPECT_EQ(label.caption(), QStringLiteral("tourné"));
    EXPECT_EQ(label.style().backColor, kWhite);
    EXPECT_EQ(label.tag(), QStringLiteral("zsaisie"));
}

TEST(AppliquerStyleTest, AControlOfAnotherKindFailsAndStaysAsItWas) {
    QCheckBox caseACocher(QStringLiteral("Vendu"));
    caseACocher.setGeometry(1, 2, 30, 40);
    StyledLabel label;
    label.setCaption(QStringLiteral("garde"));
    const TextStyle avant = label.style();
    // Gives the number of the error a call throws, or 0 when it throws nothing, so a call that
    // quietly succeeds fails the comparison with 438.
    const auto numero = [](auto appel) {
        try {
            appel();
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(numero([&] { Appliquer_Style_FX(&caseACocher, Style_Complet()); }), 438);
    // The check box is refused both as the target and as the source of a copy, and the checks
    // below show that neither side was half changed.
    EXPECT_EQ(numero([&] { Copier_Style_FX(&label, &caseACocher); }), 438);
    EXPECT_EQ(numero([&] { Copier_Style_FX(&caseACocher, &label); }), 438);
    EXPECT_EQ(caseACocher.text(), QStringLiteral("Vendu"));
    EXPECT_EQ(caseACocher.geometry(), QRect(1, 2, 30, 40));
    EXPECT_EQ(label.caption(), QStringLiteral("garde"));
    EXPECT_EQ(label.style(), avant);
}

TEST(RendusImpressionTest, ARotatedPrintCarriesTheLabelsLastStyle) {
    // The print controls are shared and keep what was set on them, so the test starts by resetting
    // them.
    Reinitialiser_Rendus_Impression();
    QImage page(400, 400, QImage::Format_ARGB32);
    // 3780 dots a metre is 96 an inch, which makes a pixel 15 twips.
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    page.fill(Qt::white);

    // A zone printed at an angle: the label is set up, copied to its twin,
    // and the twin is centred, turned and drawn into the zone's rectangle.
    TextStyle s = FXLabel_print().style();
    s.backColor = 0x00FFFF;  // yellow
    s.foreColor = kBlack;
    s.alignment = kRightBottom;
    s.fontName = QStringLiteral("Arial");
    s.fontSize = 14;
    FXLabel_print().setStyle(s);
    FXLabel_print().setCaption(QStringLiteral("Collection privée"));
    Copier_Style_FX(&FXLabel_print(), &FXRtext_print());
    // This has to follow the copy, which brings the label's kRightBottom across with the rest of
    // the style. Only the alignment is replaced.
    FXRtext_print().setStyle([] {
        TextStyle t = FXRtext_print().style();
        t.alignment = kAlongCentre;
        return t;
    }());
    FXRtext_print().setAngle(90);
    const QRect zone(1500, 750, 1500, 4500);  // 100 x 300 pixels at (100, 50)
    {
        // The braces end the painter before the pixels of the page are read.
        QPainter p(&page);
        FXRtext_print().printInto(p, zone);
        // The frame of the page: opaque white, bordered in black.
        FXRtext_cadre().printInto(p, QRect(0, 0, 1200, 600));
    }
    EXPECT_EQ(page.pixelColor(105, 55), QColor(255, 255, 0));
    // One pixel left of the zone the page is still white, so the background stops at the zone's
    // edge.
    EXPECT_EQ(page.pixelColor(99, 55), QColor(Qt::white));
    QRect encre;
    for (int y = 50; y < 350; ++y) {
        for (int x = 100; x < 200; ++x) {
            // Black letters fall below 100, while the yellow behind them has a grey of about 215.
            // encre therefore bounds the text alone.
            if (qGray(page.pixel(x, y)) < 100) {
                encre |= QRect(x, y, 1, 1);
            }
        }
    }
    // A line of text turned by 90 degrees is much taller than wide. Its middle is that of the
    // zone, 50 + 300 / 2 = 200.
    EXPECT_GT(encre.height(), 3 * encre.width());
    EXPECT_NEAR(encre.center().y(), 200, 3);
    // The frame covers 80 x 40 pixels from the page's corner: x = 0 lies on its border and (20,
    // 20) inside it.
    EXPECT_EQ(page.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(20, 20), QColor(Qt::white));
    EXPECT_EQ(FXRtext_cadre().style().backColor, kWhite);
    // What was set stays for the next print.
    EXPECT_EQ(FXLabel_print().caption(), QStringLiteral("Collection privée"));
    EXPECT_EQ(FXRtext_print().angle(), 90);
}

}  // namespace
