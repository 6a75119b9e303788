/*
 * Tests typing in the typed card form, in double view and then in single view under several
 * locales. SetUp stores the cards and, for the double view, loads the form with the first card in
 * pane 0 and the next in pane 1. Keys go to a box, leaving it starts the check and the write, and
 * Ligne or Lire reads the row back from the database. Rs_Selection is shared by both panes, so a
 * write from the second must bring it back to the first card. Some tests change the database or
 * the rights behind the open form to see how it reacts.
 */
#include "cards/tests/fichetyp_fixture.h"

#include <QPlainTextEdit>

#include "core/regional.h"
#include "platform/db/errors.h"
#include "views/vue.h"

namespace {

using platform::db::Value;
using testsupport::ScriptedDialogs;

// Every kind of field box, a Boolean and a Text of three characters.
class SaisieTest : public FicheTypTest {
  protected:
    // The locale is replaced and both cards are stored before Charger, because loading the form
    // formats and shows them.
    void SetUp() override {
        FicheTypTest::SetUp();
        Remplacer_Locale_Systeme(&fr);
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Nombre"), 4, 0, -1},
                                                   {QStringLiteral("Mesure"), 7, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1},
                                                   {QStringLiteral("Code"), 10, 3, -1}});
        // Vu is not given, and a Boolean left out reads as False rather than Null; the check box
        // test counts on that starting state.
        premiere = Ajouter_Fiche({{QStringLiteral("Titre"), "avant"},
                                  {QStringLiteral("Nombre"), 7},
                                  {QStringLiteral("Mesure"), 1.5},
                                  {QStringLiteral("Prix"), Value::currency(20000)},
                                  {QStringLiteral("Jour"), QDate(1999, 3, 12)},
                                  {QStringLiteral("Note"), Value::memo(QStringLiteral("memo"))},
                                  {QStringLiteral("Code"), "xy"},
                                  {QStringLiteral("stock$cpt"), 1}});
        seconde =
            Ajouter_Fiche({{QStringLiteral("Titre"), "autre"}, {QStringLiteral("stock$cpt"), 2}});
        // Sizes are in twips, 15 to the pixel: 9000 by 6240 gives 600 by 416 pixels. True asks for
        // the double view, which the second-pane tests need.
        Charger(true, 9000, 6240);
    }

    void TearDown() override {
        Remplacer_Locale_Systeme(nullptr);
        FicheTypTest::TearDown();
    }

    // The positions of the fields in the card table, as Ligne gives them.
    enum { Titre, Nombre, Mesure, Prix, Jour, Note, Vu, Code };

    const QLocale fr{QLocale::French, QLocale::France};

    int premiere = 0;
    int seconde = 0;
};

TEST_F(SaisieTest, EachBoxWritesExactlyItsOwnField) {
    // Numbers typed with a point are accepted although the French settings use a comma. The last
    // two cases empty a Text and a Long box, and both must store Null. Boxes 0 to 5 match the
    // columns, but the box of Code is 6 and its column 7, as Vu has no text box.
    const struct {
        int boite;
        int champ;
        const char* tape;
        const char* stocke;
    } cas[] = {
        {0, Titre, "apres", "apres"},
        {1, Nombre, "42", "42"},
        {2, Mesure, "2.25", "2.25"},
        {3, Prix, "1234.5", "1234.5"},
        {4, Jour, "14/07/2001", "7/14/2001"},
        {5, Note, "longue note", "longue note"},
        {0, Titre, "", "<null>"},
        {1, Nombre, "", "<null>"},
    };
    for (const auto& c : cas) {
        // Read again on each turn, since the cases add up on the same card. Comparing the full row
        // shows that no other column moved.
        QStringList attendu = Ligne(premiere);
        attendu[c.champ] = QString::fromUtf8(c.stocke);
        Remplacer(Boite(c.boite), QString::fromUtf8(c.tape));
        Quitter();
        EXPECT_EQ(Ligne(premiere), attendu) << c.tape;
    }
    // A Currency box shows the amount as numbers are shown.
    EXPECT_EQ(Boite(3)->text(), Format_Nombre(Value(1234.5)));
    EXPECT_EQ(Ligne(seconde)[Titre], QStringLiteral("autre"));
}

TEST_F(SaisieTest, SecondPaneWritesTheNextCardAndComesBack) {
    // The second argument is the pane: pane 1 shows the card after the current one, so the text
    // must go to seconde and leave premiere alone.
    Remplacer(Boite(0, 1), QStringLiteral("deuxieme"));
    Quitter();
    EXPECT_EQ(Ligne(seconde)[Titre], QStringLiteral("deuxieme"));
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("avant"));
    // Writing from the second pane has to move the selection to the next card. If it were not
    // moved back, the next write from the first pane would hit the wrong card.
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$Refunique")).toInt(), premiere);

    forme->Check[1][0]->click();
    EXPECT_EQ(Ligne(seconde)[Vu], QStringLiteral("True"));
    EXPECT_EQ(Ligne(premiere)[Vu], QStringLiteral("False"));
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$Refunique")).toInt(), premiere);
}

TEST_F(SaisieTest, CheckBoxesAndMarkWriteMinusOneOrZero) {
    // Counts the cards whose column equals -1 in the database itself. Ligne gives just the text
    // "True", which would not show which number was stored.
    const auto vrais = [this](const QString& champ) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from Photos where [%1] = -1").arg(champ));
        int n = 0;
        for (; !rs.eof(); rs.moveNext()) ++n;
        return n;
    };
    const QStringList avant = Ligne(premiere);
    forme->Check[0][0]->click();
    EXPECT_EQ(vrais(QStringLiteral("Vu")), 1);
    QStringList attendu = avant;
    attendu[Vu] = QStringLiteral("True");
    EXPECT_EQ(Ligne(premiere), attendu);
    // The second click must restore the row exactly, which also rules out a Null in place of
    // False.
    forme->Check[0][0]->click();
    EXPECT_EQ(Ligne(premiere), avant);

    const int marquees = Nb_Marquees;
    forme->marque[0]->click();
    EXPECT_EQ(vrais(QStringLiteral("stock$mark")), 1);
    // The count of marked cards is kept in a global apart from the table, so it has to follow both
    // the marking and the unmarking.
    EXPECT_EQ(Nb_Marquees, marquees + 1);
    forme->marque[0]->click();
    EXPECT_EQ(vrais(QStringLiteral("stock$mark")), 0);
    EXPECT_EQ(Nb_Marquees, marquees);

    // Without the right a click writes nothing.
    Droits_Poste.Modification_Fiches = false;
    forme->Check[0][0]->click();
    EXPECT_EQ(Ligne(premiere), avant);
}

TEST_F(SaisieTest, RefusedValuesLeaveTheCardUnchanged) {
    ScriptedDialogs dialogues;
    const QStringList avant = Ligne(premiere);
    // The message texts are looked up as the form would, so the test does not depend on the
    // language in use.
    const auto langue = [](const char* s, int n) {
        return Texte_Langue(QString::fromLatin1(s), n);
    };

    dialogues.expectMessage(ScriptedDialogs::Answer::Ok, langue("ACQUISI", 7));
    // Well formed but not a date, as February has no 31st.
    Remplacer(Boite(4), QStringLiteral("31/02/1999"));
    Quitter();
    EXPECT_EQ(Ligne(premiere), avant);
    // The stored date is back and the focus with it.
    EXPECT_EQ(Boite(4)->text(), QStringLiteral("12/03/1999"));
    EXPECT_EQ(QApplication::focusWidget(), Boite(4));

    dialogues.expectMessage(ScriptedDialogs::Answer::Ok, langue("ACQUISI", 8));
    Remplacer(Boite(2), QStringLiteral("abc"));
    Quitter();
    EXPECT_EQ(Ligne(premiere), avant);
    // The stored 1.5 comes back in French notation, with a comma.
    EXPECT_EQ(Boite(2)->text(), QStringLiteral("1,5"));

    // A Long box that reads as no number ends in the common error box.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok, langue("ORVANTEL", 1));
    Remplacer(Boite(1), QStringLiteral("abc"));
    Quitter();
    EXPECT_EQ(Ligne(premiere), avant);
    // One beep for each of the three refusals, no more.
    EXPECT_EQ(dialogues.beeps(), 3);
}

TEST_F(SaisieTest, KeyRefusedForLengthKeepsWhatWasTyped) {
    ScriptedDialogs dialogues;
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QStringLiteral(" 3")));
    Entrer(Boite(6));
    // Entering a QLineEdit by Tab selects its text, and typing would replace it. Moving to the end
    // without selecting keeps "xy", so z fills the third place and w is the key refused.
    Boite(6)->end(false);
    Taper(Boite(6), QStringLiteral("zw"));
    EXPECT_EQ(Boite(6)->text(), QStringLiteral("xyz"));
    EXPECT_EQ(QApplication::focusWidget(), Boite(6));
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Code], QStringLiteral("xyz"));
}

TEST_F(SaisieTest, EscapePutsTheStoredValueBack) {
    Entrer(Boite(0));
    Taper(Boite(0), QStringLiteral("zzz"));
    Touche(Boite(0), Qt::Key_Escape);
    EXPECT_EQ(Boite(0)->text(), QStringLiteral("avant"));
    // Leaving after Escape must store nothing of "zzz"; the typed text is gone, not merely hidden.
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("avant"));
}

TEST_F(SaisieTest, NoKeyReachesABoxWithoutTheRight) {
    Droits_Poste.Modification_Fiches = false;
    Entrer(Boite(0));
    Taper(Boite(0), QStringLiteral("zzz"));
    // Backspace carries no text, so a filter that looked only at printable characters would let it
    // through.
    Touche(Boite(0), Qt::Key_Backspace);
    EXPECT_EQ(Boite(0)->text(), QStringLiteral("avant"));
}

TEST_F(SaisieTest, UniqueValueAskedAndNoKeepsTheFocus) {
    // Set after SetUp has loaded the form, so the setting must be consulted when the value is
    // written. The typed "autre" is the title of the second card.
    Table_Aides[Titre].Type_Aide = 1;
    ScriptedDialogs dialogues;
    dialogues.expectMessage(ScriptedDialogs::Answer::No,
                            Texte_Langue(QStringLiteral("REMPLIR"), 4));
    Remplacer(Boite(0), QStringLiteral("autre"));
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("avant"));
    EXPECT_EQ(QApplication::focusWidget(), Boite(0));
    dialogues.expectMessage(ScriptedDialogs::Answer::Yes,
                            Texte_Langue(QStringLiteral("REMPLIR"), 4));
    // After No the box still holds the unsaved "autre", so leaving it again repeats the question
    // without any retyping.
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("autre"));
}

TEST_F(SaisieTest, CardDeletedElsewhereRefreshesWithoutAMessage) {
    ScriptedDialogs dialogues;
    // A second connection to the same file plays another user, so the form's own selection does
    // not know that the card is gone.
    platform::db::Database autre = platform::db::Database::open(Chemin_Base);
    autre.execute(QStringLiteral("delete * from Photos where stock$Refunique = %1").arg(premiere));
    Remplacer(Boite(0), QStringLiteral("perdu"));
    Quitter();
    EXPECT_TRUE(dialogues.messages().empty());
    // One of the two cards is left and takes the place of the deleted one in the first pane. Its
    // title must still be "autre": the lost text must not be written to the card that moved up.
    EXPECT_EQ(Nb_Selection, 1);
    EXPECT_EQ(Boite(0)->text(), QStringLiteral("autre"));
    EXPECT_EQ(Ligne(seconde)[Titre], QStringLiteral("autre"));
}

TEST_F(SaisieTest, CardChangedElsewhereDuringTheWriteShowsTheErrorBox) {
    ScriptedDialogs dialogues;
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("ORVANTEL"), 11));
    platform::db::Database autre = platform::db::Database::open(Chemin_Base);
    // The hook runs while the field is being written, so the row changes between the form's
    // reading and its saving. It captures local variables by reference and must be cleared before
    // they go.
    Pendant_Ecriture_Champ = [&] {
        autre.execute(QStringLiteral("update Photos set Nombre = 99 where stock$Refunique = %1")
                          .arg(premiere));
    };
    Remplacer(Boite(0), QStringLiteral("perdu"));
    Quitter();
    Pendant_Ecriture_Champ = nullptr;
    // The write is given up as a whole: the title is unchanged and the other connection's 99 is
    // kept.
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("avant"));
    EXPECT_EQ(Ligne(premiere)[Nombre], QStringLiteral("99"));
    // The set is usable afterwards: the next write goes through.
    Remplacer(Boite(0), QStringLiteral("ensuite"));
    // The hook is cleared by now, so this write meets no conflict and shows that the failed one
    // left no edit open.
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("ensuite"));
}

}  // namespace

namespace {

TEST_F(SaisieTest, MemoViewerOfTheSecondPaneShowsItsCardsWholeMemo) {
    // A line break and 300 more letters make a text that the viewer must show complete, not just
    // its first line.
    const QString longue = QStringLiteral("ligne un\nligne deux ") + QString(300, QLatin1Char('m'));
    Base_Courante.execute(
        QStringLiteral("update Photos set [Note] = ? where stock$Refunique = %1").arg(seconde),
        {Value::memo(longue)});
    // The memo was changed directly in the database, so the form must reload before its viewer can
    // show it.
    Rafraichir_Vue();
    forme->Memo_Suite[1][0]->click();
    QPlainTextEdit* vue = forme->Affichage_Memo[1];
    EXPECT_TRUE(vue->isVisible());
    EXPECT_EQ(vue->toPlainText(), longue);
    EXPECT_FALSE(forme->Affichage_Memo[0]->isVisible());
    EXPECT_EQ(vue->parentWidget(), forme->FicheTypeFond[1]);
    // Opening the second card's memo must leave the selection on the first card, as writing from
    // that pane does.
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("stock$Refunique")).toInt(), premiere);
    // Leaving it hides it and writes nothing.
    Quitter();
    EXPECT_FALSE(vue->isVisible());
    EXPECT_EQ(Ligne(seconde)[Note], longue);
}

}  // namespace

namespace {

// A card of every kind of value that has a regional form, on the single
// typed card with the French language chosen.
class SaisieRegionaleTest : public FicheTypTest {
  protected:
    void SetUp() override {
        FicheTypTest::SetUp();
        Langue = 1;
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Taille"), 6, 0, -1},
                                                   {QStringLiteral("Mesure"), 7, 0, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1}});
        // No form is loaded here: the test loads one per locale, after filling the row.
        fiche = Ajouter_Fiche({{QStringLiteral("stock$cpt"), 1}});
    }
    void TearDown() override {
        Remplacer_Locale_Systeme(nullptr);
        FicheTypTest::TearDown();
    }
    platform::db::Recordset Lire() const {
        return Base_Courante.openRecordset(
            QStringLiteral("select * from Photos where stock$Refunique = %1").arg(fiche));
    }
    int fiche = 0;
};

// Under each system's settings (C.UTF-8 has none: the French program's
// serve) the boxes show the values in the regional notation, and values
// typed in that notation are stored as the same values.
TEST_F(SaisieRegionaleTest, ValuesAreShownAndTypedInTheRegionalNotation) {
    const QLocale fr(QLocale::French, QLocale::France);
    const QString g = fr.groupSeparator();
    // The last member is the amount as the box shows it once left: typed 1012.5 becomes 1,012.5
    // under US settings, with the separator added.
    struct Cas {
        QLocale systeme;
        QString jour, prix, taille, mesure;  // shown
        QString jour_tape, prix_tape, taille_tape, mesure_tape;
        QString prix_reecrit;  // the Currency box after leaving it
    };
    const Cas cas[] = {
        {fr, "14/05/1996", "1" + g + "234,5", "4,5", "2,75", "01/02/2003", "1 012,5", "0,25",
         "-3,5", "1" + g + "012,5"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "5/14/1996", "1,234.5", "4.5", "2.75",
         "2/1/2003", "1012.5", "0.25", "-3.5", "1,012.5"},
        {QLocale(QLocale::German, QLocale::Germany), "14.05.1996", "1.234,5", "4,5", "2,75",
         "01.02.2003", "1.012,5", "0,25", "-3,5", "1.012,5"},
        {QLocale::c(), "14/05/1996", "1" + g + "234,5", "4,5", "2,75", "1/2/2003", "1012,5", "0,25",
         "-3,5", "1" + g + "012,5"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.systeme.name().toStdString());
        Remplacer_Locale_Systeme(&c.systeme);
        // Restores the starting values changed by the previous turn, with a date literal that is
        // month first under each locale.
        Base_Courante.execute(QStringLiteral(
            "update Photos set Jour = #5/14/1996#, Prix = 1234.5, Taille = 4.5, Mesure = 2.75, "
            "Vu = True"));
        Charger(false);
        EXPECT_EQ(Boite(0)->text(), c.jour);
        EXPECT_EQ(Boite(1)->text(), c.prix);
        EXPECT_EQ(Boite(2)->text(), c.taille);
        EXPECT_EQ(Boite(3)->text(), c.mesure);
        EXPECT_TRUE(forme->Check[0][0]->isChecked());

        // Created after loading and with nothing queued, so it covers the typing below.
        ScriptedDialogs dialogues;  // any refusal fails the test
        const QString tapes[] = {c.jour_tape, c.prix_tape, c.taille_tape, c.mesure_tape};
        for (int k = 0; k < 4; ++k) {
            Remplacer(Boite(k), tapes[k]);
            Quitter();
        }
        forme->Check[0][0]->click();
        // Checked after the later boxes were typed in, so the rewritten amount must also survive
        // the other writes.
        EXPECT_EQ(Boite(1)->text(), c.prix_reecrit);
        const platform::db::Recordset rs = Lire();
        EXPECT_EQ(rs.field(QStringLiteral("Jour")).toDateTime(),
                  QDateTime(QDate(2003, 2, 1), QTime(0, 0)));
        EXPECT_EQ(rs.field(QStringLiteral("Prix")).toCurrency(), 10125000);
        // 0.25 is exact in binary, so the Single can be compared for equality.
        EXPECT_EQ(rs.field(QStringLiteral("Taille")), Value::single(0.25f));
        EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Mesure")).toDouble(), -3.5);
        EXPECT_FALSE(rs.field(QStringLiteral("Vu")).toBool());
        // Destroys the form before the next turn replaces the locale and rewrites the row.
        forme.reset();
    }
}

}  // namespace
