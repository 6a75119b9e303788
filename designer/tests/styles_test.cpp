// The redraw of the page: styles of a styled print card model, the twin
// rule, titles, the rows of a list model, the zones and pictures.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <cstdlib>

#include "core/regional.h"

#include "designer_fixture.h"

namespace {

using namespace designer_test;

class StylesDesigner : public Base_Designer {
  protected:
    // Print card model 0 with Titre, Prix and the card number shown, a
    // style on Titre, improved printing on.
    std::unique_ptr<DefinitionModele> Ouvrir_Stylee(int angle_titre) {
        Impression_Amelioree = 1;
        Modele_Fiche(
            0, {},
            [this](std::vector<Element_Modele>& e) {
                Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
                Placer(Item(e, QStringLiteral("Prix")), 300, 1500, 2000, 400);
                Placer(Item(e, QStringLiteral("Vu")), 300, 2200, 1000, 300);
                Placer(Item(e, T(5)), 4000, 300, 1200, 400);
            },
            [&](Styles_Impression& s) {
                Style_Controle& t = s.Styles_Elements[0];
                t.FontName = QStringLiteral("DejaVu Serif");
                t.FontSize = 16;
                t.FontBold = true;
                t.BackColor = 0x00FFFF;
                t.BackStyle = 1;
                t.ForeColor = 0x800000;
                t.Angle = angle_titre;
                t.Titre_Visible = true;
                t.Alignement_Titre = 6;
                Style_Controle& n = s.Styles_Elements[9];  // the card number
                n.FontName = QStringLiteral("DejaVu Sans Mono");
                n.FontSize = 11;
                n.FontItalic = true;
                n.BackColor = 0x0000FF;
                n.BorderColor = 0x00FF00;
                n.BInnerStyle = 2;
                n.Angle = 45;
            });
        return Ouvrir(0, 2);
    }
};

TEST_F(StylesDesigner, AngleChoosesTheRotatedTwinThatCarriesTheKey) {
    auto d = Ouvrir_Stylee(30);
    StyledLabel* label = d->Text1[0];
    RotatedText* twin = d->Rtext1[0];
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(twin->isHidden());
    EXPECT_EQ(twin->tag(), QStringLiteral("Titre"));
    EXPECT_TRUE(label->tag().isEmpty());
    EXPECT_EQ(twin->angle(), 30);
    EXPECT_EQ(twin->style().fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(twin->style().backColor, 0x00FFFF);
    EXPECT_EQ(twin->caption(), QStringLiteral("Titre"));
    EXPECT_EQ(Geometrie_Twips(twin), QRect(300, 600, 3000, 500));
    EXPECT_EQ(Controle_De(*d, QStringLiteral("Titre")), twin);

    // Back to 0: the label again, the style copied back, the twin hidden
    // without its key.
    Styles_Modele.Styles_Elements[0].Angle = 0;
    d->Appliquer_Styles_Modele();
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(twin->isHidden());
    EXPECT_TRUE(twin->tag().isEmpty());
    EXPECT_EQ(label->tag(), QStringLiteral("Titre"));
    EXPECT_EQ(label->style().fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Controle_De(*d, QStringLiteral("Titre")), label);
}

// The card number keeps the page colour in all its frame colours and never
// rotates; a check box takes no style.
TEST_F(StylesDesigner, CardNumberKeepsThePageColour) {
    auto d = Ouvrir_Stylee(0);
    QWidget* c = Controle_De(*d, T(5));
    auto* numero = dynamic_cast<StyledLabel*>(c);
    ASSERT_NE(numero, nullptr);
    EXPECT_FALSE(numero->isHidden());
    EXPECT_TRUE(d->Rtext1[6]->isHidden());
    const platform::texteffects::TextStyle& s = numero->style();
    for (int couleur :
         {s.backColor, s.innerColor1, s.innerColor2, s.outerColor1, s.outerColor2, s.borderColor}) {
        EXPECT_EQ(couleur, 0xFFFFFF);
    }
    EXPECT_EQ(s.innerStyle, 0);
    EXPECT_EQ(s.outerStyle, 0);
    EXPECT_EQ(s.fontName, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_TRUE(s.italic);
    EXPECT_EQ(s.fontSize, 11);
    // Titles only where the style asks for one, in the header font.
    const StyledLabel* titre = d->Titre[0];
    EXPECT_FALSE(titre->isHidden());
    EXPECT_EQ(titre->style().fontName, d->Entete.Police);
    EXPECT_EQ(titre->style().alignment, 6);
    const QRect g = Geometrie_Twips(titre);
    EXPECT_EQ(g.y() + g.height(), 600);
    EXPECT_TRUE(d->Titre[Index(*d, QStringLiteral("Prix"))]->isHidden());
    EXPECT_FALSE(d->Champ_Logique[0]->isHidden());
}

// Improved printing off: every field in the header font, no zone, no date,
// no picture.
TEST_F(StylesDesigner, ImprovedPrintingOffShowsTheHeaderFontAndNoZones) {
    Modele_Fiche(
        0,
        [](Entete_Modele& h) {
            h.Police = QStringLiteral("DejaVu Sans");
            h.Taille = 12;
        },
        [this](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
        },
        [](Styles_Impression& s) {
            s.Styles_Elements[0].FontName = QStringLiteral("DejaVu Serif");
            s.Styles_Elements[0].Angle = 30;
            s.Zone1.Visible = true;
            s.Zone_Date.Visible = true;
            s.Bitmap1.Visible = true;
        });
    auto d = Ouvrir(0, 2);
    StyledLabel* label = d->Text1[0];
    EXPECT_FALSE(label->isHidden());
    EXPECT_TRUE(d->Rtext1[0]->isHidden());
    EXPECT_EQ(label->style().fontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(label->style().fontSize, 12);
    for (QWidget* z :
         std::initializer_list<QWidget*>{d->zsaisie, d->zsaisie1, d->zdate, d->rzsaisie, d->rzdate,
                                         d->GearBitmap, d->GearBitmap1}) {
        EXPECT_TRUE(z->isHidden()) << z->objectName().toStdString();
    }
}

// Zones of a styled print card model: a 0 x 0 zone is drawn 1000 x 1000 and
// keeps that size; a rotated zone shows its twin; pictures load their file.
TEST_F(StylesDesigner, ZonesAndPicturesOfAStyledPrintCard) {
    const QString fichier = folders.path(QStringLiteral("fond.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(fichier));
    Impression_Amelioree = 1;
    Modele_Fiche(0, {}, {}, [&](Styles_Impression& s) {
        s.Zone1 = {QStringLiteral("Bonjour"), true, 200, 300, 0, 0, {}};
        s.Zone2 = {QStringLiteral("Tourné"), true, 2000, 300, 1500, 600, {}};
        s.Zone2.Style.Angle = 90;
        s.Zone_Date = {QString(), true, 200, 2000, 1800, 400, {}};
        s.Bitmap1 = {fichier, true, 3000, 2000, 0, 0, {}};
        s.Bitmap2 = {fichier, false, 0, 0, 500, 500, {}};
    });
    auto d = Ouvrir(0, 2);
    EXPECT_FALSE(d->zsaisie->isHidden());
    EXPECT_EQ(d->zsaisie->caption(), QStringLiteral("Bonjour"));
    EXPECT_EQ(Geometrie_Twips(d->zsaisie), QRect(200, 300, 1000, 1000));
    EXPECT_EQ(Styles_Modele.Zone1.Largeur, 1000);
    EXPECT_EQ(Styles_Modele.Zone1.Hauteur, 1000);
    EXPECT_TRUE(d->zsaisie1->isHidden());
    EXPECT_FALSE(d->rzsaisie1->isHidden());
    EXPECT_EQ(d->rzsaisie1->angle(), 90);
    EXPECT_EQ(d->rzsaisie1->caption(), QStringLiteral("Tourné"));
    EXPECT_EQ(Geometrie_Twips(d->rzsaisie1), QRect(2000, 300, 1500, 600));
    EXPECT_FALSE(d->zdate->isHidden());
    EXPECT_EQ(d->zdate->caption(),
              Parametres_Regionaux().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_FALSE(d->GearBitmap->isHidden());
    EXPECT_TRUE(d->GearBitmap->hasPicture());
    EXPECT_EQ(Geometrie_Twips(d->GearBitmap), QRect(3000, 2000, 1000, 1000));
    EXPECT_TRUE(d->GearBitmap1->isHidden());

    // A zone unticked while rotated is hidden with its twin.
    Styles_Modele.Zone2.Visible = false;
    d->Appliquer_Styles_Modele();
    EXPECT_TRUE(d->zsaisie1->isHidden());
    EXPECT_TRUE(d->rzsaisie1->isHidden());
}

// Screen models show every title in Arial 8 above its field; pictures and
// card numbers have none.
TEST_F(StylesDesigner, ScreenModelTitles) {
    Modele_Ecran(1, {}, [this](std::vector<Element_Modele>& e) {
        Placer(Item(e, QStringLiteral("Prix")), 1000, 1500, 2000, 400);
    });
    auto d = Ouvrir(0, 1);
    const StyledLabel* titre = d->Titre[Index(*d, QStringLiteral("Prix"))];
    EXPECT_FALSE(titre->isHidden());
    EXPECT_EQ(titre->style().fontName, QStringLiteral("Arial"));
    EXPECT_EQ(titre->style().fontSize, 8);
    EXPECT_FALSE(titre->style().bold);
    const QRect g = Geometrie_Twips(titre);
    EXPECT_EQ(QRect(g.x(), g.y() + g.height(), g.width(), 0), QRect(1000, 1500, 2000, 0));
    EXPECT_TRUE(d->Titre[Index(*d, T(4))]->isHidden());
    EXPECT_TRUE(d->Titre[Index(*d, T(5))]->isHidden());
    EXPECT_TRUE(d->Titre[Index(*d, QStringLiteral("Vu"))]->isHidden());
}

// List columns wider than the page: each overflowing column starts a new
// row under the end of the first column; a column wider than an empty row is
// cut; columns past ten rows are hidden.
TEST_F(StylesDesigner, ListColumnsWrapIntoTheBands) {
    std::vector<platform::db::FieldDef> champs;
    for (int i = 1; i <= 12; ++i) {
        champs.push_back(
            Champ(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), FieldType::Text, 50));
    }
    Catalogue(QStringLiteral("Longue"), champs);
    auto d = Ouvrir(-1, 1);
    Largeur_Zone = 5000;
    const int l = d->Hauteur_Ligne;
    QStringList ordre = {T(5)};
    std::vector<int> largeurs = {1000, 3000, 2500, 6000};
    for (int i = 1; i <= 12; ++i) ordre << QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
    largeurs.resize(ordre.size(), 3500);
    // The picture and the mark box last, hidden: the orders run 1 to 15.
    d->Elements[Index(*d, T(4))].Ordre_Colonne = 14;
    d->Elements[Index(*d, T(1))].Ordre_Colonne = 15;
    for (int p = 0; p < ordre.size(); ++p) {
        Element_Modele& e = d->Elements[Index(*d, ordre[p])];
        e.Ordre_Colonne = p + 1;
        e.Largeur = largeurs[p];
        e.Visible = -1;
    }
    // The bands again on the narrower page, as the set-up puts them.
    for (int i = 0; i < 10; ++i) Deplacer_Twips(d->ligne[i], 0, l * (2 * i + 1), Largeur_Zone, l);
    d->Appliquer_Styles_Modele();
    struct Attendu {
        QString libelle;
        int gauche, rang, largeur;  // rang -1: hidden
    };
    const std::vector<Attendu> attendus = {
        {T(5), 0, 0, 1000},
        {QStringLiteral("F01"), 1000, 0, 3000},
        {QStringLiteral("F02"), 1000, 1, 2500},  // next row, under the end of the first column
        {QStringLiteral("F03"), 1000, 2, 4000},  // cut to what the empty row leaves
        {QStringLiteral("F04"), 1000, 3, 3500},
        {QStringLiteral("F10"), 1000, 9, 3500},
        {QStringLiteral("F11"), 0, -1, 3500},
        {QStringLiteral("F12"), 0, -1, 3500},
    };
    for (const Attendu& a : attendus) {
        SCOPED_TRACE(a.libelle.toStdString());
        const int k = Index(*d, a.libelle);
        const Element_Modele& e = d->Elements[k];
        if (a.rang < 0) {
            EXPECT_EQ(e.Visible, 0);
            EXPECT_TRUE(d->Text1[k]->isHidden());
            continue;
        }
        EXPECT_EQ(QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur),
                  QRect(a.gauche, l * (2 * a.rang + 1), a.largeur, l));
        EXPECT_NE(e.Visible, 0);
        EXPECT_EQ(Geometrie_Twips(d->Text1[k]), QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur));
    }
}

// A styled print card page against the picture it should be: the page's
// white, the green back of the free zone and the yellow back of the rotated
// field, each in its rectangle. Text drawn over them (whatever the fonts)
// stays within the tolerance; a back missing, moved or of another colour
// does not.
TEST_F(StylesDesigner, StyledPrintCardPageGrab) {
    auto d = Ouvrir_Stylee(30);
    Styles_Modele.Zone1 = {QStringLiteral("Zone libre"), true, 300, 3000, 2500, 600, {}};
    Styles_Modele.Zone1.Style.BackStyle = 1;
    Styles_Modele.Zone1.Style.BackColor = 0xC0FFC0;
    Styles_Modele.Zone1.Style.FontSize = 14;
    Styles_Modele.Zone_Date = {QString(), true, 3500, 3000, 2000, 400, {}};
    d->Appliquer_Styles_Modele();
    const QImage page = d->DefinitionFond->grab().toImage();
    ASSERT_FALSE(page.isNull());
    if (const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE"); !dossier.isEmpty()) {
        page.save(QDir(dossier).filePath(QStringLiteral("designer_fiche_stylee.png")));
    }

    QImage attendue(page.size(), QImage::Format_RGB32);
    attendue.fill(Qt::white);
    const QRect zone = platform::forms::twipsToPixels(300, 3000, 2500, 600);
    const QRect titre = platform::forms::twipsToPixels(300, 600, 3000, 500);
    {
        QPainter p(&attendue);
        p.fillRect(zone, QColor(0xC0, 0xFF, 0xC0));
        p.fillRect(titre, QColor(0xFF, 0xFF, 0));
    }
    // The share of the pixels of a region that are as expected.
    const auto conformes = [&](const QRect& region, const QRegion& hors) {
        int justes = 0, tous = 0;
        for (int y = region.top(); y <= region.bottom(); ++y) {
            for (int x = region.left(); x <= region.right(); ++x) {
                if (hors.contains(QPoint(x, y))) continue;
                const QColor a = attendue.pixelColor(x, y), v = page.pixelColor(x, y);
                ++tous;
                if (std::abs(a.red() - v.red()) + std::abs(a.green() - v.green()) +
                        std::abs(a.blue() - v.blue()) <=
                    24)
                    ++justes;
            }
        }
        return tous == 0 ? 0.0 : static_cast<double>(justes) / tous;
    };
    EXPECT_GE(conformes(zone, {}), 0.85);
    EXPECT_GE(conformes(titre, {}), 0.85);
    EXPECT_GE(conformes(page.rect(), QRegion(zone) + titre), 0.99);
}

}  // namespace
