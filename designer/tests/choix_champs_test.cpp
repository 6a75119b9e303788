// The field chooser: which items, zones and pictures are on the page.

#include <QCoreApplication>
#include <QKeyEvent>
#include <map>

#include "designer_fixture.h"
#include "printing/liste_champs.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using testsupport::ScriptedDialogs;

class ChoixChamps : public Base_Designer {
  protected:
    // The chooser's entries as it listed them, ticked or not.
    struct Entree {
        QString texte;
        bool coche;
        bool operator==(const Entree&) const = default;
    };

    // Opens the chooser, reads its entries, sets the ticks of the entries
    // named in `cocher` (true) or `decocher` (false), and closes it with OK
    // (or Annuler).
    std::vector<Entree> Choisir(DefinitionModele& d, const std::map<QString, bool>& ticks,
                                bool ok = true) {
        std::vector<Entree> lues;
        ScriptedDialogs boites;
        boites.expectModal([&](QWidget* w) {
            auto* liste = dynamic_cast<ListeChamps*>(w);
            ASSERT_NE(liste, nullptr);
            for (int i = 0; i < liste->List1->count(); ++i) {
                QListWidgetItem* e = liste->List1->item(i);
                lues.push_back({e->text(), liste->Entree_Cochee(i)});
                const auto it = ticks.find(e->text().mid(1));
                if (it != ticks.end()) e->setCheckState(it->second ? Qt::Checked : Qt::Unchecked);
            }
            (ok ? liste->Bouton_OK : liste->Bouton_Annuler)->click();
        });
        d.M_CHAMPS->trigger();
        return lues;
    }
};

TEST_F(ChoixChamps, AnnulerChangesNothing) {
    auto d = Ouvrir(0, 1);
    const std::vector<Element_Modele> avant = d->Elements;
    std::map<QString, bool> tout;
    for (const Element_Modele& e : avant) tout[e.Libelle] = false;
    const auto entrees = Choisir(*d, tout, false);
    ASSERT_EQ(entrees.size(), avant.size());
    for (size_t i = 0; i < avant.size(); ++i) {
        EXPECT_EQ(entrees[i].texte, QStringLiteral("\t") + avant[i].Libelle);
        EXPECT_TRUE(entrees[i].coche);
    }
    EXPECT_EQ(d->Elements, avant);
    EXPECT_FALSE(Controle_De(*d, QStringLiteral("Titre"))->isHidden());
}

// A hidden field ticked goes to index x 100 twips from the corner in view,
// kept inside the page but not snapped; a field already shown stays put; an
// unticked field is hidden.
TEST_F(ChoixChamps, TickingPlacesAHiddenFieldInTheCascade) {
    Modele_Fiche(0, {}, [this](std::vector<Element_Modele>& e) {
        Placer(Item(e, QStringLiteral("Titre")), 1234, 567, 3000, 500);
        Placer(Item(e, QStringLiteral("Note")), 300, 3000, 3000, 500);
    });
    auto d = Ouvrir(0, 2);
    d->Decalage_X = 50;
    d->Decalage_Y = 1000;
    const auto entrees = Choisir(*d, {{QStringLiteral("Prix"), true},
                                      {QStringLiteral("Note"), false},
                                      {QStringLiteral("Titre"), true}});
    // No zone entries without styled printing.
    EXPECT_EQ(entrees.size(), d->Elements.size());
    const Element_Modele& prix = d->Elements[2];
    EXPECT_EQ(prix.Gauche, 2 * 100 + 50);
    EXPECT_EQ(prix.Haut, 2 * 100 + 1000);
    EXPECT_NE(prix.Visible, 0);
    EXPECT_FALSE(Controle_De(*d, QStringLiteral("Prix"))->isHidden());
    const Element_Modele& titre = d->Elements[0];
    EXPECT_EQ(QPoint(titre.Gauche, titre.Haut), QPoint(1200, 500));  // snapped at load, not moved
    EXPECT_EQ(d->Elements[6].Visible, 0);
    EXPECT_TRUE(Controle_De(*d, QStringLiteral("Note"))->isHidden());
    // Far down the page the cascade is brought back inside.
    d->Decalage_Y = Hauteur_Zone;
    Choisir(*d, {{QStringLiteral("Sortie"), true}});
    const Element_Modele& sortie = d->Elements[3];
    EXPECT_EQ(sortie.Haut + sortie.Hauteur, Hauteur_Zone);
}

// A list model offers no picture and no mark box; the others change exactly.
TEST_F(ChoixChamps, ListModelsOfferNoPictureNorMarkBox) {
    auto d = Ouvrir(-1, 1);
    const int image = Index(*d, T(4));
    const int marque = Index(*d, T(1));
    d->Elements[image].Visible = -1;
    const std::vector<Element_Modele> avant = d->Elements;
    const auto entrees =
        Choisir(*d, {{QStringLiteral("Vu"), false}, {QStringLiteral("Note"), true}});
    ASSERT_EQ(entrees.size(), avant.size() - 2);
    for (const Entree& e : entrees) {
        EXPECT_NE(e.texte, QStringLiteral("\t") + T(4));
        EXPECT_NE(e.texte, QStringLiteral("\t") + T(1));
    }
    for (size_t i = 0; i < avant.size(); ++i) {
        const QString& l = avant[i].Libelle;
        const int attendu = l == QStringLiteral("Vu")     ? 0
                            : l == QStringLiteral("Note") ? -1
                                                          : avant[i].Visible;
        if (static_cast<int>(i) == image || static_cast<int>(i) == marque) {
            EXPECT_EQ(d->Elements[i].Visible, avant[i].Visible) << l.toStdString();
        } else {
            EXPECT_EQ(d->Elements[i].Visible != 0, attendu != 0) << l.toStdString();
        }
    }
}

// A styled print card model lists its five zones after its ten items: the
// date zone newly ticked goes to entry 12 x 100 twips; a picture unticked
// hides, ticked again comes back at the cascade with its size.
TEST_F(ChoixChamps, ZonesOfAStyledPrintCard) {
    Impression_Amelioree = 1;
    Modele_Fiche(0, {}, {}, [](Styles_Impression& s) {
        s.Bitmap2 = {QString(), true, 2000, 2000, 1500, 900, {}};
    });
    auto d = Ouvrir(0, 2);
    const QString zone = QStringLiteral("\t") + T(70);
    const QString image = QStringLiteral("\t") + T(72);
    const auto entrees = Choisir(*d, {{T(71), true}, {T(72) + QStringLiteral(" 2"), false}});
    ASSERT_EQ(entrees.size(), 15u);
    const std::vector<Entree> zones(entrees.begin() + 10, entrees.end());
    EXPECT_EQ(zones, (std::vector<Entree>{{zone + QStringLiteral(" 1"), false},
                                          {zone + QStringLiteral(" 2"), false},
                                          {QStringLiteral("\t") + T(71), false},
                                          {image + QStringLiteral(" 1"), false},
                                          {image + QStringLiteral(" 2"), true}}));
    const Zone_Impression& date = Styles_Modele.Zone_Date;
    EXPECT_TRUE(date.Visible);
    EXPECT_EQ(QPoint(date.Gauche, date.Haut), QPoint(1200, 1200));
    EXPECT_FALSE(d->zdate->isHidden());
    EXPECT_FALSE(Styles_Modele.Bitmap2.Visible);
    EXPECT_TRUE(d->GearBitmap1->isHidden());

    Choisir(*d, {{T(72) + QStringLiteral(" 2"), true}});
    const Zone_Impression& b2 = Styles_Modele.Bitmap2;
    EXPECT_TRUE(b2.Visible);
    EXPECT_EQ(QRect(b2.Gauche, b2.Haut, b2.Largeur, b2.Hauteur), QRect(1400, 1400, 1500, 900));
    EXPECT_FALSE(d->GearBitmap1->isHidden());
    EXPECT_EQ(Geometrie_Twips(d->GearBitmap1), QRect(1400, 1400, 1500, 900));
}

// The viewer edition: a plain list where "  X" marks a chosen entry, one
// text zone and one picture.
TEST_F(ChoixChamps, ViewerEditionPlainList) {
    Edition_Pro = false;
    Impression_Amelioree = 1;
    Modele_Fiche(0, {}, [this](std::vector<Element_Modele>& e) {
        Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
    });
    auto d = Ouvrir(0, 2);
    std::vector<QString> textes;
    ScriptedDialogs boites;
    boites.expectModal([&](QWidget* w) {
        auto* liste = dynamic_cast<ListeChamps*>(w);
        ASSERT_NE(liste, nullptr);
        for (int i = 0; i < liste->List1->count(); ++i)
            textes.push_back(liste->List1->item(i)->text());
        EXPECT_FALSE(liste->List1->item(0)->data(Qt::CheckStateRole).isValid());
        // Double-click takes the mark away from Titre and puts one on Vu;
        // the space bar on Prix.
        liste->List1_DblClick(0);
        liste->List1_DblClick(1);
        liste->List1->setCurrentRow(2);
        QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(liste->List1, &espace);
        liste->Bouton_OK->click();
    });
    d->M_CHAMPS->trigger();
    ASSERT_EQ(textes.size(), 13u);
    EXPECT_EQ(textes[0], QStringLiteral("  X\tTitre"));
    EXPECT_EQ(textes[1], QStringLiteral("\tVu"));
    EXPECT_EQ(textes[10], QStringLiteral("\t") + T(70) + QStringLiteral(" 1"));
    EXPECT_EQ(textes[11], QStringLiteral("\t") + T(71));
    EXPECT_EQ(textes[12], QStringLiteral("\t") + T(72) + QStringLiteral(" 1"));
    EXPECT_EQ(d->Elements[0].Visible, 0);
    EXPECT_NE(d->Elements[1].Visible, 0);
    EXPECT_NE(d->Elements[2].Visible, 0);
    EXPECT_TRUE(d->zsaisie1->isHidden());
    EXPECT_TRUE(d->GearBitmap1->isHidden());
}

}  // namespace
