/*
 * Exercises the floating basket window: dropping cards on its buttons, clicking them, its place
 * above other windows and its stored position. A drop is told by the name of its source and
 * combines the globals Mode_Selection, Critere_Recherche, Refs_Glisser and Compte_Glisser into the
 * cards to add; pictures and toolbar are then brought up to date. The main window is created
 * before the basket window, as its menu and toolbar follow the baskets. The window itself is
 * reached through Fenetre_Paniers(), which gives null when there is none.
 */
#include "baskets/fenetre_paniers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

#include "baskets/glisser.h"
#include "baskets/paniers.h"
#include "baskets/tests/paniers_fixture.h"
#include "core/edition.h"
#include "core/langue.h"
#include "core/plan_paniers.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/forms/controls.h"
#include "platform/forms/twips.h"
#include "search/tests/cartes_fixture.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

class FenetrePaniersTest : public Voyages_Paniers_Test {
  protected:
    void SetUp() override {
        Voyages_Paniers_Test::SetUp();
        Paniers_Premier_Plan_Permis = true;
        // Marks cards 1 and 3 of refs, which are the ones a drop in selection mode 1 is expected
        // to add.
        Base_Courante.execute(
            QStringLiteral("update [Voyages] set stock$mark = true where [Titre] in ('b', 'd')"));
        Type_Vue = 4;
    }
    void TearDown() override {
        // The window outlives the test body unless it is deleted, and there may be none, as in the
        // viewer edition.
        if (QWidget* f = Fenetre_Paniers()) delete f;
        Refs_Glisser.clear();
        Compte_Glisser = 0;
        Panier_Courant = 1;
        Voyages_Paniers_Test::TearDown();
    }

    // True when the button of basket n shows the picture of a basket with cards.
    static bool Image_Pleine(Paniers* f, int n) {
        // Copies of one QIcon share a cache key, so comparing keys tells which of the two model
        // pictures the button carries. The expectation below also fails if it carries neither.
        const qint64 cle = f->CPanier[n - 1]->icon().cacheKey();
        EXPECT_TRUE(cle == f->CPaniernv[n - 1]->icon().cacheKey() ||
                    cle == f->CPanierv[n - 1]->icon().cacheKey());
        return cle == f->CPaniernv[n - 1]->icon().cacheKey();
    }
    static void Vider() {
        for (int n = 1; n <= 3; ++n) Vider_Panier(Table_Panier(Catalogue_Courant, n));
    }
};

// Each row sets the globals, drops on one basket and then looks at all three. The card lists are
// indices into refs: {4, 2} means refs[4] followed by refs[2].
TEST_F(FenetrePaniersTest, EachDropSourceAddsItsCardsThenPicturesAndToolbarFollow) {
    Orvantel principale;
    Paniers* f = Charger_Paniers();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Fenetre_Paniers(), f);
    QWidget accu;
    // The tag holds a reference, a bar and a path. The number before the bar names the card to
    // add.
    forms::setTag(&accu, QString::number(refs[2]) + QStringLiteral("|c:/x.jpg"));
    QWidget accu_faux;
    forms::setTag(&accu_faux, QStringLiteral("|rien"));

    const struct {
        const char* source;
        int mode;                  // Mode_Selection
        const char* critere;       // Critere_Recherche
        std::vector<int> glisses;  // indices of the cards in Refs_Glisser
        int compte;                // Compte_Glisser
        int panier;                // basket dropped on
        std::vector<int> avant;    // basket 1 before the drop (indices)
        std::vector<int> apres;    // the basket dropped on afterwards
        bool action;               // the toolbar buttons of that basket enabled
    } cas[] = {
        {"FicheMosaiqueFond", 0, "", {}, 0, 2, {}, {0, 1, 2, 3, 4}, true},
        {"ImagetteCadre", 1, "", {}, 0, 2, {}, {1, 3}, true},
        {"FicheMosaiqueFond", 2, "[Titre] >= 'd'", {}, 0, 3, {}, {3, 4}, true},
        {"FicheMosaiqueFond", 2, "", {}, 0, 3, {}, {}, false},
        // Basket 1 is the set: dropped on itself nothing, on basket 2 merged.
        {"FicheMosaiqueFond", 3, "", {}, 0, 1, {4, 0}, {4, 0}, false},
        {"ImagetteCadre", 3, "", {}, 0, 2, {4, 0}, {4, 0}, true},
        // Thumbnails: elements 0 to Compte_Glisser - 1, never past the list.
        {"Imagette_accu", 0, "", {4, 2, 0}, 3, 2, {}, {4, 2, 0}, true},
        {"Imagette_accu", 0, "", {4, 2, 0}, 2, 2, {}, {4, 2}, true},
        {"Imagette_accu", 0, "", {1}, 40, 2, {}, {1}, true},
        // Grid rows: elements 0 to Compte_Glisser, the last index.
        {"Tdrag", 0, "", {3, 1, 4, 0}, 3, 1, {}, {3, 1, 4, 0}, true},
        {"Tdrag", 0, "", {2}, 0, 1, {}, {2}, true},
        {"Tdrag", 0, "", {2}, 9, 1, {}, {2}, true},
        {"AccuImg", 0, "", {}, 0, 3, {}, {2}, true},
        {"Autre", 0, "", {0, 1}, 2, 3, {}, {}, false},
        // A drop from another program carries no source name.
        {"", 0, "", {0, 1}, 2, 3, {}, {}, false},
    };
    for (const auto& c : cas) {
        const std::string nom = std::string(c.source) + " mode " + std::to_string(c.mode);
        Vider();
        std::vector<int> avant;
        for (int i : c.avant) avant.push_back(refs[static_cast<size_t>(i)]);
        // Basket 1 is filled behind the window's back, so its picture can only become right if the
        // drop refreshes all the buttons and not just its own.
        Remplir_Panier(1, avant);
        Mode_Selection = c.mode;
        Critere_Recherche = QString::fromUtf8(c.critere);
        Refs_Glisser.clear();
        for (int i : c.glisses) Refs_Glisser.push_back(refs[static_cast<size_t>(i)]);
        Compte_Glisser = c.compte;
        for (int n = 1; n <= 3; ++n) Desactiver_Bouton_Panier(n);
        // AccuImg alone is given a widget, because its card is read from the tag. The other
        // sources are known by name and get a null pointer.
        QObject* source = QString::fromUtf8(c.source) == QLatin1String("AccuImg") ? &accu : nullptr;

        // The buttons count from 0 and the baskets from 1: a drop on basket 2 goes to index 1.
        f->CPanier_DragDrop(c.panier - 1, source, QString::fromUtf8(c.source));

        std::vector<qint64> attendu;
        for (int i : c.apres) attendu.push_back(refs[static_cast<size_t>(i)]);
        EXPECT_EQ(Panier(c.panier), attendu) << nom;
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(Image_Pleine(f, n), !Panier(n).empty()) << nom << " basket " << n;
            // A button comes on for the basket that received cards. Basket 1 dropped on itself
            // keeps its cards, yet its button stays off.
            const bool actif = c.action && n == c.panier;
            const QString cle = QStringLiteral("panier") + QString::number(n);
            EXPECT_EQ(principale.Bouton(cle)->isEnabled(), actif) << nom << " basket " << n;
        }
    }

    // The whole set again on a basket that holds it: nothing twice.
    Vider();
    Mode_Selection = 0;
    f->CPanier_DragDrop(1, nullptr, QStringLiteral("FicheMosaiqueFond"));
    f->CPanier_DragDrop(1, nullptr, QStringLiteral("FicheMosaiqueFond"));
    EXPECT_EQ(Panier(2), R({0, 1, 2, 3, 4}));
    // A tag that does not begin with a reference adds nothing.
    f->CPanier_DragDrop(2, &accu_faux, QStringLiteral("AccuImg"));
    EXPECT_TRUE(Panier(3).empty());

    // A drop the runtime delivers without a source here (another program)
    // adds nothing, even with the right data.
    Refs_Glisser = {refs[0]};
    // For Tdrag a count of 0 still means one card, as a row above shows, so basket 3 would hold
    // refs[0] if this drop were taken.
    Compte_Glisser = 0;
    auto* donnees = new QMimeData;
    donnees->setData(Type_Glisser_Fiches, QByteArrayLiteral("Tdrag"));
    QDropEvent depot(QPointF(5, 5), Qt::CopyAction, donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f->CPanier[2], &depot);
    EXPECT_TRUE(Panier(3).empty());
    // QDropEvent does not take ownership of its data, so the test frees it, and does so after the
    // event has been delivered.
    delete donnees;
}

TEST_F(FenetrePaniersTest, ALeftClickShowsAFullBasketAndAnEmptyOneDoesNothing) {
    Orvantel principale;
    Paniers* f = Charger_Paniers();
    ASSERT_NE(f, nullptr);
    Remplir_Panier(2, {refs[1]});
    Mode_Selection = 0;
    Panier_Courant = 3;
    f->CPanier_MouseDown(0, Qt::LeftButton);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Panier_Courant, 3);
    // The attribute is set once a widget receives a cursor of its own. Its absence shows that a
    // click on an empty basket stops before touching the cursor.
    EXPECT_FALSE(f->testAttribute(Qt::WA_SetCursor));

    f->CPanier_MouseDown(1, Qt::LeftButton);
    EXPECT_EQ(Panier_Courant, 2);
    // The mode of a basket is its number plus 2, here 2 + 2 = 4.
    EXPECT_EQ(Mode_Selection, 4);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);

    // A right click addresses the basket and sets up its menu.
    Critere_Recherche.clear();
    // Basket 1 is empty and there is no search criterion, so showing the basket and MP_recup are
    // greyed. Filling it from the marked cards stays possible.
    f->CPanier_MouseDown(0, Qt::RightButton);
    EXPECT_EQ(Panier_Courant, 1);
    EXPECT_FALSE(principale.MP_afficher->isEnabled());
    EXPECT_FALSE(principale.MP_recup->isEnabled());
    EXPECT_TRUE(principale.MP_recupmarque->isEnabled());
    principale.MENU_PANIER->hide();
    // View 3 is one where a card can be removed, and the criterion now set is what brings MP_recup
    // on.
    Type_Vue = 3;
    Critere_Recherche = QStringLiteral("[Titre] = 'a'");
    f->CPanier_MouseDown(1, Qt::RightButton);
    EXPECT_TRUE(principale.MP_afficher->isEnabled());
    EXPECT_TRUE(principale.MP_Enleve->isEnabled());
    EXPECT_TRUE(principale.MP_recup->isEnabled());
    EXPECT_FALSE(principale.MP_recuperer->isEnabled());
    principale.MENU_PANIER->hide();
}

// Follows the flag that keeps the window on top through the two functions that lower and raise it.
// They must leave a hidden window alone, and lowering must do nothing while
// Paniers_Premier_Plan_Permis is false.
TEST_F(FenetrePaniersTest, TheWindowOrderPairActsOnlyOnAShownWindowWhileAllowed) {
    Orvantel principale;
    Paniers* f = Charger_Paniers();
    ASSERT_NE(f, nullptr);
    const auto dessus = [f] { return f->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    EXPECT_TRUE(dessus());
    // Not shown (the menu item unticked): nothing changes.
    Paniers_Arriere_Plan();
    EXPECT_TRUE(dessus());
    EXPECT_FALSE(f->isVisible());

    principale.MF_paniers_Click();
    ASSERT_EQ(Fenetre_Paniers(), f);
    EXPECT_TRUE(principale.MF_paniers->isChecked());
    EXPECT_TRUE(f->isVisible());
    // A dialog opened from inside another keeps the basket window where it is.
    Paniers_Premier_Plan_Permis = false;
    Paniers_Arriere_Plan();
    EXPECT_TRUE(dessus());
    Paniers_Premier_Plan_Permis = true;
    // Changing window flags in Qt hides the window, so it has to be shown again and must come back
    // at the same place.
    const QPoint place = f->pos();
    Paniers_Arriere_Plan();
    EXPECT_FALSE(dessus());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->pos(), place);
    Paniers_Au_Premier_Plan();
    EXPECT_TRUE(dessus());
    EXPECT_TRUE(f->isVisible());
}

// The menu item works as a switch: one click closes the window and writes its place, the next
// opens it from what was written. The tool tips depend on the view, text 61 in view 3 and 60 in
// view 4.
TEST_F(FenetrePaniersTest, ThePlaceIsWrittenAtOnceAndUsedAtTheNextOpening) {
    Orvantel principale;
    const auto ini = [](const char* cle) {
        // The question mark stands for a key that is absent, so a place that was not written
        // cannot be taken for a number.
        return Lire_Ini(QStringLiteral("PANIERS"), QString::fromUtf8(cle), QStringLiteral("?"));
    };
    Type_Vue = 3;
    principale.MF_paniers_Click();
    auto* f = dynamic_cast<Paniers*>(Fenetre_Paniers());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), Texte_Langue(QStringLiteral("PANIERS"), 3));
    EXPECT_EQ(f->CPanier[0]->toolTip(), Texte_Langue(QStringLiteral("PANIERS"), 61));
    EXPECT_EQ(PaniersVisibles, 1);

    // Places are stored in twips, 15 to a pixel here: 100 and 60 give 1500 and 900. 3000 would
    // give 45000 and is held at 32767; -2500 would give -37500 and is held at -32768.
    const struct {
        QPoint place;
        int gauche;
        int haut;
    } cas[] = {
        {{100, 60}, 1500, 900},
        // On a second screen far to the right: kept at the INI's limit.
        {{3000, 20}, 32767, 300},
        {{-2500, 40}, -32768, 600},
    };
    for (const auto& c : cas) {
        f->move(c.place);
        principale.MF_paniers_Click();
        EXPECT_FALSE(principale.MF_paniers->isChecked());
        EXPECT_EQ(PaniersVisibles, 0);
        EXPECT_EQ(Fenetre_Paniers(), nullptr);
        EXPECT_EQ(ini("leftpaniers"), QString::number(c.gauche));
        EXPECT_EQ(ini("Toppaniers"), QString::number(c.haut));
        EXPECT_EQ(Leftpaniers, c.gauche);
        Type_Vue = 4;
        principale.MF_paniers_Click();
        // Closing has destroyed the former window, so the pointer must be fetched again before
        // use.
        f = dynamic_cast<Paniers*>(Fenetre_Paniers());
        ASSERT_NE(f, nullptr);
        // For the two limited places the window returns to the stored value and not to where it
        // was moved.
        EXPECT_EQ(f->pos(), QPoint(forms::twipsToPixels(c.gauche), forms::twipsToPixels(c.haut)));
        EXPECT_EQ(f->CPanier[2]->toolTip(), Texte_Langue(QStringLiteral("PANIERS"), 60));
    }
}

// Neither the direct call nor the menu makes a window in this edition, and the menu item must not
// stay ticked for a window that does not exist.
TEST_F(FenetrePaniersTest, TheViewerEditionHasNoBasketWindow) {
    Choisir_Edition(Edition::Visionneuse);
    Orvantel principale;
    EXPECT_EQ(Charger_Paniers(), nullptr);
    principale.MF_paniers_Click();
    EXPECT_FALSE(principale.MF_paniers->isChecked());
    EXPECT_EQ(Fenetre_Paniers(), nullptr);
}

}  // namespace
