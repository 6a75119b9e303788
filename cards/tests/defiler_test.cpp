/*
 * Moves a loaded card view through small sets of numbered cards with Defiler_Fiche_Type and checks
 * where it lands. Each test builds its cards with Cartes, loads them with Charger in single or
 * double view, then sends move codes and compares the shared position Fiche_Courante with the text
 * on screen. Messages at the ends of a set are queued on ScriptedDialogs before the move that
 * raises them. The later tests cover moves that meet a marked set, a text just typed, or a card
 * that another connection has deleted.
 */
#include "cards/defiler.h"

#include "cards/tests/fichetyp_fixture.h"

namespace {

using testsupport::ScriptedDialogs;

class DefilerTest : public FicheTypTest {
  protected:
    // Cards "c1" to "cN" in the sort of their title number.
    void Cartes(int n) {
        // Rang exists for the sort: ordered as text, "c10" would come before "c2", and position
        // and title would no longer agree.
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Rang"), 4, 0, -1}});
        for (int i = 1; i <= n; ++i) {
            Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("c%1").arg(i)},
                           {QStringLiteral("Rang"), i}});
        }
        // Must be set before Charger, which loads the cards in this order.
        Tri_Courant = QStringLiteral("[Rang]");
    }
    QString Volet(int p) { return Boite(0, p)->text(); }
    static QString Texte(const char* section, int n) {
        return Texte_Langue(QString::fromLatin1(section), n);
    }
};

TEST_F(DefilerTest, SingleViewMovesThroughTheSetAndStopsAtItsEnds) {
    Cartes(10);
    Charger(false);
    // Each step starts where the one before it ended, so the order of the rows matters. From card
    // 1, code 3 gives 2, code 4 gives 4, code 2 gives 3, code 5 gives 10, code 1 gives 8 and code
    // 0 gives 1.
    const struct {
        int code;
        int fiche;
    } pas[] = {{3, 2}, {4, 4}, {2, 3}, {5, 10}, {1, 8}, {0, 1}, {4, 3}, {1, 1}};
    for (const auto& p : pas) {
        Defiler_Fiche_Type(p.code);
        EXPECT_EQ(Fiche_Courante, p.fiche) << p.code;
        EXPECT_EQ(Fiche_Cible, p.fiche) << p.code;
        EXPECT_EQ(Volet(0), QStringLiteral("c%1").arg(p.fiche)) << p.code;
        EXPECT_TRUE(forme->Num_Fiche[0]->text().contains(QString::number(p.fiche)));
    }
    ScriptedDialogs dialogues;
    // The walk above ended on card 1, so first, two back and one back all have nowhere to go and
    // each raises the start message.
    for (int code : {0, 1, 2}) {
        dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                Texte("FICHETYP", 3) + QLatin1Char(' ') + Texte("FICHETYP", 5));
        Defiler_Fiche_Type(code);
    }
    Defiler_Fiche_Type(5);
    for (int code : {3, 4, 5}) {
        dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                Texte("FICHETYP", 4) + QLatin1Char(' ') + Texte("FICHETYP", 5));
        Defiler_Fiche_Type(code);
        EXPECT_EQ(Fiche_Courante, 10);
    }
    EXPECT_EQ(Volet(0), QStringLiteral("c10"));
}

TEST_F(DefilerTest, DoubleViewKeepsAPairOnScreen) {
    Cartes(10);
    Charger(true, 9000, 6240);
    // The last position is 9 and not 10, because the left pane holds the current card and the
    // right pane the next one. Three moves of two back then give 7, 5 and 3.
    Defiler_Fiche_Type(5);
    EXPECT_EQ(Fiche_Courante, 9);
    EXPECT_EQ(Volet(0), QStringLiteral("c9"));
    EXPECT_EQ(Volet(1), QStringLiteral("c10"));
    Defiler_Fiche_Type(1);
    Defiler_Fiche_Type(1);
    Defiler_Fiche_Type(1);
    EXPECT_EQ(Fiche_Courante, 3);
    Defiler_Fiche_Type(1);
    EXPECT_EQ(Fiche_Courante, 1);
    // From 8, two on stops at the last pair; a second time ends the set.
    for (int i = 0; i < 7; ++i) Defiler_Fiche_Type(3);
    EXPECT_EQ(Fiche_Courante, 8);
    Defiler_Fiche_Type(4);
    EXPECT_EQ(Fiche_Courante, 9);
    EXPECT_EQ(Volet(1), QStringLiteral("c10"));
    ScriptedDialogs dialogues;
    // Unlike in single view, only text 4 is expected here, without text 5 after it.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok, Texte("FICHETYP", 4));
    Defiler_Fiche_Type(4);
    EXPECT_EQ(Fiche_Courante, 9);
    // The set stays on the current card between moves.
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("c9"));
}

TEST_F(DefilerTest, MarkedSetEndOffersAllCards) {
    Cartes(3);
    // Marks c1 and c2, so the set has two cards and one move forward already reaches its end.
    Base_Courante.execute(QStringLiteral("update Photos set stock$mark = true where Rang < 3"));
    Mode_Selection = 1;
    Charger(false);
    ASSERT_EQ(Nb_Selection, 2);
    Defiler_Fiche_Type(3);
    ScriptedDialogs dialogues;
    // Answering No must leave both the marked mode and the position as they were.
    dialogues.expectMessage(
        ScriptedDialogs::Answer::No,
        Texte("FICHETYP", 4) + QLatin1Char(' ') + Texte("FICHETYP", 6) + Texte("FICHETYP", 2));
    Defiler_Fiche_Type(3);
    EXPECT_EQ(Mode_Selection, 1);
    EXPECT_EQ(Fiche_Courante, 2);
}

TEST_F(DefilerTest, TypingAcceptedIsWrittenBeforeTheMove) {
    Cartes(3);
    Charger(false);
    Remplacer(Boite(0), QStringLiteral("change"));
    // Accepts the typed text as leaving the box would; the test then relies on the move and
    // Quitter to get it into the table, and reads it back from there.
    forme->Valider_Champ_Actif();
    Defiler_Fiche_Type(3);
    EXPECT_EQ(Volet(0), QStringLiteral("c2"));
    Quitter();
    EXPECT_EQ(
        Colonne(QStringLiteral("select * from Photos order by Rang"), QStringLiteral("Titre")),
        (QStringList{QStringLiteral("change"), QStringLiteral("c2"), QStringLiteral("c3")}));
}

TEST_F(DefilerTest, CardDeletedElsewhereQueriesTheSetAgain) {
    Cartes(3);
    Charger(false);
    ScriptedDialogs dialogues;
    // The deletion goes through a second connection after the load, so the view still counts three
    // cards when the move starts. The missing card must bring a new query, a count of 2 and a
    // return to c1, without a message.
    platform::db::Database autre = platform::db::Database::open(Chemin_Base);
    autre.execute(QStringLiteral("delete * from Photos where Rang = 2"));
    Defiler_Fiche_Type(3);
    EXPECT_TRUE(dialogues.messages().empty());
    EXPECT_EQ(Nb_Selection, 2);
    EXPECT_EQ(Volet(0), QStringLiteral("c1"));
}

}  // namespace
