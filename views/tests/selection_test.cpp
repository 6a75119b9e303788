/*
 * Checks how a choice of cards becomes a query and how its cards are counted. Requete_Ensemble
 * builds the text from the globals Mode_Selection, Panier_Courant, Critere_Recherche and
 * Tri_Courant, so these are set before a call. Ouvrir_Selection opens that text in Rs_Mosaique and
 * updates the counts, while Compter_Selection updates them without moving the open set. The grid
 * uses a variant that drops cards of protection level 3, but the counts stay those of the full
 * set.
 */
#include "views/selection.h"

#include "baskets/paniers.h"
#include "core/settings.h"
#include "search/tests/cartes_fixture.h"
#include "views/vue.h"
#include "views/vues_ensemble.h"

namespace {

namespace db = platform::db;

class SelectionTest : public CartesTest {
  protected:
    // The tests move this global to other baskets, and it outlives the fixture, so it is put back
    // to 1 for the next test.
    void TearDown() override {
        Panier_Courant = 1;
        CartesTest::TearDown();
    }

    void Catalogue_Titres(const QString& nom) {
        Creer_Catalogue(nom, {{QStringLiteral("Titre"), 10, 50, -1}});
    }
};

TEST_F(SelectionTest, SetTextsByModeVariantAndSort) {
    // The expected texts are templates: {T} is the bracketed table name, {C} the criterion, {B}
    // and {B3} the conditions for baskets 1 and 3. The comparison is exact, spaces included. A
    // basket condition begins with its own space, hence "where{B}". The grid adds its protection
    // test with "where" in mode 0 and with "and" when a condition is already there.
    const struct {
        int mode;
        bool grille;
        bool trie;
        const char* texte;
    } cas[] = {
        {0, false, false, "select * from {T}"},
        {0, false, true, "select * from {T} order by [Titre] DESC"},
        {0, true, false, "select * from {T} where ({T}.stock$Protection <> 3)"},
        {0, true, true,
         "select * from {T} where ({T}.stock$Protection <> 3) order by [Titre] DESC"},
        {1, false, false, "select * from {T} where ({T}.stock$mark = true)"},
        {1, true, true,
         "select * from {T} where ({T}.stock$mark = true) and ({T}.stock$Protection <> 3)"
         " order by [Titre] DESC"},
        {2, false, false, "select * from {T} where ( {C} ) "},
        {2, false, true, "select * from {T} where ( {C} )  order by [Titre] DESC"},
        {2, true, false, "select * from {T} where ( {C} ) and ({T}.stock$Protection <> 3)"},
        {3, false, false, "select * from {T} where{B}"},
        {3, false, true, "select * from {T} where{B} order by [Titre] DESC"},
        {3, true, false, "select * from {T} where ( {B} ) and ({T}.stock$Protection <> 3)"},
        // Basket 2 is empty: texts the engine refuses, kept away by the callers.
        {4, false, false, "select * from {T} where"},
        {4, true, true,
         "select * from {T} where (  ) and ({T}.stock$Protection <> 3) order by [Titre] DESC"},
        {5, false, false, "select * from {T} where{B3}"},
    };
    // Spaces, accents and apostrophes go into the brackets unchanged, but a closing bracket is
    // doubled: "A]B" becomes "[A]]B]".
    const struct {
        const char* nom;
        const char* crochets;
    } noms[] = {{"Photos", "[Photos]"}, {"L'été à Nice", "[L'été à Nice]"}, {"A]B", "[A]]B]"}};
    for (const auto& n : noms) {
        Catalogue_Titres(QString::fromUtf8(n.nom));
        const QString t = QString::fromUtf8(n.crochets);
        const int r1 = Ajouter_Fiche({{QStringLiteral("Titre"), "a"}});
        const int r2 = Ajouter_Fiche({{QStringLiteral("Titre"), "b"}});
        // Basket 1 holds both cards and basket 3 only the second. Basket 2 is left empty for the
        // mode 4 rows.
        Remplir_Panier(1, {r1, r2});
        Remplir_Panier(3, {r2});
        // The "%1" must come out as it is. QString::arg would take it for a place marker if the
        // criterion were part of the pattern.
        Critere_Recherche = QStringLiteral("([Titre] = 'a%1')");
        // The baskets' references are read into a key table of each basket.
        const QString b =
            QStringLiteral(" (%1.stock$Refunique in (select ref from [orv$panier1]))").arg(t);
        const QString b3 =
            QStringLiteral(" (%1.stock$Refunique in (select ref from [orv$panier3]))").arg(t);
        for (const auto& c : cas) {
            Mode_Selection = c.mode;
            // Basket modes start at 3: mode 3 uses basket 1, mode 4 basket 2 and mode 5 basket 3.
            Panier_Courant = c.mode >= 3 ? c.mode - 2 : 1;
            Tri_Courant = c.trie ? QStringLiteral("[Titre] DESC") : QString();
            QString attendu = QString::fromUtf8(c.texte);
            attendu.replace(QStringLiteral("{T}"), t)
                .replace(QStringLiteral("{C}"), Critere_Recherche)
                .replace(QStringLiteral("{B3}"), b3)
                .replace(QStringLiteral("{B}"), b);
            EXPECT_EQ(Requete_Ensemble(c.grille), attendu) << n.nom << " " << c.texte;
        }
    }
}

TEST_F(SelectionTest, SetsOfARealTableCountEveryCardAndTheGridLeavesLevelThreeOut) {
    Catalogue_Titres(QStringLiteral("Vues d'été"));
    const auto fiche = [this](const char* titre, bool marque, int niveau) {
        return Ajouter_Fiche({{QStringLiteral("Titre"), titre},
                              {QStringLiteral("stock$mark"), marque},
                              {QStringLiteral("stock$Protection"), niveau}});
    };
    // The five cards mix marks with levels 0, 2 and 3. Only B and D are at level 3, so E at level
    // 2 shows that the grid drops that level alone.
    fiche("A", true, 0);
    const int b = fiche("B", true, 3);
    const int c = fiche("C", false, 0);
    const int d = fiche("D", false, 3);
    fiche("E", false, 2);
    Remplir_Panier(1, {b, c, d});
    Critere_Recherche = QStringLiteral("[Titre] <> 'C'");
    Tri_Courant = QStringLiteral("[Titre] DESC");
    Panier_Courant = 1;

    // A row gives the mode, the counter it fills, and the titles expected in the full set and in
    // the grid. In mode 2 the criterion leaves out C, giving E, D, B, A; the grid then drops D and
    // B and keeps E, A.
    const struct {
        int mode;
        int* compte;
        QStringList tout;
        QStringList grille;
    } cas[] = {
        {0, &Nb_Fiches, {"E", "D", "C", "B", "A"}, {"E", "C", "A"}},
        {1, &Nb_Marquees, {"B", "A"}, {"A"}},
        {2, &Nb_Recherchees, {"E", "D", "B", "A"}, {"E", "A"}},
        {3, &Nb_Panier[1], {"D", "C", "B"}, {"C"}},
    };
    for (const auto& k : cas) {
        Mode_Selection = k.mode;
        // No set can count -1, so a value left by the previous mode cannot pass for a new count.
        Nb_Selection = -1;
        Ouvrir_Selection();
        EXPECT_EQ(Requete_Selection, Requete_Ensemble(false)) << k.mode;
        EXPECT_EQ(Nb_Selection, k.tout.size()) << k.mode;
        EXPECT_EQ(*k.compte, k.tout.size()) << k.mode;
        // On the first card of the set.
        EXPECT_EQ(Rs_Mosaique.field(QStringLiteral("Titre")).toString(), k.tout.first());
        EXPECT_EQ(Colonne(Rs_Mosaique, QStringLiteral("Titre")), k.tout) << k.mode;
        EXPECT_EQ(Colonne(Requete_Ensemble(true), QStringLiteral("Titre")), k.grille) << k.mode;

        // Counted without a set: the same counts and text, the thumbnail set
        // left open where it was.
        Rs_Mosaique.moveLast();
        *k.compte = -1;
        // The results are spoiled again, so that only Compter_Selection can have restored them.
        Nb_Selection = -1;
        Requete_Selection.clear();
        Compter_Selection();
        EXPECT_EQ(Requete_Selection, Requete_Ensemble(false)) << k.mode;
        EXPECT_EQ(Nb_Selection, k.tout.size()) << k.mode;
        EXPECT_EQ(*k.compte, k.tout.size()) << k.mode;
        EXPECT_EQ(Rs_Mosaique.field(QStringLiteral("Titre")).toString(), k.tout.last());
    }

    // A set without a card: the count 0 and no current record.
    Mode_Selection = 2;
    // This text is valid and merely finds nothing, so the counts do become 0, unlike the refused
    // text further down.
    Critere_Recherche = QStringLiteral("[Titre] = 'Z'");
    Ouvrir_Selection();
    EXPECT_EQ(Nb_Recherchees, 0);
    EXPECT_EQ(Nb_Selection, 0);
    ASSERT_TRUE(Rs_Mosaique.isOpen());
    EXPECT_TRUE(Rs_Mosaique.eof());
    Nb_Recherchees = Nb_Selection = 5;
    Compter_Selection();
    EXPECT_EQ(Nb_Recherchees, 0);
    EXPECT_EQ(Nb_Selection, 0);

    // An empty basket: the engine refuses the text, the set stays closed and
    // the counts keep their values.
    Mode_Selection = 4;
    Panier_Courant = 2;
    // 7 and 9 differ from each other and from 0, so a reset or a mix-up of the two counters would
    // show.
    Nb_Panier[2] = 7;
    Nb_Selection = 9;
    Ouvrir_Selection();
    EXPECT_FALSE(Rs_Mosaique.isOpen());
    EXPECT_EQ(Nb_Panier[2], 7);
    EXPECT_EQ(Nb_Selection, 9);
    Compter_Selection();
    EXPECT_EQ(Nb_Panier[2], 7);
    EXPECT_EQ(Nb_Selection, 9);
}

TEST_F(SelectionTest, TheGridReceivesItsTextAndKeepsTheCounts) {
    Catalogue_Titres(QStringLiteral("Photos"));
    Ajouter_Fiche({{QStringLiteral("Titre"), "A"}, {QStringLiteral("stock$mark"), true}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "B"}, {QStringLiteral("stock$Protection"), 3}});
    Nb_Fiches = 2;
    Etat_Catalogue = 2;
    Type_Vue = 3;
    Charger_Vue(1);
    auto* grille = dynamic_cast<VGrille*>(Forme_Vue(3));
    // The cast gives null when the form is not a VGrille, and the lines below use the pointer.
    ASSERT_NE(grille, nullptr);
    EXPECT_EQ(grille->Source, QStringLiteral("select * from [Photos] where "
                                             "([Photos].stock$Protection <> 3)"));
    // Once open, the counts and the last text are those of every card.
    EXPECT_EQ(Requete_Selection, QStringLiteral("select * from [Photos]"));
    // Both cards are counted although the grid's text leaves out B, which is at level 3.
    EXPECT_EQ(Nb_Selection, 2);

    Mode_Selection = 1;
    // Source_Grille gives the grid its new text and records it in Requete_Selection, but does not
    // count: Nb_Selection stays 2 although only A is marked.
    Source_Grille();
    EXPECT_EQ(grille->Source, Requete_Ensemble(true));
    EXPECT_EQ(Requete_Selection, grille->Source);
    EXPECT_EQ(Nb_Selection, 2);
    Charger_Vue(2);
}

}  // namespace
