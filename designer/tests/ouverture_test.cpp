// The designer opening a model: which stored model, its menus, its page and
// the controls of its items.

#include <QScrollBar>

#include "designer_fixture.h"

namespace {

using namespace designer_test;

class Ouverture : public Base_Designer {};

// Each kind of model opens its own column; the screen cards always edit
// model 0, whatever a print design left in Numero_Modele.
TEST_F(Ouverture, EachKindOpensItsStoredModel) {
    Modele_Ecran(0, [](Entete_Modele& h) { h.Nom = QStringLiteral("Mixte"); }, {});
    Modele_Ecran(1, [](Entete_Modele& h) { h.Nom = QStringLiteral("Predefinie"); }, {});
    Modele_Fiche(3, [](Entete_Modele& h) { h.Nom = QStringLiteral("Fiche 3"); }, {});
    {
        Entete_Modele h;
        Lire_Modele(1, 1, 2, h);
        h.Nom = QStringLiteral("Liste 2");
        std::vector<Element_Modele> c;
        Lire_Colonnes(h, c, 0);
        Sauver_Colonnes(h, c);
    }
    struct Cas {
        int liste, type, numero;
        QString colonne;
        int numero_edite;
        QString nom;
        QString titre;
    };
    const std::vector<Cas> cas = {
        {0, 2, 3, Colonne_Impression_Fiche, 3, QStringLiteral("Fiche 3"),
         QStringLiteral("ORVANTEL - ") + T(12) + QStringLiteral("  [Fiche 3]")},
        // Print card model 3 defined just before: the mixed card is model 0.
        {0, 0, 3, Colonne_Fiche_Mixte, 0, QStringLiteral("Mixte"),
         QStringLiteral("ORVANTEL - ") + T(10)},
        {0, 1, 5, Colonne_Fiche_Predefinie, 0, QStringLiteral("Predefinie"),
         QStringLiteral("ORVANTEL - ") + T(11)},
        {-1, 1, 2, Colonne_Impression_Liste, 2, QStringLiteral("Liste 2"),
         QStringLiteral("ORVANTEL - ") + T(12) + QStringLiteral("  [Liste 2]")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.colonne.toStdString());
        auto d = Ouvrir(c.liste, c.type, c.numero);
        EXPECT_EQ(d->Entete.Colonne, c.colonne);
        EXPECT_EQ(d->Entete.Numero, c.numero_edite);
        EXPECT_EQ(d->Entete.Nom, c.nom);
        EXPECT_EQ(d->windowTitle(), c.titre);
        EXPECT_FALSE(d->Premier_Affichage);
        EXPECT_TRUE(d->definitioncadre->isVisibleTo(d.get()));
    }
}

TEST_F(Ouverture, MenusFollowTheKindOfModel) {
    struct Cas {
        const char* nom;
        int liste, type, amelioree;
        bool pro;
        // MM_NOM, lignes/colonnes, MM_S0, sections/style/options, MS_BITPAP,
        // MB_TITRE/MB_S0/MB_CARACTERES, MB_CCHAMPS, MO_SAUT, picture options
        std::array<bool, 9> vus;
    };
    const std::vector<Cas> cas = {
        {"mixed card", 0, 0, 0, true, {false, false, false, false, false, true, true, false, true}},
        {"predefined card",
         0,
         1,
         1,
         true,
         {false, false, false, false, true, false, true, false, true}},
        {"print list", -1, 1, 0, true, {true, false, true, true, false, true, false, true, false}},
        {"print list, viewer",
         -1,
         1,
         0,
         false,
         {false, false, false, true, false, true, false, true, false}},
        {"print card", 0, 2, 0, true, {true, true, true, true, false, true, true, false, true}},
        {"print card, improved",
         0,
         2,
         1,
         true,
         {true, true, true, true, true, false, true, false, true}},
        // Any value but 0 is improved printing.
        {"print card, improved -1",
         0,
         2,
         -1,
         true,
         {true, true, true, true, true, false, true, false, true}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Impression_Amelioree = c.amelioree;
        Edition_Pro = c.pro;
        auto d = Ouvrir(c.liste, c.type);
        const std::array<bool, 9> vus = {
            d->MM_NOM->isVisible(),
            d->MM_LIGNE->menuAction()->isVisible() && d->MM_COLONNE->menuAction()->isVisible(),
            d->MM_S0->isVisible(),
            d->M_SECTIONS->menuAction()->isVisible() && d->M_BORDURE->menuAction()->isVisible() &&
                d->M_OPTIONS->menuAction()->isVisible(),
            d->MS_BITPAP->isVisible(),
            d->MB_TITRE->isVisible() && d->MB_S0->isVisible() && d->MB_CARACTERES->isVisible(),
            d->MB_CCHAMPS->isVisible(),
            d->MO_SAUT->isVisible(),
            d->MO_IMAGETTE->isVisible() && d->MO_SEP->isVisible() && d->MO_RATIO->isVisible() &&
                d->MO_NOM->isVisible() && d->MO_TEXTE->isVisible(),
        };
        EXPECT_EQ(vus, c.vus);
        EXPECT_TRUE(d->M_MODELE->menuAction()->isVisible() && d->MM_INIT->isVisible() &&
                    d->MM_QUITTER->isVisible() && d->M_CHAMPS->isVisible());
        EXPECT_EQ(d->MM_QUITTER->text(), Texte_Langue(QStringLiteral("MENU_CATALOGUE"), 23));
        EXPECT_EQ(d->M_OPTIONS->title(), T(60));
        EXPECT_EQ(d->MS_BITPAP->text(), QStringLiteral("&Bitmap"));
    }
}

// Rows and columns: eight entries each, the stored values checked; a stored
// 0 is read as 1, a value past 8 checks nothing.
TEST_F(Ouverture, RowsAndColumnsCheckTheStoredValues) {
    struct Cas {
        int lignes, colonnes;
        int coche_lignes, coche_colonnes;  // -1 none
    };
    for (const Cas& c : std::vector<Cas>{{0, 3, 0, 2}, {9, 8, -1, 7}, {2, 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.lignes << " x " << c.colonnes);
        Modele_Fiche(0,
                     [&](Entete_Modele& h) {
                         h.Lignes = c.lignes;
                         h.Colonnes = c.colonnes;
                     },
                     {});
        auto d = Ouvrir(0, 2);
        ASSERT_EQ(d->MML_OPTION.count(), 8);
        ASSERT_EQ(d->MMC_OPTION.count(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(d->MML_OPTION[i]->text(), QString::number(i + 1));
            EXPECT_EQ(d->MML_OPTION[i]->isChecked(), i == c.coche_lignes) << i;
            EXPECT_EQ(d->MMC_OPTION[i]->isChecked(), i == c.coche_colonnes) << i;
        }
    }
}

// Three Boolean fields are the check boxes 0 to 2 in table order; the other
// items are the labels 0, 1, 2 … without a gap for the Booleans.
TEST_F(Ouverture, ItemsBecomeCheckBoxesAndLabelsByTheirType) {
    auto d = Ouvrir(0, 1);
    ASSERT_EQ(d->Champ_Logique.indexes(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(platform::forms::tag(d->Champ_Logique[0]), QStringLiteral("Vu"));
    EXPECT_EQ(platform::forms::tag(d->Champ_Logique[1]), QStringLiteral("Neuf"));
    EXPECT_EQ(platform::forms::tag(d->Champ_Logique[2]), QStringLiteral("Couleur"));
    // The card number counts the mark box column before it, as the card
    // forms number their labels.
    const std::vector<std::pair<int, QString>> labels = {{0, QStringLiteral("Titre")},
                                                         {1, QStringLiteral("Prix")},
                                                         {2, QStringLiteral("Sortie")},
                                                         {3, QStringLiteral("Note")},
                                                         {4, T(4)},
                                                         {6, T(5)}};
    ASSERT_EQ(d->Text1.indexes(), (std::vector<int>{0, 1, 2, 3, 4, 6}));
    for (const auto& [b, libelle] : labels) {
        EXPECT_EQ(d->Text1[b]->tag(), libelle);
        EXPECT_EQ(d->Text1[b]->caption(), libelle);
        EXPECT_TRUE(d->Rtext1[b]->tag().isEmpty());
    }
    EXPECT_EQ(platform::forms::tag(d->Marque), T(1));
    EXPECT_EQ(d->Marque->text(), T(1));
    // One title per item, at the item's index.
    EXPECT_EQ(d->Titre.count(), static_cast<int>(d->Elements.size()));
    EXPECT_EQ(d->Titre[Index(*d, QStringLiteral("Sortie"))]->caption(), QStringLiteral("Sortie"));
    // A screen model shows its items: every control is on the page.
    EXPECT_TRUE(d->Champ_Logique[2]->isVisibleTo(d->DefinitionFond));
    EXPECT_TRUE(d->Text1[3]->isVisibleTo(d->DefinitionFond));

    // The picture's placeholder is grey and lies under every other control.
    StyledLabel* image = d->Text1[4];
    EXPECT_EQ(image->style().backColor, 8421504);
    const QObjectList enfants = d->DefinitionFond->children();
    const qsizetype rang_image = enfants.indexOf(image);
    for (int b : {0, 1, 2, 3, 6}) EXPECT_LT(rang_image, enfants.indexOf(d->Text1[b])) << b;
    for (int a : {0, 1, 2}) EXPECT_LT(rang_image, enfants.indexOf(d->Champ_Logique[a])) << a;
    // Check boxes take the page colour and the size of their caption.
    EXPECT_EQ(d->Champ_Logique[1]->palette().color(QPalette::Window),
              platform::texteffects::toQColor(Couleur_FichePredef));
}

// In a list model every item is a label, Booleans and the mark box too, and
// ten bands stripe the page.
TEST_F(Ouverture, ListModelsShowEveryItemAsALabel) {
    auto d = Ouvrir(-1, 1);
    EXPECT_EQ(d->Champ_Logique.indexes(), (std::vector<int>{0}));
    EXPECT_TRUE(platform::forms::tag(d->Champ_Logique[0]).isEmpty());
    EXPECT_TRUE(platform::forms::tag(d->Marque).isEmpty());
    const int n = static_cast<int>(d->Elements.size());
    ASSERT_EQ(d->Text1.count(), n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(d->Text1[k]->tag(), d->Elements[k].Libelle);
        EXPECT_EQ(d->Text1[k]->style().alignment, 2);
    }
    EXPECT_EQ(d->Text1[Index(*d, QStringLiteral("Vu"))]->caption(), QStringLiteral("Vu"));
    EXPECT_EQ(d->Text1[Index(*d, T(1))]->caption(), T(1));
    EXPECT_EQ(d->Nb_Bandes, 10);
    ASSERT_EQ(d->ligne.count(), 10);
    for (int i = 0; i < 10; ++i) {
        const QRect g = Geometrie_Twips(d->ligne[i]);
        EXPECT_EQ(g, QRect(0, d->Hauteur_Ligne * (2 * i + 1), Largeur_Zone, d->Hauteur_Ligne)) << i;
    }
}

// The page: the size of the screen card, of a print card cell or of a list
// band; print pages centred both ways, screen pages hugging the left edge.
TEST_F(Ouverture, PageSizesAndCentring) {
    int largeur = 0;
    int hauteur = 0;
    {
        auto d = Ouvrir(0, 0);
        Zone_Disponible(0, largeur, hauteur);
        EXPECT_EQ(Largeur_Zone, largeur);
        EXPECT_EQ(Hauteur_Zone, hauteur);
        EXPECT_EQ(d->Couleur_Page(), Couleur_FicheMixte);
    }
    Modele_Fiche(0, [](Entete_Modele& h) { h.Colonnes = 2; }, {});
    {
        // Client area larger than any page: no bar, the page centred.
        auto d = Ouvrir(0, 2);
        Entete_Modele h = d->Entete;
        ASSERT_TRUE(Calculer_Grille_Page(h, largeur, hauteur));
        EXPECT_EQ(Largeur_Zone, largeur);
        EXPECT_EQ(Hauteur_Zone, hauteur);
        d->Largeur_Client = Largeur_Zone + 3000;
        d->Hauteur_Client = Hauteur_Zone + 1000;
        d->Dimensionner_Page();
        EXPECT_EQ(Geometrie_Twips(d->definitioncadre),
                  QRect(1500, 500, Largeur_Zone, Hauteur_Zone));
        EXPECT_FALSE(d->HScroll1->isVisibleTo(d.get()));
        EXPECT_FALSE(d->VScroll1->isVisibleTo(d.get()));
    }
    {
        auto d = Ouvrir(-1, 1);
        int inutile = 0;
        Zone_Disponible(0, inutile, hauteur);
        EXPECT_EQ(Hauteur_Zone, hauteur);
        Calculer_Grille_Page(d->Entete, largeur, inutile);
        EXPECT_EQ(Largeur_Zone, largeur);
    }
    {
        auto d = Ouvrir(0, 1);
        d->Largeur_Client = Largeur_Zone + 3000;
        d->Hauteur_Client = Hauteur_Zone + 1000;
        d->Dimensionner_Page();
        EXPECT_EQ(Geometrie_Twips(d->definitioncadre), QRect(0, 500, Largeur_Zone, Hauteur_Zone));
    }
}

TEST_F(Ouverture, ScrollBarsWhenThePageIsLarger) {
    auto d = Ouvrir(0, 2);
    const int barre =
        platform::forms::pixelsToTwips(d->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    struct Cas {
        const char* nom;
        int largeur, hauteur;  // page
        int client_l, client_h;
        bool h, v;
        QRect cadre;
    };
    const std::vector<Cas> cas = {
        {"fits", 9000, 6000, 10000, 8000, false, false, QRect(500, 1000, 9000, 6000)},
        {"taller", 9000, 9000, 10000, 8000, false, true,
         QRect((10000 - 9000 - barre) / 2, 0, 9000, 8000)},
        // Only the vertical bar makes the width overflow: both bars.
        {"two passes", 9900, 9000, 10000, 8000, true, true,
         QRect(0, 0, 10000 - barre, 8000 - barre)},
        {"wider", 12000, 6000, 10000, 8000, true, false,
         QRect(0, (8000 - 6000 - barre) / 2, 10000, 6000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Largeur_Zone = c.largeur;
        Hauteur_Zone = c.hauteur;
        d->Largeur_Client = c.client_l;
        d->Hauteur_Client = c.client_h;
        d->Dimensionner_Page();
        EXPECT_EQ(d->HScroll1->isVisibleTo(d.get()), c.h);
        EXPECT_EQ(d->VScroll1->isVisibleTo(d.get()), c.v);
        const QRect cadre = Geometrie_Twips(d->definitioncadre);
        EXPECT_EQ(cadre, c.cadre);
        EXPECT_EQ(Geometrie_Twips(d->DefinitionFond), QRect(0, 0, c.largeur, c.hauteur));
        // The whole page stays reachable: the bar's range covers what is hidden.
        if (c.v) {
            EXPECT_EQ(Geometrie_Twips(d->VScroll1).x(), cadre.x() + cadre.width());
            d->VScroll1->setValue(32000);
            EXPECT_EQ(d->Decalage_Y, c.hauteur - cadre.height());
            EXPECT_EQ(Geometrie_Twips(d->DefinitionFond).y(), -d->Decalage_Y);
        }
        if (c.h) {
            d->HScroll1->setValue(32000);
            EXPECT_EQ(d->Decalage_X, c.largeur - cadre.width());
        }
    }
    // A hidden part of 240 twips or less: one click goes to the end.
    Largeur_Zone = 9000;
    Hauteur_Zone = 8200;
    d->Largeur_Client = 10000;
    d->Hauteur_Client = 8000;
    d->Dimensionner_Page();
    EXPECT_EQ(d->VScroll1->singleStep(), 32000);
    Hauteur_Zone = 16000;
    d->Dimensionner_Page();
    // 8000 hidden: 240 twips a click, half the frame a page.
    EXPECT_EQ(d->VScroll1->singleStep(), 960);
    EXPECT_EQ(d->VScroll1->pageStep(), 16000);
}

// Two rows halve the card cell, and every item comes back inside it.
TEST_F(Ouverture, RowsOneThenTwoHalveThePrintCardPage) {
    Modele_Fiche(
        0, [](Entete_Modele& h) { h.Lignes = 1; },
        [this](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 300, 12000, 3000, 400);
            Placer(Item(e, QStringLiteral("Note")), 2000, 9000, 3000, 2000);
            Placer(Item(e, QStringLiteral("Vu")), 100, 13000, 1000, 300);
        });
    auto d = Ouvrir(0, 2);
    const int haut_une = Hauteur_Zone;
    EXPECT_EQ(d->Elements[Index(*d, QStringLiteral("Titre"))].Haut, 12000);
    d->MML_OPTION[1]->trigger();
    EXPECT_TRUE(d->Timer1->isActive());
    EXPECT_EQ(d->Entete.Lignes, 2);
    EXPECT_FALSE(d->MML_OPTION[0]->isChecked());
    EXPECT_TRUE(d->MML_OPTION[1]->isChecked());
    d->Timer1_Timer();
    EXPECT_FALSE(d->Timer1->isActive());
    EXPECT_NEAR(Hauteur_Zone, haut_une / 2, 1);
    for (const Element_Modele& e : d->Elements) {
        if (e.Visible == 0) continue;
        SCOPED_TRACE(e.Libelle.toStdString());
        EXPECT_GE(e.Haut, 0);
        EXPECT_LE(e.Haut + e.Hauteur, Hauteur_Zone);
        EXPECT_LE(e.Gauche + e.Largeur, Largeur_Zone);
        EXPECT_EQ(e.Haut % 100, 0);
    }
    // The controls were made once.
    EXPECT_EQ(d->Text1.count(), 6);
}

}  // namespace
