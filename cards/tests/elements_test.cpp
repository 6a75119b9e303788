/*
 * Checks how the items of a card or print model get their place: Lire_Elements_Modele turns the
 * stored body into a list, Placement_Defaut fills in what has no place, and Ecrire_Elements_Modele
 * writes the list back. All measures share the global Hauteur_Zone, the height that decides where
 * a column ends, so a test that changes it must do so before placing. The last two tests need no
 * catalogue and check plain arithmetic on widths and on the usable area.
 */
#include "cards/elements.h"

#include <gtest/gtest.h>

#include "cards/tests/fixture.h"
#include "core/langue.h"

namespace {

using namespace cards_test;

class Elements : public Base_Catalogue {
  protected:
    void SetUp() override {
        Base_Catalogue::SetUp();
        Catalogue(QStringLiteral("ventes"),
                  {Champ("TITRE", FieldType::Text, 50), Champ("DATE", FieldType::Date),
                   Champ("VENDU", FieldType::Boolean)});
        // With this height the default column has room for the three fields and a shortened
        // picture; the places expected below depend on it.
        Hauteur_Zone = 5000;
    }

    struct Place {
        int gauche, haut, largeur, hauteur;
    };

    // Takes the visibility as a parameter because screen models start with -1 and print models
    // with 0, while the places are the same. An ASSERT that fails here leaves only this helper,
    // not the test that called it.
    void Attendre_Placement_Defaut(const std::vector<Element_Modele>& el, int visible) {
        ASSERT_EQ(Nb_Elements, 6);
        ASSERT_EQ(el.size(), 6u);
        // The cursor starts at 300;300 and goes down by an item's height plus 290, hence 300, 900,
        // 1500 and 2100. The picture is cut to 5000 - 2100 = 2900. The next item would start at
        // 2100 + 2900 + 290 = 5290, beyond the zone, so a new column begins 3000 further right, at
        // 3300;300.
        const Place places[] = {{300, 300, 2500, 310},  {300, 900, 1800, 310},
                                {300, 1500, 2000, 310}, {300, 2100, 4000, 2900},
                                {3300, 300, 1000, 310}, {3300, 900, 1200, 310}};
        const QString libelles[] = {"TITRE",
                                    "DATE",
                                    "VENDU",
                                    Texte_Langue("DEFMOD", 4),
                                    Texte_Langue("DEFMOD", 1),
                                    Texte_Langue("DEFMOD", 5)};
        // The field items carry their column number; 15, 16 and 17 are pseudo columns for the
        // picture, the mark and the number.
        const int index[] = {0, 1, 2, 15, 16, 17};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(el[k].Libelle, libelles[k]);
            EXPECT_EQ(el[k].Index_Champ, index[k]);
            EXPECT_EQ(el[k].Gauche, places[k].gauche);
            EXPECT_EQ(el[k].Haut, places[k].haut);
            EXPECT_EQ(el[k].Largeur, places[k].largeur);
            EXPECT_EQ(el[k].Hauteur, places[k].hauteur);
            EXPECT_EQ(el[k].Visible, visible);
            EXPECT_EQ(el[k].Ordre_Colonne, 0);
        }
    }
};

TEST_F(Elements, DefaultPlacementOfScreenAndPrintModels) {
    std::vector<Element_Modele> el;
    Lire_Elements_Modele(Entete_Defaut(Colonne_Fiche_Mixte, 0, false), el, 0);
    Attendre_Placement_Defaut(el, -1);
    Lire_Elements_Modele(Entete_Defaut(Colonne_Impression_Fiche, 0, true), el, 0);
    Attendre_Placement_Defaut(el, 0);

    // Reset ignores the stored body.
    Entete_Modele e = Entete_Defaut(Colonne_Fiche_Mixte, 0, false);
    // A place that differs from the default in every value, so that reading it by mistake would
    // show.
    e.Corps = QStringLiteral(";TITRE;10;20;30;40;0;");
    Lire_Elements_Modele(e, el, -1);
    Attendre_Placement_Defaut(el, -1);
}

TEST_F(Elements, BodyPlacesItemsAndIsWrittenBackInTableOrder) {
    Entete_Modele e = Entete_Defaut(Colonne_Fiche_Predefinie, 0, false);
    const QString image = Cle_Element(Type_Image, {});
    // VENDU has width 0: placed again at the cursor; DATE is absent.
    e.Corps = QStringLiteral(";VENDU;50;60;0;310;0;TITRE;1000;2000;3000;400;0;") + image +
              QStringLiteral(";5;6;7;8;-1;");
    std::vector<Element_Modele> el;
    Lire_Elements_Modele(e, el, 0);
    ASSERT_EQ(el.size(), 6u);
    EXPECT_EQ(el[0].Gauche, 1000);
    EXPECT_EQ(el[0].Haut, 2000);
    EXPECT_EQ(el[0].Largeur, 3000);
    EXPECT_EQ(el[0].Hauteur, 400);
    EXPECT_EQ(el[0].Visible, 0);
    // Items already placed still move the cursor by their own height.
    EXPECT_EQ(el[1].Haut, 300 + 400 + 290);
    EXPECT_EQ(el[1].Largeur, 1800);
    EXPECT_EQ(el[2].Haut, 990 + 310 + 290);
    EXPECT_EQ(el[2].Largeur, 2000);
    // Only the place is computed again; the visibility stored with the zero width is kept.
    EXPECT_EQ(el[2].Visible, 0);
    EXPECT_EQ(el[3].Largeur, 7);

    Ecrire_Elements_Modele(e, el);
    // The cursor goes on from VENDU at 1590: 1590 + 310 + 290 = 2190 for the picture, which has
    // its own place but is 8 high, so the mark lands at 2190 + 8 + 290 = 2488 and the number at
    // 2488 + 310 + 290 = 3088.
    const QString attendu =
        QStringLiteral(
            ";TITRE;1000;2000;3000;400;0;DATE;300;990;1800;310;-1;VENDU;300;1590;2000;310;0;") +
        image + QStringLiteral(";5;6;7;8;-1;") + Cle_Element(Type_Marque, {}) +
        QStringLiteral(";300;2488;1000;310;-1;") + Cle_Element(Type_Numero, {}) +
        QStringLiteral(";300;3088;1200;310;-1;");
    EXPECT_EQ(e.Corps, attendu);
    Entete_Modele lu;
    // Reading the model again shows that the body was stored and not only changed in e.
    Lire_Modele(0, 1, 0, lu);
    EXPECT_EQ(lu.Corps, attendu);
}

TEST_F(Elements, KeysMatchWholeItemsAndBadValuesFallBackToDefaults) {
    // A field whose name looks like a coordinate. A plain search for ";300;" would stop at TITRE's
    // left value and take 300, 2600 and 310 as left, top and width.
    Base_Courante.appendField(QStringLiteral("ventes"), Champ("300", FieldType::Text, 10));
    // The type table must be built again after the new column, or the field would be missing from
    // the items.
    Creer_Table_Types();
    Entete_Modele e = Entete_Defaut(Colonne_Fiche_Mixte, 0, false);
    // "300" must not be found in TITRE's coordinates; DATE has a bad value.
    e.Corps = QStringLiteral(";TITRE;300;300;2600;310;-1;DATE;3x;900;1800;310;-1;");
    std::vector<Element_Modele> el;
    ASSERT_NO_THROW(Lire_Elements_Modele(e, el, 0));
    ASSERT_EQ(el.size(), 7u);
    EXPECT_EQ(el[0].Largeur, 2600);
    EXPECT_EQ(el[1].Gauche, 300);
    EXPECT_EQ(el[1].Haut, 900);
    EXPECT_EQ(el[1].Largeur, 1800);
    const Element_Modele& trois_cents = el[3];  // system fields get no item
    EXPECT_EQ(trois_cents.Libelle, QStringLiteral("300"));
    EXPECT_EQ(trois_cents.Largeur, 2500);  // placed by default, not 300;2600
    EXPECT_EQ(trois_cents.Visible, -1);

    // Once the body holds a real item with this key, its values win over the default place.
    e.Corps += QStringLiteral("300;1;2;3;4;0;");
    Lire_Elements_Modele(e, el, 0);
    EXPECT_EQ(el[3].Largeur, 3);
}

TEST_F(Elements, PictureHeightNearTheBottom) {
    Element_Modele haut;  // already placed, 4310 high: the cursor goes to 4900
    // A width other than 0 marks the item as placed. The cursor then moves to 300 + 4310 + 290 =
    // 4900.
    haut.Largeur = 10;
    haut.Hauteur = 4310;
    Element_Modele image;
    image.Index_Champ = 15;  // the picture's pseudo column
    struct Cas {
        int zone, gauche, haut, hauteur;
    };
    // Cut to the bottom; cut below 310 keeps 3000; no room left: a new column.
    for (const Cas& c : {Cas{5300, 300, 4900, 400}, Cas{5000, 3300, 300, 3000}}) {
        Hauteur_Zone = c.zone;
        std::vector<Element_Modele> el = {haut, image};
        Placement_Defaut(el);
        EXPECT_EQ(el[1].Gauche, c.gauche) << c.zone;
        EXPECT_EQ(el[1].Haut, c.haut) << c.zone;
        EXPECT_EQ(el[1].Hauteur, c.hauteur) << c.zone;
    }
    Hauteur_Zone = 400;  // first item: 400 - 300 = 100 is below 310
    std::vector<Element_Modele> seule = {image};
    Placement_Defaut(seule);
    EXPECT_EQ(seule[0].Hauteur, 3000);
    EXPECT_EQ(seule[0].Largeur, 4000);
}

TEST(Elements_Tailles, DefaultWidthsByKind) {
    const std::pair<int, int> cas[] = {{1, 2000},  {2, 1800},  {5, 1800}, {8, 1800}, {11, 1800},
                                       {10, 2500}, {12, 2500}, {9, 1000}, {99, 1000}};
    for (const auto& [kind, largeur] : cas) EXPECT_EQ(Largeur_Defaut_Champ(kind), largeur) << kind;
}

TEST(Elements_Zone, AvailableArea) {
    int l = 0, h = 0;
    Zone_Disponible(1, 802, 602, 420, 300, l, h);
    // Sizes come in as pixels and go out as twips, 15 to the pixel. Two pixels and 120 twips go
    // off each side: 800 * 15 - 120 = 11880 wide, and 9000 - 120 - 420 - 300 = 8160 high.
    EXPECT_EQ(l, 800 * 15 - 120);
    EXPECT_EQ(h, 600 * 15 - 120 - 420 - 300);
    int l0 = 0, h0 = 0;
    Zone_Disponible(0, 802, 602, 420, 300, l0, h0);
    // With 0 as first argument the width loses another 3000 twips, 11880 - 3000 = 8880; the height
    // does not change.
    EXPECT_EQ(l0, l - 3000);
    EXPECT_EQ(h0, h);
}

}  // namespace
