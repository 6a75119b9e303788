// Keeping items and zones inside the page, the 100-twip grid, and the
// lookups between items and controls.

#include "designer_fixture.h"

namespace {

using namespace designer_test;

class Placement : public Base_Designer {};

TEST(ArrondirCentaine, RoundsThenTruncatesToHundreds) {
    struct Cas {
        float valeur, minimum, attendu;
    };
    for (const Cas& c : std::vector<Cas>{{149.6f, 0, 100},
                                         {250, 0, 200},
                                         {-150, -1000, -100},
                                         {99.4f, 0, 0},
                                         {305, 310, 310},
                                         {450.5f, 0, 400},
                                         {-40, 0, 0},
                                         {1999.5f, 0, 2000},
                                         {32767, 0, 32700}}) {
        float v = c.valeur;
        Arrondir_Centaine(v, c.minimum);
        EXPECT_EQ(v, c.attendu) << c.valeur << " min " << c.minimum;
    }
}

// Items on a page of 6000 x 4000 twips, with and without the grid.
TEST_F(Placement, PlacerElementKeepsItemsInsideThePage) {
    auto d = Ouvrir(0, 1);
    Largeur_Zone = 6000;
    Hauteur_Zone = 4000;
    struct Cas {
        const char* nom;
        const char* item;
        QRect avant;
        int arrondi;
        QRect apres;
    };
    const std::vector<Cas> cas = {
        {"inside, no grid", "Titre", QRect(1234, 567, 1890, 333), 0, QRect(1234, 567, 1890, 333)},
        {"inside, snapped", "Titre", QRect(1234, 567, 1890, 333), -1, QRect(1200, 500, 1800, 310)},
        {"negative", "Note", QRect(-500, -20, 2000, 400), 0, QRect(0, 0, 2000, 400)},
        {"past the right edge", "Note", QRect(5000, 100, 2000, 400), 0,
         QRect(4000, 100, 2000, 400)},
        {"past the bottom", "Note", QRect(100, 3900, 2000, 400), -1, QRect(100, 3600, 2000, 400)},
        // Wider than the page: without the grid the left stays negative,
        // with it the left is 0 and the width cut to the page.
        {"wider, no grid", "Note", QRect(300, 100, 7000, 400), 0, QRect(-1000, 100, 7000, 400)},
        {"wider, snapped", "Note", QRect(300, 100, 7000, 400), -1, QRect(0, 100, 6000, 400)},
        {"taller, snapped", "Note", QRect(0, 50, 1000, 4550), -1, QRect(0, 0, 1000, 4000)},
        {"small, snapped", "Prix", QRect(10, 10, 150, 90), -1, QRect(0, 0, 310, 310)},
        // A check box keeps its size, only moves.
        {"check box", "Vu", QRect(5900, 3990, 900, 300), -1, QRect(5100, 3700, 900, 300)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const int i = Index(*d, QLatin1String(c.item));
        Element_Modele& e = d->Elements[i];
        e.Gauche = c.avant.x();
        e.Haut = c.avant.y();
        e.Largeur = c.avant.width();
        e.Hauteur = c.avant.height();
        d->Placer_Element(i, c.arrondi);
        EXPECT_EQ(QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur), c.apres);
        QWidget* controle = Controle_De(*d, QLatin1String(c.item));
        EXPECT_EQ(Geometrie_Twips(controle), c.apres);
        // The title sits just above.
        if (const StyledLabel* t = d->Titre[i]) {
            const QRect g = Geometrie_Twips(t);
            EXPECT_EQ(g.x(), c.apres.x());
            EXPECT_EQ(g.width(), c.apres.width());
            EXPECT_EQ(g.y() + g.height(), c.apres.y());
        }
    }
}

// The five zones, corrected in six passes: an overflowing zone goes back to
// the edge at 0, not pushed inside; no rounding. Sums past 32767 are
// corrected like the others.
TEST_F(Placement, ZonesAreSentBackToTheEdge) {
    auto d = Ouvrir(0, 2);
    Largeur_Zone = 6000;
    Hauteur_Zone = 4000;
    struct Cas {
        const char* nom;
        QRect avant, apres;
    };
    const std::vector<Cas> cas = {
        {"inside", QRect(1234, 567, 1000, 1000), QRect(1234, 567, 1000, 1000)},
        {"negative", QRect(-10, -20, 1000, 1000), QRect(0, 0, 1000, 1000)},
        {"past the right, fits", QRect(5500, 100, 1000, 1000), QRect(0, 100, 1000, 1000)},
        {"past the right, too wide", QRect(5500, 100, 7000, 1000), QRect(0, 100, 6000, 1000)},
        {"past the bottom", QRect(100, 3500, 1000, 1000), QRect(100, 0, 1000, 1000)},
        {"too tall", QRect(100, 100, 1000, 5000), QRect(100, 0, 1000, 4000)},
        {"near the 16-bit end", QRect(32000, 32000, 32000, 1000), QRect(0, 0, 6000, 1000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (Zone_Impression* z :
             {&Styles_Modele.Bitmap1, &Styles_Modele.Bitmap2, &Styles_Modele.Zone_Date,
              &Styles_Modele.Zone1, &Styles_Modele.Zone2}) {
            z->Gauche = c.avant.x();
            z->Haut = c.avant.y();
            z->Largeur = c.avant.width();
            z->Hauteur = c.avant.height();
        }
        d->Ajuster_Disposition();
        for (const Zone_Impression* z :
             {&Styles_Modele.Bitmap1, &Styles_Modele.Bitmap2, &Styles_Modele.Zone_Date,
              &Styles_Modele.Zone1, &Styles_Modele.Zone2}) {
            EXPECT_EQ(QRect(z->Gauche, z->Haut, z->Largeur, z->Hauteur), c.apres);
        }
    }
}

// A control is found only by the caption it carries; an item that no control
// carries moves nothing, and a control that carries no caption has no item.
TEST_F(Placement, LookupsNeverTakeAnotherControl) {
    auto d = Ouvrir(0, 1);
    const int note = Index(*d, QStringLiteral("Note"));
    QWidget* controle = Controle_De(*d, QStringLiteral("Note"));
    ASSERT_NE(controle, nullptr);
    EXPECT_EQ(d->Index_Element(controle), note);
    EXPECT_EQ(d->Index_Element(d->Rtext1[0]), -1);  // a twin without its key

    const auto geometries = [&] {
        std::vector<QRect> g;
        for (const QPointer<QWidget>& c : d->Controles)
            g.push_back(c ? Geometrie_Twips(c) : QRect());
        return g;
    };
    platform::forms::setTag(controle, QString());
    const std::vector<QRect> avant = geometries();
    EXPECT_EQ(d->Index_Controle(note), -1);
    d->Elements[note].Gauche = 3000;
    d->Placer_Element(note, -1);
    d->Relever_Position(d->Rtext1[0]);
    d->Appliquer_Styles_Modele();
    const std::vector<QRect> apres = geometries();
    for (size_t c = 0; c < avant.size(); ++c) {
        if (d->Controles[c] == d->Titre[note]) continue;  // the item's own title follows it
        EXPECT_EQ(apres[c], avant[c]) << d->Controles[c]->objectName().toStdString();
    }
    EXPECT_EQ(d->Elements[0].Gauche, Geometrie_Twips(Controle_De(*d, d->Elements[0].Libelle)).x());
}

// The model font: the page takes it, the line height is its "M", and check
// boxes are sized to their caption.
TEST_F(Placement, ModelFontSizesTheCheckBoxes) {
    Modele_Ecran(1,
                 [](Entete_Modele& h) {
                     h.Police = QStringLiteral("DejaVu Sans");
                     h.Taille = 14;
                 },
                 {});
    auto d = Ouvrir(0, 1);
    const QFont police = d->DefinitionFond->font();
    EXPECT_EQ(police.pointSizeF(), 14);
    const QFontMetrics m(police);
    EXPECT_EQ(d->Hauteur_Ligne, m.height() * 15);
    QCheckBox* vu = d->Champ_Logique[0];
    const QRect g = Geometrie_Twips(vu);
    EXPECT_EQ(g.width(), m.horizontalAdvance(QStringLiteral("Vu")) * 15 + 450);
    EXPECT_EQ(g.height(), m.height() * 15 + 50);
    const Element_Modele& e = d->Elements[Index(*d, QStringLiteral("Vu"))];
    EXPECT_EQ(QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur), g);
    EXPECT_EQ(d->Text1[0]->style().fontSize, 14);
}

}  // namespace
