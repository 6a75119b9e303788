/*
 * Drives the find-and-replace dialog through its real widgets on the fixture's cards, then reads
 * the cards back from the database. Each case queues the messages it expects, types its field and
 * texts with Chercher, and clicks Csuivant before a replace button, because replacing works from a
 * hit already found. Recherche_A_Refaire is the state to watch: false while a search stands on a
 * hit, true before the first search and again once it has ended.
 */
#include <gtest/gtest.h>

#include "search/remplacer.h"
#include "search/tests/ensemble_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

const QString kFin = QStringLiteral("Fin de la recherche");

class RemplacerTest : public EnsembleTest {
  protected:
    // Only types, starting no search. The field comes first because choosing it fills the value
    // lists, so texts typed before it might not survive.
    void Chercher(Remplacer& d, const char* champ, const QString& cherche,
                  const QString& par = {}) {
        d.Champs->setCurrentText(QLatin1String(champ));
        d.Cremp->setEditText(cherche);
        d.CRem_par->setEditText(par);
    }
    // The fields the cases change back to their first values.
    void Remettre() {
        using V = platform::db::Value;
        const struct {
            int ref;
            const char* lieu;
            double prix;
            const char* mots;
        } fiches[] = {{Pont, "Paris", 12.5, "chat, chien chat"},
                      {Moulin, "paris", 2.5, "Chat"},
                      {Ecluse, "Rouen", 12.5, nullptr},
                      {Secret, "Paris", 7, "chat"},
                      {Arbre, "Nice", 2.5, nullptr}};
        // Only these three fields are put back; a case that changes another one has to restore it
        // itself.
        for (const auto& f : fiches) {
            Base_Courante.execute(
                QStringLiteral("update [Photos] set [Lieu] = ?, [Prix] = ?, [Mots] = ? "
                               "where [stock$Refunique] = ?"),
                {QString::fromUtf8(f.lieu), f.prix,
                 f.mots ? V::memo(QString::fromUtf8(f.mots)) : V(), f.ref});
        }
    }
    // The values come back in the order of refs, so an expected list must name its cards in that
    // same order.
    static QStringList Valeurs(const char* champ, std::initializer_list<int> refs) {
        QStringList l;
        for (int r : refs) l << Valeur(r, champ);
        return l;
    }
};

TEST_F(RemplacerTest, ReplaceAllChangesTheFirstOccurrenceInEachHitOfTheSet) {
    Remplir_Panier(1, {Moulin, Arbre});
    // Traced for "memo": Pont holds "chat, chien chat" and becomes "chien, chien chat", its second
    // "chat" staying. For "double", the typed text has a decimal comma, "13,25", and the value
    // read back a point, "13.25".
    const struct {
        const char* nom;
        int mode;
        const char* champ;
        const char* cherche;
        const char* par;
        const char* lu;  // the field read after, for Pont, Moulin, L'écluse, Secret, Arbre
    } cas[] = {
        // Found in any case, replaced only where the case matches.
        {"text", 0, "Lieu", "Paris", "Lyon", "Lyon|paris|Rouen|Paris|Nice"},
        // Once per card; the level-3 card is never a hit.
        {"memo", 0, "Mots", "chat", "chien", "chien, chien chat|Chat||chat|"},
        {"double", 0, "Prix", "12,5", "13,25", "13.25|2.5|13.25|7|2.5"},
        {"marked", 1, "Lieu", "Paris", "Lyon", "Lyon|paris|Rouen|Paris|Nice"},
        // The first basket holds Moulin and Arbre.
        {"basket", 3, "Lieu", "paris", "Lyon", "Paris|Lyon|Rouen|Paris|Nice"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one database, so each would otherwise start from the values its
        // predecessor replaced.
        Remettre();
        Mode_Selection = c.mode;
        ScriptedDialogs dialogues;
        // One message for two clicks on Replace all: the first click, made before any search, has
        // to stay silent.
        dialogues.expectMessage(Answer::Ok, kFin);
        Remplacer d;
        d.show();
        Chercher(d, c.champ, QString::fromUtf8(c.cherche), QString::fromUtf8(c.par));
        // Nothing before a first "Suivant".
        d.CRempl_tout->click();
        EXPECT_TRUE(d.Recherche_A_Refaire);
        d.Csuivant->click();
        EXPECT_FALSE(d.Recherche_A_Refaire);
        d.CRempl_tout->click();
        EXPECT_TRUE(d.Recherche_A_Refaire);
        EXPECT_EQ(Valeurs(c.champ, {Pont, Moulin, Ecluse, Secret, Arbre}).join(QLatin1Char('|')),
                  QString::fromUtf8(c.lu));
        // The dialog object still exists at the next check, so it is closing, not destruction,
        // that must clear Remplacer_Ouvert.
        d.close();
        EXPECT_FALSE(Remplacer_Ouvert);
    }
}

TEST_F(RemplacerTest, ReplaceGoesFromHitToHitInTheSortAndReloadsTheLists) {
    ScriptedDialogs dialogues;
    Remplacer d;
    d.show();
    EXPECT_TRUE(Remplacer_Ouvert);
    EXPECT_EQ(d.Champs->currentText(), QStringLiteral("Titre"));
    Chercher(d, "Prix", QStringLiteral("2,5"), QStringLiteral("3"));
    d.Csuivant->click();
    EXPECT_EQ(d.Reference_Courante(), Arbre);
    EXPECT_EQ(Fiche_Cible, 1);
    // Replace writes the current hit, then moves to the next. Fiche_Cible goes from 1 to 3 because
    // the card between them does not hold 2.5.
    d.CRemplacer->click();
    EXPECT_EQ(Valeur(Arbre, "Prix"), QStringLiteral("3"));
    EXPECT_EQ(d.Reference_Courante(), Moulin);
    EXPECT_EQ(Fiche_Cible, 3);
    // The lists hold the new value, the typed texts are kept.
    EXPECT_NE(d.Cremp->findText(QStringLiteral("3")), -1);
    EXPECT_EQ(d.Cremp->currentText(), QStringLiteral("2,5"));
    EXPECT_EQ(d.CRem_par->currentText(), QStringLiteral("3"));
    // Queued only now, since the replacement above still had a hit to move to. This click passes
    // Moulin without replacing, so its price stays 2.5.
    dialogues.expectMessage(Answer::Ok, kFin);
    d.Csuivant->click();
    EXPECT_TRUE(d.Recherche_A_Refaire);
    EXPECT_EQ(Valeur(Moulin, "Prix"), QStringLiteral("2.5"));
}

TEST_F(RemplacerTest, RefusalsAndFailuresWriteNothing) {
    {
        SCOPED_TRACE("a value that is no number");
        ScriptedDialogs dialogues;
        Remplacer d;
        d.show();
        // Both fields are numeric. Placed in a condition as it stands, the text would make it true
        // for each card, so the unchanged prices show that it was refused first.
        for (const char* champ : {"Prix", "Annee"}) {
            dialogues.expectMessage(Answer::Ok, QStringLiteral("n'est pas un nombre"));
            Chercher(d, champ, QStringLiteral("1) or (1=1"), QStringLiteral("0"));
            d.Csuivant->click();
            d.CRempl_tout->click();
            EXPECT_TRUE(d.Recherche_A_Refaire);
        }
        EXPECT_EQ(Valeurs("Prix", {Pont, Arbre}), (QStringList{"12.5", "2.5"}));
    }
    {
        SCOPED_TRACE("too long for the field");
        ScriptedDialogs dialogues;
        Remplacer d;
        d.show();
        // Moulin's "paris" is a hit but differs in case, so it is left alone; the write that fails
        // is the one for Pont.
        Chercher(d, "Lieu", QStringLiteral("Paris"), QStringLiteral("Paris sur Seine"));
        d.Csuivant->click();
        // The error box, then Replace all stops: no end of the search.
        dialogues.expectMessage(Answer::Ok);
        d.CRempl_tout->click();
        EXPECT_FALSE(d.Recherche_A_Refaire);
        EXPECT_EQ(Valeurs("Lieu", {Pont, Moulin}), (QStringList{"Paris", "paris"}));
    }
    {
        SCOPED_TRACE("without the right to modify cards");
        // The right stays off until the end of this test. The block after this one only searches,
        // so it does not depend on it.
        Droits_Poste.Modification_Fiches = false;
        ScriptedDialogs dialogues;
        // Searching is still allowed: the run goes to its normal end message and only the writing
        // is left out.
        dialogues.expectMessage(Answer::Ok, kFin);
        Remplacer d;
        d.show();
        Chercher(d, "Titre", QStringLiteral("Pont"), QStringLiteral("Passerelle"));
        d.Csuivant->click();
        d.CRempl_tout->click();
        EXPECT_TRUE(d.Recherche_A_Refaire);
        EXPECT_EQ(Valeur(Pont, "Titre"), QStringLiteral("Pont"));
    }
    {
        SCOPED_TRACE("no card matches");
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("RECHERCH"), 1));
        Remplacer d;
        d.show();
        // Secret is the level-3 card, which is kept out of the hits, so its title finds nothing
        // and the search ends at once with a beep.
        Chercher(d, "Titre", QStringLiteral("Secret"), QStringLiteral("x"));
        d.Csuivant->click();
        EXPECT_TRUE(d.Recherche_A_Refaire);
        EXPECT_EQ(dialogues.beeps(), 1);
    }
}

TEST_F(RemplacerTest, ListsLeaveLevelThreeOutAndGridShowsTheHit) {
    ScriptedDialogs dialogues;
    VGrille* g = Ouvrir_Grille();
    ASSERT_NE(g, nullptr);
    Remplacer d;
    d.show();
    d.Champs->setCurrentText(QStringLiteral("Mots"));
    QStringList mots;
    // Pont's memo is cut at its comma into "chat" and "chien chat"; Moulin then adds "Chat", kept
    // apart by its capital.
    for (int i = 0; i < d.Cremp->count(); ++i) mots << d.Cremp->itemText(i);
    // Memo words compared with case, in the order met.
    EXPECT_EQ(mots, (QStringList{"chat", "chien chat", "Chat"}));
    EXPECT_FALSE(d.Cal1->isVisibleTo(&d));
    d.Champs->setCurrentText(QStringLiteral("Jour"));
    EXPECT_TRUE(d.Cal1->isVisibleTo(&d));
    Chercher(d, "Lieu", QStringLiteral("paris"), QStringLiteral("Lyon"));
    d.Csuivant->click();
    EXPECT_EQ(d.Reference_Courante(), Moulin);
    EXPECT_EQ(g->Data1->Texte(g->Ligne_Courante(), 0), QStringLiteral("Moulin"));
    EXPECT_EQ(g->Data1->Nom_Colonne(g->Colonne_Courante()), QStringLiteral("Lieu"));
    // Replace writes the hit whatever row the grid has current.
    g->Fixer_Cellule(0, 0);
    // After writing Moulin the search moves on to Pont, and the grid follows it there from row 0,
    // while row 2 already shows Moulin's new value.
    d.CRemplacer->click();
    EXPECT_EQ(Valeurs("Lieu", {Arbre, Moulin, Pont}), (QStringList{"Nice", "Lyon", "Paris"}));
    EXPECT_EQ(g->Data1->Texte(g->Ligne_Courante(), 0), QStringLiteral("Pont"));
    EXPECT_EQ(g->Data1->Texte(2, 1), QStringLiteral("Lyon"));
}

}  // namespace
