#include <gtest/gtest.h>

#include "search/aller_a.h"
#include "search/tests/ensemble_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

class AllerATest : public EnsembleTest {
  protected:
    // Opens the dialog, picks a field and a value and presses OK; true
    // when the dialog closed (a card was found).
    static bool Aller(const char* champ, const QString& valeur) {
        Aller_a d;
        d.show();
        const auto trouves = d.Champs->findItems(QLatin1String(champ), Qt::MatchExactly);
        if (trouves.isEmpty()) {
            ADD_FAILURE() << champ;
            return false;
        }
        d.Champs->setCurrentItem(trouves.first());
        d.valeur->setEditText(valeur);
        d.Bouton_OK->click();
        return !d.isVisible();
    }
};

TEST_F(AllerATest, FindsTheFirstCardOfTheSetInItsOrder) {
    const struct {
        int mode;
        const char* champ;
        const char* valeur;
        int position;  // 0: no card found
    } cas[] = {
        // A decimal comma; the first in the sort, not the first stored.
        {0, "Prix", "2,5", 1},
        {0, "Prix", "12,5", 2},
        {0, "Titre", "L'écluse", 2},
        // Text compared without regard to case.
        {0, "Lieu", "PARIS", 3},
        // A piece of a Memo.
        {0, "Mots", "chien", 4},
        // The card views keep cards of level 3 in their set.
        {0, "Titre", "Secret", 5},
        {0, "Annee", "1990", 1},
        {0, "Titre", "Nulle part", 0},
        // The marked cards: Pont is the first and only one.
        {1, "Lieu", "Paris", 1},
        {1, "Titre", "Moulin", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + c.valeur);
        ScriptedDialogs dialogues;
        Mode_Selection = c.mode;
        Fiche_Cible = -7;
        if (c.position == 0) {
            dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("RECHERCH"), 1));
        }
        EXPECT_EQ(Aller(c.champ, QString::fromUtf8(c.valeur)), c.position != 0);
        EXPECT_EQ(Fiche_Cible, c.position == 0 ? -7 : c.position);
        EXPECT_EQ(dialogues.beeps(), c.position == 0 ? 1 : 0);
    }
}

TEST_F(AllerATest, ValueThatIsNoLiteralOfItsFieldIsRefused) {
    for (const char* valeur : {"1) or (1=1", "abc"}) {
        for (const char* champ : {"Prix", "Annee"}) {
            ScriptedDialogs dialogues;
            dialogues.expectMessage(Answer::Ok, QStringLiteral("n'est pas un nombre"));
            Fiche_Cible = -7;
            EXPECT_FALSE(Aller(champ, QLatin1String(valeur)));
            EXPECT_EQ(Fiche_Cible, -7);
        }
    }
}

TEST_F(AllerATest, TwoCardViewShowsTheLastCardAsTheSecondOfThePair) {
    ScriptedDialogs dialogues;
    Type_Vue = 1;
    Fiche_Double = true;
    EXPECT_TRUE(Aller("Titre", QStringLiteral("Secret")));
    EXPECT_EQ(Fiche_Cible, 4);
    EXPECT_TRUE(Aller("Titre", QStringLiteral("Pont")));
    EXPECT_EQ(Fiche_Cible, 4);
    Fiche_Double = false;
    EXPECT_TRUE(Aller("Titre", QStringLiteral("Secret")));
    EXPECT_EQ(Fiche_Cible, 5);
}

TEST_F(AllerATest, GridMovesItsCurrentRowWithinTheCardsItShows) {
    ScriptedDialogs dialogues;
    VGrille* g = Ouvrir_Grille();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Aller("Titre", QStringLiteral("Pont")));
    EXPECT_EQ(g->Ligne_Courante(), 3);
    EXPECT_EQ(g->Data1->Texte(g->Ligne_Courante(), 0), QStringLiteral("Pont"));
    EXPECT_EQ(Fiche_Cible, 4);
    // The grid leaves the card of level 3 out: not found there.
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("RECHERCH"), 1));
    EXPECT_FALSE(Aller("Titre", QStringLiteral("Secret")));
    EXPECT_EQ(g->Ligne_Courante(), 3);
}

// The values offered are sorted as the catalogue sorts text, whatever the
// order the cards are stored in.
TEST_F(AllerATest, TheValueListIsSorted) {
    ScriptedDialogs dialogues;
    Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("écrin")},
                   {QStringLiteral("Lieu"), QStringLiteral("Évian")}});
    Aller_a d;
    const auto valeurs = [&d] {
        QStringList l;
        for (int i = 0; i < d.valeur->count(); ++i) l << d.valeur->itemText(i);
        return l;
    };
    EXPECT_EQ(valeurs(), (QStringList{"Arbre", "écrin", "L'écluse", "Moulin", "Pont"}));
    EXPECT_EQ(d.valeur->currentIndex(), -1);
    d.Champs->setCurrentRow(1);  // Lieu
    ASSERT_EQ(d.valeur->count(), 4);
    EXPECT_EQ(valeurs().mid(0, 2), (QStringList{"Évian", "Nice"}));
    EXPECT_EQ(valeurs().at(3), QStringLiteral("Rouen"));
}

TEST_F(AllerATest, ValuesOfTheFieldAreLoadedOncePerChoice) {
    ScriptedDialogs dialogues;
    Mode_Selection = 1;
    Fiche_Cible = -7;
    Aller_a d;
    // The first field is chosen on loading; its values within the set.
    EXPECT_EQ(d.Champs->currentItem()->text(), QStringLiteral("Titre"));
    ASSERT_EQ(d.valeur->count(), 1);
    EXPECT_EQ(d.valeur->itemText(0), QStringLiteral("Pont"));
    d.valeur->addItem(QStringLiteral("ajout"));
    d.Champs_Click();
    EXPECT_EQ(d.valeur->count(), 2);
    d.Bouton_Annuler->click();
    EXPECT_EQ(Fiche_Cible, -7);
}

}  // namespace
