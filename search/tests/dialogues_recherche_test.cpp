/*
 * Drives the multi-criteria, simple and successive-target search dialogs through their own
 * widgets, and checks the criteria text, the cards found and the search state left behind.
 * DialoguesRechercheTest fills a catalogue of five cards, and a fixture for each dialog class
 * derives from it and adds the opening of that dialog. Results travel through globals:
 * Critere_En_Cours follows the query while a dialog is open, and an accepted OK passes it to
 * Critere_Recherche and sets Mode_Selection to 2. The tests create their ScriptedDialogs before
 * any dialog, and script a message box before the step that raises it.
 */
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/regional.h"
#include "search/recherche.h"
#include "search/recherche_cibles.h"
#include "search/recherche_multi.h"
#include "search/tests/cartes_fixture.h"
#include "search/valeurs_champ.h"
#include "testsupport/scripteddialogs.h"
#include "views/fichemos.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = ScriptedDialogs::Answer;

QString texte(const char* section, int n) { return Texte_Langue(QLatin1String(section), n); }

QStringList entrees(const QComboBox* boite) {
    QStringList textes;
    for (int i = 0; i < boite->count(); ++i) {
        textes << boite->itemText(i);
    }
    return textes;
}

QStringList entrees(const QListWidget* liste) {
    QStringList textes;
    for (int i = 0; i < liste->count(); ++i) {
        textes << liste->item(i)->text();
    }
    return textes;
}

// Takes its list by value, so the caller's stays as it was. Used on both sides of a comparison
// where the order of the entries is not part of what is checked.
QStringList tries(QStringList l) {
    l.sort();
    return l;
}

// Selects the entry through the list's current item, with no mouse event. The ASSERT leaves only
// this function, so after a failure the calling test goes on with the former selection.
void choisir(QListWidget* liste, const QString& texte) {
    const QList<QListWidgetItem*> trouves = liste->findItems(texte, Qt::MatchExactly);
    ASSERT_FALSE(trouves.isEmpty()) << texte.toStdString();
    liste->setCurrentItem(trouves.first());
}

// Sends the key press straight to the box and returns once it is handled, so the effects can be
// checked on the next line. Keys that type nothing, such as Return, leave the text empty.
void taper(QLineEdit* boite, int touche, const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(boite, &appui);
}

// Cards of a catalogue of every field type. Pont and Eglise in Paris; Secret
// is of protection level 3; Pont is marked.
class DialoguesRechercheTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        // The French settings give the forms expected below: a decimal comma, as in 12,5, and the
        // day before the month, as in 31/01/2024.
        Remplacer_Locale_Systeme(&francais_);
        // The second number is the field type: 10 takes texts, 4 whole numbers, 7 decimals, 12
        // memos, 1 booleans and 8 dates, as the values of the cards below show.
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Lieu"), 10, 50, -1},
                                                   {QStringLiteral("Annee"), 4, 4, -1},
                                                   {QStringLiteral("Prix"), 7, 8, -1},
                                                   {QStringLiteral("Mots"), 12, 0, -1},
                                                   {QStringLiteral("Couleur"), 1, 1, -1},
                                                   {QStringLiteral("Prise"), 8, 8, -1}});
        // This card's date has a time and the next card's has none, so both displayed forms are
        // covered.
        const QDateTime mars(QDate(1999, 3, 12), QTime(14, 5, 9));
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Pont")},
                       {QStringLiteral("Lieu"), QStringLiteral("Paris")},
                       {QStringLiteral("Annee"), 1990},
                       {QStringLiteral("Prix"), 12.5},
                       {QStringLiteral("Mots"), db::Value::memo(QStringLiteral("mer, montagne"))},
                       {QStringLiteral("Couleur"), true},
                       {QStringLiteral("Prise"), mars},
                       {QStringLiteral("stock$mark"), true}});
        // The leading blanks in the place, the empty piece between the commas and the capital of
        // "Mer" are what the value lists must cope with: "Mer" repeats the "mer" of Pont and must
        // not be offered again.
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Moulin")},
                       {QStringLiteral("Lieu"), QStringLiteral("  Rouen")},
                       {QStringLiteral("Annee"), 1995},
                       {QStringLiteral("Prix"), -3.0},
                       {QStringLiteral("Mots"), db::Value::memo(QStringLiteral("Mer ,, plage"))},
                       {QStringLiteral("Couleur"), false},
                       {QStringLiteral("Prise"), QDate(2024, 1, 31)}});
        // Price, words, colour and date are left unset, so these columns hold Nulls that the value
        // lists must skip.
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Eglise")},
                       {QStringLiteral("Lieu"), QStringLiteral("Paris")},
                       {QStringLiteral("Annee"), 2000}});
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("Secret")},
                       {QStringLiteral("Lieu"), QStringLiteral("Nice")},
                       {QStringLiteral("Annee"), 2001},
                       {QStringLiteral("Mots"), db::Value::memo(QStringLiteral("forêt"))},
                       {QStringLiteral("stock$Protection"), 3}});
        // The title holds an apostrophe, which is also the SQL text delimiter, and the place is
        // made of blanks alone, so it must not be offered as a value.
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("L'écluse")},
                       {QStringLiteral("Lieu"), QStringLiteral("   ")},
                       {QStringLiteral("Annee"), 1990}});
        // The counters are set by hand and must agree with the cards added above: five cards, one
        // of them marked.
        Nb_Fiches = 5;
        Nb_Marquees = 1;
        Etat_Catalogue = 2;
        Mode_Selection = 0;
        // Starting from an empty criterion and a Mode_Selection of 0 lets a test tell that a
        // cancelled or refused dialog searched nothing.
        Critere_Recherche.clear();
        Nb_Recherchees = 0;
        Libelle_Oui = Texte_Langue(QStringLiteral("COMMUN"), 15);
        Libelle_Non = Texte_Langue(QStringLiteral("COMMUN"), 16);
        Type_Vue = 4;
        // The page size is a global shared with other tests, so its value is kept here for
        // TearDown to put back.
        page_ = Nb_Imagettes_Page;
        Nb_Imagettes_Page = 1;
    }
    void TearDown() override {
        Nb_Imagettes_Page = page_;
        Recherche_Simple = false;
        Libelle_Oui.clear();
        Libelle_Non.clear();
        Remplacer_Locale_Systeme(nullptr);
        CartesTest::TearDown();
    }

    // Given by address to Remplacer_Locale_Systeme, so TearDown must pass nullptr there before
    // this member is destroyed.
    QLocale francais_{QLocale::French, QLocale::France};
    int page_ = 0;
};

// ---- Distinct values ----

TEST_F(DialoguesRechercheTest, ValuesOfAFieldByTypeScopeAndSteps) {
    ScriptedDialogs dialogues;
    Dialogue_Essai d;
    Remplir_Champs_Recherche(d);
    // Puts the field in the trial dialog, refills its value list and returns the entries. The
    // scope is an SQL condition on the cards; left empty, it adds none.
    auto valeurs = [&d](const char* champ, int type, int mode = 2, const QString& portee = {}) {
        d.Condition(QLatin1String(champ), QStringLiteral("="), {});
        Remplir_Valeurs(type, d, mode, portee);
        return entrees(d.valeur());
    };
    // Memo words: each once, the first form met, empty pieces skipped; the
    // level-3 card's word never offered.
    EXPECT_EQ(valeurs("Mots", 12), (QStringList{"mer", "montagne", "plage"}));
    // Booleans as the yes and no words, Nulls skipped.
    EXPECT_EQ(tries(valeurs("Couleur", 1)), tries({texte("COMMUN", 15), texte("COMMUN", 16)}));
    // Texts as stored, leading blanks kept; blanks alone left out.
    EXPECT_EQ(tries(valeurs("Lieu", 10)), tries({"  Rouen", "Paris"}));
    // Numbers and dates under the regional settings, each reading back as the
    // value it shows.
    EXPECT_EQ(tries(valeurs("Prix", 7)), tries({"12,5", "-3"}));
    EXPECT_EQ(tries(valeurs("Prise", 8)), tries({"12/03/1999 14:05:09", "31/01/2024"}));
    // Round trip: each value shown is turned back into SQL under the same regional settings and
    // must find exactly one card. "12,5", for instance, must lead back to Pont, whose price is
    // stored as 12.5.
    for (const char* champ : {"Prix", "Prise"}) {
        const int type = Type_Champ(QLatin1String(champ));
        for (const QString& v : valeurs(champ, type)) {
            const QString sql = Fragment_SQL(QLatin1String(champ), type, QStringLiteral("="), v,
                                             Parametres_Regionaux());
            EXPECT_EQ(Colonne(QStringLiteral("select * from Photos where ") + sql,
                              QStringLiteral("Titre"))
                          .size(),
                      1)
                << champ << " " << v.toStdString();
        }
    }
    // The marked cards as the scope, with none marked: nothing.
    const QString marquees = QStringLiteral("[stock$mark]= (-1) ");
    EXPECT_EQ(valeurs("Titre", 10, 2, marquees), QStringList{"Pont"});
    // The marks are removed in the table itself while Nb_Marquees stays at 1, so an empty list
    // here shows that the values follow the stored marks.
    Base_Courante.execute(QStringLiteral("update Photos set [stock$mark] = 0"));
    EXPECT_TRUE(valeurs("Titre", 10, 2, marquees).isEmpty());
    // The successive search narrows the values to the steps made.
    Critere_En_Cours = QStringLiteral("[Lieu] = 'Paris'");
    // Mode 1 heeds Critere_En_Cours and keeps the two Paris cards. Mode 2, on the next line,
    // ignores the same criterion and gives every title but that of the level-3 card.
    EXPECT_EQ(tries(valeurs("Titre", 10, 1)), tries({"Pont", "Eglise"}));
    EXPECT_EQ(tries(valeurs("Titre", 10, 2)), tries({"Pont", "Moulin", "Eglise", "L'écluse"}));
    // A scope the database refuses: the error box, and the list as far as it got.
    dialogues.expectMessage(Answer::Ok);
    EXPECT_TRUE(valeurs("Titre", 10, 2, QStringLiteral("[Nope] = 1")).isEmpty());
}

// ---- Multi-criteria and simple search ----

class MultiCriteresTest : public DialoguesRechercheTest {
  protected:
    // The dialog open, shown as the menu shows it.
    std::unique_ptr<RechercheMultiCriteres> ouvrir(bool simple) {
        // Set before the dialog is made, so that it is in place when the dialog builds itself and
        // is shown. TearDown sets it back to false.
        Recherche_Simple = simple;
        auto d = std::make_unique<RechercheMultiCriteres>();
        d->show();
        return d;
    }
};

// Follows one query from opening to OK, comparing the text shown to the user with the SQL built
// beside it.
TEST_F(MultiCriteresTest, OpensOnTheFirstFieldAndBuildsAAndBOrC) {
    ScriptedDialogs dialogues;
    auto d = ouvrir(false);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("ORVANTEL - ") + texte("RECHMULT", 1));
    EXPECT_EQ(entrees(d->optionrech), (QStringList{texte("RECHCIBL", 13), texte("RECHCIBL", 14)}));
    // The first condition right after opening: the first field, its first
    // operator, nothing after it; OK enabled.
    EXPECT_EQ(d->Requete->text(), QStringLiteral("Titre = "));
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("([Titre] = '')"));
    EXPECT_TRUE(d->Bouton_OK->isEnabled());
    EXPECT_TRUE(d->Bouton_Corriger->isEnabled());

    d->valeur->setEditText(QStringLiteral("Pont"));
    // AND empties the value box, and that change starts a new condition on the same field.
    // Choosing Lieu next rewrites that condition and does not add another, so the query ends with
    // three conditions.
    d->Bouton_ET->click();
    EXPECT_EQ(d->valeur->currentText(), QString());
    choisir(d->Champs, QStringLiteral("Lieu"));
    d->valeur->setEditText(QStringLiteral("Paris"));
    d->Bouton_OU->click();
    choisir(d->Champs, QStringLiteral("Annee"));
    choisir(d->Operateurs, QStringLiteral(">="));
    d->valeur->setEditText(QStringLiteral("2000"));
    // Texts are put between quotes and numbers between parentheses. The criterion keeps the SQL
    // words AND and OR, whatever the language.
    EXPECT_EQ(Critere_En_Cours,
              QStringLiteral("([Titre] = 'Pont') AND ([Lieu] = 'Paris') OR ([Annee] >= (2000 ))"));
    const QString et = texte("RECHMULT", 8), ou = texte("RECHMULT", 7);
    // The text shown uses the words of the language file and leaves values unquoted. Conditions
    // get their parentheses once there are several; a lone one is shown bare, as "Titre = " was on
    // opening.
    EXPECT_EQ(d->Requete->text(),
              QStringLiteral("(Titre = Pont) %1 (Lieu = Paris) %2 (Annee >= 2000)").arg(et, ou));
    EXPECT_EQ(dialogues.beeps(), 0);

    // AND before OR: Pont in Paris, or the cards from 2000 but the level-3 one.
    d->Bouton_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Mode_Selection, 2);
    // The outer pair keeps the OR together when another clause is joined with AND, as the query
    // below does.
    EXPECT_EQ(Critere_Recherche, QLatin1Char('(') + Critere_En_Cours + QLatin1Char(')'));
    // Pont passes by the left side and Eglise, of 2000, by the right. Secret, of 2001, also meets
    // the right side and is kept out by the added protection clause; Moulin and L'écluse fail
    // both.
    EXPECT_EQ(tries(Colonne(QStringLiteral("select * from Photos where ") + Critere_Recherche +
                                QStringLiteral(" and stock$Protection <> 3"),
                            QStringLiteral("Titre"))),
              tries({"Pont", "Eglise"}));
}

// Goes through the clicks that the order of the elements forbids, then takes the query apart again
// until nothing is left.
TEST_F(MultiCriteresTest, RefusedButtonsBeepAndParenthesesAreCounted) {
    ScriptedDialogs dialogues;
    auto d = ouvrir(false);
    int bips = 0;
    // beeps() is a running total, so bips grows by one with each refusal. An accepted click that
    // beeped would make the next comparison fail. The element count must stay as it was before the
    // click.
    auto refuse = [&](QPushButton* bouton, const char* quoi) {
        const auto avant = d->Elements_Requete.size();
        bouton->click();
        EXPECT_EQ(dialogues.beeps(), ++bips) << quoi;
        EXPECT_EQ(d->Elements_Requete.size(), avant) << quoi;
    };
    // The dialog opens with a condition already in the query, hence a "(" is refused until Effacer
    // has emptied it.
    refuse(d->Bouton_PARO, "( after a condition");
    refuse(d->Bouton_PARF, ") with none open");
    d->Bouton_Effacer->click();
    EXPECT_FALSE(d->Bouton_OK->isEnabled());
    EXPECT_FALSE(d->Bouton_Corriger->isEnabled());
    EXPECT_FALSE(d->Bouton_Effacer->isEnabled());
    d->Bouton_PARO->click();
    EXPECT_EQ(d->Parentheses_Ouvertes, 1);
    refuse(d->Bouton_ET, "AND after (");
    d->Bouton_PARO->click();
    EXPECT_EQ(d->Parentheses_Ouvertes, 2);
    // Corriger takes off the last element, here the second "(", and the count of open parentheses
    // must follow.
    d->Bouton_Corriger->click();
    EXPECT_EQ(d->Parentheses_Ouvertes, 1);
    // An operator chosen: a condition with an empty value.
    choisir(d->Operateurs, QStringLiteral("<>"));
    // The value box is already empty, so this AND changes nothing in it and starts no condition.
    // AND stays the last element, which is why OR is refused next.
    d->Bouton_ET->click();
    refuse(d->Bouton_OU, "OR after AND");
    d->valeur->setEditText(QStringLiteral("Pont"));
    d->Bouton_ET->click();
    // The value box emptied after AND: a new condition with an empty value.
    EXPECT_EQ(Critere_En_Cours,
              QStringLiteral("(([Titre] <> '') AND ([Titre] <> 'Pont') AND ([Titre] <> '')"));

    // OK with a parenthesis left open: the query refused, then the reminder.
    dialogues.expectMessage(Answer::Ok, texte("RECHMULT", 9));
    dialogues.expectMessage(Answer::Ok, texte("RECHMULT", 10));
    d->Bouton_OK->click();
    // A refused OK leaves the dialog open and the selection mode at the 0 set by SetUp.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Mode_Selection, 0);

    // Correct down to one element, which empties the list.
    while (d->Elements_Requete.size() > 1) {
        d->Bouton_Corriger->click();
    }
    d->Bouton_Corriger->click();
    EXPECT_TRUE(d->Elements_Requete.empty());
    EXPECT_EQ(d->Parentheses_Ouvertes, 0);
    EXPECT_FALSE(d->Bouton_OK->isEnabled());
    EXPECT_FALSE(d->Bouton_Corriger->isEnabled());
}

TEST_F(MultiCriteresTest, ValuesAreCheckedPatternsChosenAndTheApplyToEmptiesTheValue) {
    ScriptedDialogs dialogues;
    auto d = ouvrir(false);
    // "*" in a Text field's value chooses the pattern operator and is typed.
    QLineEdit* saisie = d->valeur->lineEdit();
    saisie->setFocus();
    taper(saisie, Qt::Key_P, QStringLiteral("P"));
    taper(saisie, Qt::Key_Asterisk, QStringLiteral("*"));
    // Row 2 is the pattern operator. The user reads its name from the language file, while the
    // criterion below holds Like.
    EXPECT_EQ(d->Operateurs->currentRow(), 2);
    EXPECT_EQ(d->Requete->text(), QStringLiteral("Titre %1 P*").arg(texte("COMMUN", 27)));
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("([Titre] Like 'P*')"));

    // A value that is no number: refused at each change, the last accepted
    // condition kept.
    choisir(d->Champs, QStringLiteral("Annee"));
    d->valeur->setEditText(QStringLiteral("19"));
    dialogues.expectMessage(
        Answer::Ok, Texte_Langue_Param(QStringLiteral("RECHSIMPL"), 4, QStringLiteral("19x")));
    // The box is scripted just before the text changes, because in this dialog the check runs on
    // the change itself and not on OK.
    d->valeur->setEditText(QStringLiteral("19x"));
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("([Annee] = (19 ))"));

    // A new apply-to choice empties the value and rewrites the condition.
    d->optionrech->setCurrentIndex(1);
    // The handler is called by hand once the index is set, so that it finds the new choice. Index
    // 1 stands for the marked cards, as the clause below shows.
    d->optionrech_Click();
    EXPECT_EQ(d->valeur->currentText(), QString());
    EXPECT_EQ(d->Requete->text(), QStringLiteral("Annee = "));
    EXPECT_EQ(Clause_Application, QStringLiteral(" and (stock$mark= -1 )"));
    // Pont is the one marked card, so its year is the only value left to offer.
    EXPECT_EQ(entrees(d->valeur), QStringList{"1990"});

    // Cancel: nothing searched.
    d->Bouton_Annuler->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_TRUE(Critere_Recherche.isEmpty());
}

// The simple search uses the same dialog class with its panel hidden, and a double click on the
// value does the work of OK.
TEST_F(MultiCriteresTest, TheSimpleSearchRunsAValueDoubleClicked) {
    ScriptedDialogs dialogues;
    auto d = ouvrir(true);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("ORVANTEL - ") + texte("RECHSIMPL", 1));
    EXPECT_TRUE(d->Panel3D1->isHidden());
    // The buttons must still fit in the window and stand on one line once the panel is gone.
    EXPECT_LT(d->Bouton_OK->y() + d->Bouton_OK->height(), d->height());
    EXPECT_EQ(d->Bouton_Annuler->y(), d->Bouton_OK->y());

    choisir(d->Champs, QStringLiteral("Lieu"));
    const int paris = d->valeur->findText(QStringLiteral("Paris"));
    // findText gives -1 when the value is missing, and selecting that index would clear the box,
    // so the test stops here instead.
    ASSERT_GE(paris, 0);
    d->valeur->setCurrentIndex(paris);
    QMouseEvent double_clic(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The event goes to the line edit inside the combo box, as that is the widget under the mouse
    // when the value is clicked.
    QApplication::sendEvent(d->valeur->lineEdit(), &double_clic);
    EXPECT_FALSE(d->isVisible());
    // The inner pair belongs to the condition and the outer one to the whole query. Pont and
    // Eglise are the two cards found.
    EXPECT_EQ(Critere_Recherche, QStringLiteral("(([Lieu] = 'Paris'))"));
    EXPECT_EQ(Nb_Recherchees, 2);
    EXPECT_EQ(Mode_Selection, 2);
}

// ---- Successive targets ----

class CiblesTest : public DialoguesRechercheTest {
  protected:
    std::unique_ptr<RechercheCiblesSucessives> ouvrir() {
        auto d = std::make_unique<RechercheCiblesSucessives>();
        d->show();
        return d;
    }
    // Adds one step the way a user would. The field comes first, since choosing it refills the
    // value list, and the value is typed last, just before Valider.
    static void etape(RechercheCiblesSucessives& d, const QString& champ, const QString& op,
                      const QString& valeur) {
        choisir(d.Champs, champ);
        choisir(d.Operateurs, op);
        d.valeur->setEditText(valeur);
        d.Bouton_Valider->click();
    }
    // Column 0 holds the text of a step and column 1 its count of cards. A cell that does not
    // exist reads as an empty text, so a removed row can be checked without a crash.
    static QString cellule(RechercheCiblesSucessives& d, int ligne, int colonne) {
        const QTableWidgetItem* c = d.resultat->item(ligne, colonne);
        return c ? c->text() : QString();
    }
};

// Adds three steps, takes two back, then checks that a refused step changes nothing before the
// search is run.
TEST_F(CiblesTest, StepsNarrowTheCardsAndGoBackExactly) {
    ScriptedDialogs dialogues;
    auto d = ouvrir();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("ORVANTEL - ") + texte("RECHCIBL", 9));
    // The fields sorted, whatever their case.
    EXPECT_EQ(entrees(d->Champs),
              (QStringList{"Annee", "Couleur", "Lieu", "Mots", "Prise", "Prix", "Titre"}));
    EXPECT_FALSE(d->Bouton_OK->isEnabled());
    EXPECT_FALSE(d->Bouton_Retour->isEnabled());

    // A value holding " and ", so that going back must not cut at it.
    etape(*d, QStringLiteral("Titre"), QStringLiteral("<>"), QStringLiteral("x and [y]"));
    etape(*d, QStringLiteral("Lieu"), QStringLiteral("="), QStringLiteral("Paris"));
    // The next field's values come from the cards the steps kept.
    choisir(d->Champs, QStringLiteral("Annee"));
    EXPECT_EQ(tries(entrees(d->valeur)), tries({"1990", "2000"}));
    etape(*d, QStringLiteral("Annee"), QStringLiteral(">="), QStringLiteral("1995"));
    EXPECT_EQ(d->Nb_Cibles, 3);
    // The newest step stands first in the criterion, the reverse of the rows of the table.
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("[Annee] >= (1995 ) and [Lieu] = 'Paris' and "
                                               "[Titre] <> 'x and [y]'"));
    // Counts take in every card, level 3 too, and never grow.
    EXPECT_EQ(cellule(*d, 0, 1), QStringLiteral("5"));
    EXPECT_EQ(cellule(*d, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(cellule(*d, 2, 1), QStringLiteral("1"));
    EXPECT_EQ(cellule(*d, 1, 0), QStringLiteral("Lieu = Paris"));
    // A field already used leaves the list, so no field can serve in two steps.
    EXPECT_FALSE(d->Champs->findItems(QStringLiteral("Lieu"), Qt::MatchExactly).size());
    EXPECT_TRUE(d->Bouton_OK->isEnabled());

    d->Bouton_Retour->click();
    EXPECT_EQ(d->Nb_Cibles, 2);
    EXPECT_EQ(d->resultat->rowCount(), 2);
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("[Lieu] = 'Paris' and [Titre] <> 'x and [y]'"));
    // Annee is back at its sorted place, while Lieu and Titre stay out because their steps remain.
    EXPECT_EQ(entrees(d->Champs), (QStringList{"Annee", "Couleur", "Mots", "Prise", "Prix"}));
    d->Bouton_Retour->click();
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("[Titre] <> 'x and [y]'"));

    // A step whose count the database refuses leaves the criteria as they were.
    Clause_Application = QStringLiteral(" and ([Nope] = 1)");
    dialogues.expectMessage(Answer::Ok);
    etape(*d, QStringLiteral("Lieu"), QStringLiteral("="), QStringLiteral("Paris"));
    EXPECT_EQ(d->Nb_Cibles, 1);
    EXPECT_EQ(Critere_En_Cours, QStringLiteral("[Titre] <> 'x and [y]'"));
    EXPECT_EQ(d->resultat->rowCount(), 1);
    EXPECT_EQ(d->Champs->findItems(QStringLiteral("Lieu"), Qt::MatchExactly).size(), 1);
    // Emptied by hand, or the steps added below would be refused for the same reason.
    Clause_Application.clear();

    // Enter skips the check: a value that is no number is told and adds no step.
    choisir(d->Champs, QStringLiteral("Annee"));
    // Setting the text raises no box here, unlike in the multi-criteria dialog. The one box
    // scripted next answers the Enter key.
    d->valeur->setEditText(QStringLiteral("1) or (1=1"));
    dialogues.expectMessage(Answer::Ok, Texte_Langue_Param(QStringLiteral("RECHSIMPL"), 4,
                                                           QStringLiteral("1) or (1=1")));
    taper(d->valeur->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->Nb_Cibles, 1);
    EXPECT_TRUE(d->isVisible());
    // Enter with a good value adds the step, and does not search yet.
    d->valeur->setEditText(QStringLiteral("1990"));
    taper(d->valeur->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d->Nb_Cibles, 2);
    EXPECT_TRUE(d->isVisible());

    d->Bouton_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Mode_Selection, 2);
    // The two cards of 1990 are Pont and L'écluse, and neither has the excluded title.
    EXPECT_EQ(Nb_Recherchees, 2);
    EXPECT_EQ(Critere_Recherche, QStringLiteral("([Annee] = (1990 ) and [Titre] <> 'x and [y]')"));
}

TEST_F(CiblesTest, ANewApplyToRemovesTheStepsAndOkWithoutStepsSearchesNothing) {
    ScriptedDialogs dialogues;
    auto d = ouvrir();
    etape(*d, QStringLiteral("Lieu"), QStringLiteral("="), QStringLiteral("Paris"));
    ASSERT_EQ(d->Nb_Cibles, 1);
    d->optionrech->setCurrentIndex(1);
    d->optionrech_Click();
    EXPECT_EQ(d->Nb_Cibles, 0);
    EXPECT_TRUE(Critere_En_Cours.isEmpty());
    EXPECT_EQ(cellule(*d, 0, 0), QString());
    // The seven fields of the catalogue are offered again, Lieu included.
    EXPECT_EQ(d->Champs->count(), 7);
    EXPECT_FALSE(d->Bouton_Retour->isEnabled());
    // The marked cards only, in counts and values.
    choisir(d->Champs, QStringLiteral("Titre"));
    EXPECT_EQ(entrees(d->valeur), QStringList{"Pont"});
    etape(*d, QStringLiteral("Titre"), QStringLiteral("<>"), QStringLiteral("zz"));
    // The title differs from "zz" on all five cards, so a count of 1 shows that the marked scope
    // is applied.
    EXPECT_EQ(cellule(*d, 0, 1), QStringLiteral("1"));
    d->Bouton_Effacer->click();
    EXPECT_EQ(d->Nb_Cibles, 0);
    // OK stays enabled, and with no step closes without a search.
    EXPECT_TRUE(d->Bouton_OK->isEnabled());
    d->Bouton_OK->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_TRUE(Critere_Recherche.isEmpty());
}

// Covers the two ways the steps come to an end: no field left to choose, or ten steps made.
TEST_F(CiblesTest, TheFieldsRunOutOrTheTenthStepIsTheLast) {
    ScriptedDialogs dialogues;
    {
        // Seven fields: the list runs out first.
        auto d = ouvrir();
        for (const char* champ : {"Annee", "Couleur", "Lieu", "Mots", "Prise", "Prix", "Titre"}) {
            choisir(d->Champs, QLatin1String(champ));
            // Every value must be readable for its field's type or the step would be refused: the
            // no word for the boolean, a date for Prise, and 0 for the rest. Whether a card
            // matches does not matter.
            const QString v = QLatin1String(champ) == QLatin1String("Couleur") ? texte("COMMUN", 16)
                              : QLatin1String(champ) == QLatin1String("Prise")
                                  ? QStringLiteral("01/01/1900")
                                  : QStringLiteral("0");
            d->valeur->setEditText(v);
            d->Bouton_Valider->click();
        }
        EXPECT_EQ(d->Nb_Cibles, 7);
        EXPECT_EQ(d->Champs->count(), 0);
        EXPECT_FALSE(d->Champs->isEnabled());
        EXPECT_FALSE(d->Operateurs->isEnabled());
        EXPECT_FALSE(d->valeur->isEnabled());
        EXPECT_EQ(d->Operateurs->count(), 0);
        // With no field left, a further click must add no step.
        d->Bouton_Valider->click();
        EXPECT_EQ(d->Nb_Cibles, 7);
        d->Bouton_Retour->click();
        EXPECT_TRUE(d->Champs->isEnabled());
        EXPECT_EQ(entrees(d->Champs), QStringList{"Titre"});
    }
    {
        // Twelve fields: the tenth step disables Valider, and Enter adds none.
        std::vector<Definition_Champ> champs;
        for (int i = 1; i <= 12; ++i) {
            // The number is padded to two digits, C01 to C12, so that sorting by name gives the
            // same order as sorting by number.
            champs.push_back({QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), 10, 20, -1});
        }
        Creer_Catalogue(QStringLiteral("Large"), champs);
        Ajouter_Fiche({{QStringLiteral("C01"), QStringLiteral("a")}});
        auto d = ouvrir();
        // No field is chosen in this loop: after each step the dialog must stand on a remaining
        // field by itself for the next one to be added.
        for (int i = 0; i < 10; ++i) {
            d->valeur->setEditText(QStringLiteral("b"));
            choisir(d->Operateurs, QStringLiteral("<>"));
            d->Bouton_Valider->click();
        }
        EXPECT_EQ(d->Nb_Cibles, 10);
        EXPECT_FALSE(d->Bouton_Valider->isEnabled());
        d->valeur->setEditText(QStringLiteral("b"));
        // Enter does not pass through the disabled button, so the limit of ten has to hold on this
        // path too.
        taper(d->valeur->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(d->Nb_Cibles, 10);
        EXPECT_EQ(d->resultat->rowCount(), 10);
        // Ten steps are joined by nine " and ", and the value "b" adds none of its own.
        EXPECT_EQ(Critere_En_Cours.count(QStringLiteral(" and ")), 9);
    }
}

}  // namespace
