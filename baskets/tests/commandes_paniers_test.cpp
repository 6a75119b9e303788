/*
 * Checks the menu command that takes the current card out of the current basket, and that the
 * viewer edition works without a basket file. The command reads the card from Rs_Selection and the
 * basket from Panier_Courant, then either reads the view again or goes back to all cards. Both are
 * globals, so the fixture closes the one and resets the other after each test.
 */
#include "baskets/commandes_paniers.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "baskets/paniers.h"
#include "baskets/tests/paniers_fixture.h"
#include "core/edition.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "search/tests/cartes_fixture.h"
#include "views/vue.h"

namespace db = platform::db;

namespace {

class CommandesPaniersTest : public CartesTest {
  protected:
    void TearDown() override {
        // The recordset stands on Base_Courante, so it is closed before the parent fixture takes
        // its own things down.
        Rs_Selection.close();
        Panier_Courant = 1;
        CartesTest::TearDown();
    }
    static std::vector<qint64> Panier(int n) { return Contenu_Panier(n); }
    // The card form's set standing on the card of that reference.
    static void Sur_Fiche(int ref) {
        Rs_Selection = Base_Courante.openRecordset(
            QStringLiteral("select * from [Voyages] where stock$Refunique = %1").arg(ref));
    }
};

// Card a is in both baskets, which shows that the removal touches the current one alone.
TEST_F(CommandesPaniersTest, RemovingTheCurrentCardRefreshesOrFallsBackToAllCards) {
    Orvantel principale;
    Creer_Catalogue(QStringLiteral("Voyages"), {{QStringLiteral("Titre"), 10, 50, -1}});
    const int a = Ajouter_Fiche({{QStringLiteral("Titre"), "a"}});
    const int b = Ajouter_Fiche({{QStringLiteral("Titre"), "b"}});
    Remplir_Panier(1, {a, b});
    Remplir_Panier(2, {a});
    Nb_Fiches = 2;
    Panier_Courant = 1;

    // Not offered in the thumbnail pages or the typed card.
    for (int vue : {1, 4}) {
        Type_Vue = vue;
        Sur_Fiche(a);
        principale.MP_Enleve_Click();
        EXPECT_EQ(Panier(1).size(), 2u) << vue;
    }

    // Another set shown: the card leaves the basket, the view is read again.
    Type_Vue = 2;
    Mode_Selection = 4;
    Sur_Fiche(a);
    // The counter only needs to grow, so the test does not fix how many times a removal refreshes
    // the view.
    int rafraichissements = Nb_Rafraichissements;
    principale.MP_Enleve_Click();
    EXPECT_EQ(Panier(1), (std::vector<qint64>{b}));
    EXPECT_EQ(Panier(2), (std::vector<qint64>{a}));
    EXPECT_EQ(Mode_Selection, 4);
    EXPECT_GT(Nb_Rafraichissements, rafraichissements);

    // The last card of the basket shown: all cards become the set.
    Mode_Selection = 3;
    Sur_Fiche(b);
    principale.MP_Enleve_Click();
    EXPECT_TRUE(Panier(1).empty());
    EXPECT_EQ(Mode_Selection, 0);
}

TEST_F(CommandesPaniersTest, TheViewerEditionLeavesTheBasketFileAlone) {
    Choisir_Edition(Edition::Visionneuse);
    Valeurs_Edition();
    Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
    Creer_Table_Fiches(QStringLiteral("Voyages"));
    Catalogue_Courant = QStringLiteral("Voyages");
    // The catalogue is prepared up to this call, and neither the file nor an open basket database
    // may result from it.
    Mettre_A_Jour_Champs_Systeme();
    EXPECT_FALSE(QFileInfo::exists(Chemin_Paniers()));
    EXPECT_FALSE(Base_Paniers.isOpen());
}

}  // namespace
