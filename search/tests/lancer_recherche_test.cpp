#include "core/langue.h"
#include "core/settings.h"
#include "search/recherche.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "views/fichemos.h"
#include "views/selection.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;

// Cards A to G numbered 1 to 7; A and C marked; B and E of protection level 3.
class LancerRechercheTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Mes photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                       {QStringLiteral("Nombre"), 4, 4, -1}});
        const char* titres = "ABCDEFG";
        for (int i = 0; i < 7; ++i) {
            Ajouter_Fiche({{QStringLiteral("Titre"), QString(QLatin1Char(titres[i]))},
                           {QStringLiteral("Nombre"), i + 1},
                           {QStringLiteral("stock$mark"), i == 0 || i == 2},
                           {QStringLiteral("stock$Protection"), i == 1 || i == 4 ? 3 : 0}});
        }
        Nb_Fiches = 7;
        Nb_Marquees = 2;
        Etat_Catalogue = 2;
        // The thumbnail pages: a refresh opens and counts the set. One card a
        // page, so that the page shown follows the card the search asked for.
        Type_Vue = 4;
        page_ = Nb_Imagettes_Page;
        Nb_Imagettes_Page = 1;
        Critere_En_Cours.clear();
        Clause_Application.clear();
        dialogue.show();
    }

    // Runs a search that finds nothing: its message, and nothing changed.
    void Sans_Resultat(const QString& critere, int erreurs = 0) {
        Critere_En_Cours = critere;
        const QString avant = Critere_Recherche;
        const int mode = Mode_Selection;
        const int nombre = Nb_Recherchees;
        ScriptedDialogs dialogues;
        for (int i = 0; i < erreurs; ++i) {
            dialogues.expectMessage(ScriptedDialogs::Answer::Ok);
        }
        dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                Texte_Langue(QStringLiteral("RECHERCH"), 1));
        Lancer_Recherche(dialogue);
        EXPECT_GE(dialogues.beeps(), 1);
        EXPECT_TRUE(dialogue.isVisible());
        EXPECT_EQ(Critere_Recherche, avant);
        EXPECT_EQ(Mode_Selection, mode);
        EXPECT_EQ(Nb_Recherchees, nombre);
    }

    // Runs a search that finds cards: the dialog closes and the view shows
    // them, level 3 included, and counts them.
    void Avec_Resultat(const QString& critere, const QString& stocke, const QStringList& titres) {
        Critere_En_Cours = critere;
        Fiche_Cible = 4;
        Lancer_Recherche(dialogue);
        EXPECT_FALSE(dialogue.isVisible());
        EXPECT_EQ(Critere_Recherche, stocke);
        EXPECT_EQ(Mode_Selection, 2);
        EXPECT_EQ(Nb_Recherchees, titres.size());
        // The search asked for the first card (-1), which the pages show.
        EXPECT_EQ(Fiche_Cible, 1);
        EXPECT_EQ(Fiche_Courante, 1);
        EXPECT_EQ(Requete_Selection, Requete_Ensemble(false));
        EXPECT_EQ(Nb_Selection, titres.size());
        EXPECT_EQ(Colonne(Rs_Mosaique, QStringLiteral("Titre")), titres);
        dialogue.show();
    }

    void TearDown() override {
        Nb_Imagettes_Page = page_;
        CartesTest::TearDown();
    }

    Dialogue_Essai dialogue;
    int page_ = 0;
};

TEST_F(LancerRechercheTest, ASearchFindsRefusesOrNestsInTheLastOne) {
    Sans_Resultat(QStringLiteral("[Titre] = 'Z'"));
    // Hits of protection level 3 only count as none.
    Sans_Resultat(QStringLiteral("[Titre] = 'B' OR [Titre] = 'E'"));
    // A text the engine refuses: its error box, then no hit.
    Sans_Resultat(QStringLiteral("[Titre] = "), 1);

    // Marked cards, with an OR among the criteria: only marked cards.
    Choisir_Application(Texte_Langue(QStringLiteral("RECHCIBL"), 14));
    Avec_Resultat(QStringLiteral("([Nombre] = (1 )) OR ([Nombre] = (4 ))"),
                  QStringLiteral("(([Nombre] = (1 )) OR ([Nombre] = (4 ))) and (stock$mark= -1 )"),
                  {"A"});

    Choisir_Application(Texte_Langue(QStringLiteral("RECHCIBL"), 13));
    Avec_Resultat(QStringLiteral("[Nombre] <= (5 )"), QStringLiteral("([Nombre] <= (5 ))"),
                  {"A", "B", "C", "D", "E"});
    // The last search as the set: the new criteria within the stored one.
    Choisir_Application(Texte_Langue(QStringLiteral("RECHCIBL"), 15));
    Avec_Resultat(QStringLiteral("[Nombre] >= (3 )"),
                  QStringLiteral("([Nombre] >= (3 )) and (([Nombre] <= (5 )))"), {"C", "D", "E"});
    Sans_Resultat(QStringLiteral("[Nombre] >= (6 )"));

    // Nothing built yet: nothing happens.
    Critere_En_Cours.clear();
    Lancer_Recherche(dialogue);
    EXPECT_TRUE(dialogue.isVisible());
}

TEST_F(LancerRechercheTest, ARecountForgetsASearchWhoseCardsAreGone) {
    // A recount keeps the cards of level 3 in.
    Critere_Recherche = QStringLiteral("([Titre] = 'B' OR [Titre] = 'C')");
    Fiche_Cible = 3;
    Recompter_Recherche();
    EXPECT_EQ(Nb_Recherchees, 2);
    EXPECT_EQ(Fiche_Cible, -1);

    Mode_Selection = 2;
    Base_Courante.execute(QStringLiteral("delete from [Mes photos] where [Nombre] <= 3"));
    Nb_Fiches = 4;
    Recompter_Recherche();
    EXPECT_EQ(Nb_Recherchees, 0);
    EXPECT_TRUE(Critere_Recherche.isEmpty());

    // The view then falls back to all cards.
    Rafraichir_Vue();
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_TRUE(Critere_Recherche.isEmpty());
    EXPECT_EQ(Nb_Selection, 4);

    Critere_Recherche.clear();
    Nb_Recherchees = 5;
    Recompter_Recherche();
    EXPECT_EQ(Nb_Recherchees, 0);
}

TEST_F(LancerRechercheTest, TheCardViewsOpenOnTheTargetCard) {
    Tri_Courant = QStringLiteral("[Nombre] DESC");
    Rs_Selection = Base_Courante.openRecordset(Requete_Ensemble(false));
    const struct {
        int cible;
        int courante;
        const char* titre;
    } cas[] = {{-1, 1, "G"}, {1, 1, "G"}, {5, 5, "C"}, {7, 7, "A"}, {2, 2, "F"}};
    for (const auto& c : cas) {
        Rs_Selection.moveLast();
        Fiche_Cible = c.cible;
        Positionner_Fiche_Courante();
        EXPECT_EQ(Fiche_Courante, c.courante) << c.cible;
        EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), c.titre) << c.cible;
        EXPECT_EQ(Fiche_Cible, c.cible);
    }
    Avancer_Position(Rs_Selection, 0);
    EXPECT_EQ(Fiche_Courante, 1);
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("G"));
}

}  // namespace
