/*
 * Drives the model-based card with simulated focus and key events, then reads the stored rows back
 * to check what was really written. A test opens the form, types into a box with Remplacer and
 * leaves it with Quitter, since losing the focus is what makes a box write its field. Ligne then
 * gives the whole row as text, so a stray write to another column shows up too. The form, the
 * handlers and the tests share globals such as Base_Courante, Table_Aides and Droits_Poste, so
 * SetUp and TearDown must bracket each test. Expected message boxes are queued before the action
 * that opens them.
 */
#include <sqlite3.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cards/fiche_predef.h"
#include "cards/modele.h"
#include "cards/tests/fichetyp_fixture.h"
#include "core/regional.h"
#include "mainwindow/orvantel.h"
#include "platform/db/database.h"
#include "search/calendrier.h"
#include "search/listes_valeurs.h"
#include "testsupport/refus_ecriture.h"

namespace {

// The model-based card shown and loaded on the current card, as the view
// opens it.
std::unique_ptr<FichePredefinie> Ouvrir_Predefinie() {
    // The view globals are set before the form is built and loaded; the base SetUp left Type_Vue
    // at 1, which belongs to the typed card.
    Type_Vue = 2;
    Fiche_Mixte = false;
    auto predef = std::make_unique<FichePredefinie>();
    predef->resize(800, 600);
    predef->show();
    // Qt gives the keyboard focus only to widgets of the active window. Without this, focus
    // changes would not happen and the writes that depend on leaving a box would never start.
    QApplication::setActiveWindow(predef.get());
    predef->Form_Load();
    return predef;
}

namespace db = platform::db;
using platform::db::Value;
using testsupport::ScriptedDialogs;

// Every kind of field box, a Boolean, a unique-valued Text and a Text with a
// value list; two cards; French regional settings.
class SaisiePredefTest : public FicheTypTest {
  protected:
    // The order matters: the locale comes before anything is displayed, the catalogue before its
    // cards, and the model is read last, when the fields and the row in [20vetrask] exist.
    void SetUp() override {
        FicheTypTest::SetUp();
        Remplacer_Locale_Systeme(&fr);
        // Each entry gives a name, a type code and a size. The size 5 of Titre is what the length
        // test runs into with its sixth letter.
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 5, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1},
                                                   {QStringLiteral("Couleur"), 10, 20, -1},
                                                   {QStringLiteral("Nombre"), 4, 0, -1}});
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {Value(QStringLiteral("Photos"))});
        // Currency values are counted in ten-thousandths, so 20000 stands for 2. The second card
        // gets only a title and a counter, which leaves its Couleur Null for the card-move test.
        premiere = Ajouter_Fiche({{QStringLiteral("Titre"), "un"},
                                  {QStringLiteral("Prix"), Value::currency(20000)},
                                  {QStringLiteral("Jour"), QDate(1999, 3, 12)},
                                  {QStringLiteral("Note"), Value::memo(QStringLiteral("Bleu"))},
                                  {QStringLiteral("stock$cpt"), 1}});
        seconde =
            Ajouter_Fiche({{QStringLiteral("Titre"), "deux"}, {QStringLiteral("stock$cpt"), 2}});
        Creer_Liste(QStringLiteral("couleurs"));
        for (const char* c : {"Rouge", "Vert", "Jaune"}) {
            Base_Courante.execute(
                QStringLiteral("insert into [liste$couleurs] ([Valeur]) values (?)"),
                {Value(QString::fromLatin1(c))});
        }
        Lire_Modele(0, 1, 0, Modele_Predefini);
    }
    void TearDown() override {
        // The form goes first, while the database and the globals it works on are still in place;
        // the base TearDown resets those afterwards.
        predef.reset();
        Remplacer_Locale_Systeme(nullptr);
        // The calendar test sets this global, so it is emptied to keep its date out of the next
        // test.
        Date_Choisie.clear();
        FicheTypTest::TearDown();
    }

    void Ouvrir() { predef = Ouvrir_Predefinie(); }
    QPlainTextEdit* Boite(int x) { return predef->text1[x]; }
    // Hides the base version, which takes a QLineEdit. The old text is removed with a real Delete
    // key, so the form's key handling sees the emptying as well as the typing; an empty texte
    // therefore leaves an emptied box.
    void Remplacer(QPlainTextEdit* boite, const QString& texte) {
        Entrer(boite);
        boite->selectAll();
        Touche(boite, Qt::Key_Delete);
        Taper(boite, texte);
    }
    // Moving the focus to zonetampon makes the box lose it, which starts the check and the write.
    // The base version goes through forme, which is null in these tests.
    void Quitter() {
        predef->zonetampon->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Positions in the card table; the boxes are numbered without Vu.
    enum { Titre, Vu, Prix, Jour, Note, Couleur, Nombre, Marque = 9 };
    // Indexes into text1, to be kept apart from the column positions above: Couleur is column 5 of
    // the row but box 4, because the Boolean has its control in Champ_Logique.
    enum { bTitre, bPrix, bJour, bNote, bCouleur, bNombre };

    const QLocale fr{QLocale::French, QLocale::France};
    std::unique_ptr<FichePredefinie> predef;
    int premiere = 0;
    int seconde = 0;
};

TEST_F(SaisiePredefTest, EachHandlerWritesExactlyOneFieldOfTheShownCard) {
    Ouvrir();
    EXPECT_EQ(Boite(bJour)->toPlainText(), QStringLiteral("12/03/1999"));
    // Kept to the end of the test, to prove that none of the writes to the first card touched the
    // second.
    const QStringList autre = Ligne(seconde);
    // Dates are typed day first and read back month first: 05/03/2026 is 5 March, stored as
    // 3/5/2026. The last case empties the date box and expects Null rather than an empty text.
    const struct {
        int boite;
        int champ;
        const char* tape;
        const char* stocke;
    } cas[] = {
        {bTitre, Titre, "neuf", "neuf"},         {bPrix, Prix, "1234,5", "1234.5"},
        {bJour, Jour, "05/03/2026", "3/5/2026"}, {bNote, Note, "longue note", "longue note"},
        {bNombre, Nombre, "42", "42"},           {bJour, Jour, "", "<null>"},
    };
    for (const auto& c : cas) {
        // The expected row is read afresh on each turn because the cases build on each other. One
        // column is replaced and the whole row compared, so a write to a second column would fail.
        QStringList attendu = Ligne(premiere);
        attendu[c.champ] = QString::fromUtf8(c.stocke);
        Remplacer(Boite(c.boite), QString::fromUtf8(c.tape));
        Quitter();
        EXPECT_EQ(Ligne(premiere), attendu) << c.tape;
    }
    // After the write the box no longer shows the typed 1234,5 but the amount as Format_Nombre
    // gives it.
    EXPECT_EQ(Boite(bPrix)->toPlainText(), Format_Nombre(Value(1234.5)));
    // Visiting a box without typing writes nothing.
    QStringList attendu = Ligne(premiere);
    Entrer(Boite(bPrix));
    Quitter();
    EXPECT_EQ(Ligne(premiere), attendu);
    // A Boolean box and the mark, at once.
    predef->Champ_Logique[0]->click();
    // The expected row is carried on from here: the mark is added to it below while Vu stays True.
    // These clicks are checked without Quitter, since they write at once.
    attendu[Vu] = QStringLiteral("True");
    EXPECT_EQ(Ligne(premiere), attendu);
    const int marquees = Nb_Marquees;
    predef->Marque->click();
    attendu[Marque] = QStringLiteral("True");
    EXPECT_EQ(Ligne(premiere), attendu);
    EXPECT_EQ(Nb_Marquees, marquees + 1);
    EXPECT_EQ(Ligne(seconde), autre);
}

TEST_F(SaisiePredefTest, RefusedValuesAreWarnedRestoredAndKeepTheFocus) {
    Ouvrir();
    const QStringList avant = Ligne(premiere);
    {
        // The inner block ends this script before the second one below is created. Each message is
        // queued before the typing that provokes it, because the box opens while Quitter is still
        // running.
        ScriptedDialogs dialogues;
        dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                Texte_Langue(QStringLiteral("ACQUISI"), 7));
        // February has no 31st, so the text looks like a date but names none. The stored
        // 12/03/1999 must come back and the focus must return to the box.
        Remplacer(Boite(bJour), QStringLiteral("31/02/1999"));
        Quitter();
        EXPECT_EQ(Boite(bJour)->toPlainText(), QStringLiteral("12/03/1999"));
        EXPECT_EQ(QApplication::focusWidget(), Boite(bJour));
        dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                                Texte_Langue(QStringLiteral("ACQUISI"), 8));
        // The focus is still in the date box, which holds its valid stored date again, so moving
        // on to the price raises no further message.
        Remplacer(Boite(bPrix), QStringLiteral("abc"));
        Quitter();
        EXPECT_EQ(QApplication::focusWidget(), Boite(bPrix));
        EXPECT_GE(dialogues.beeps(), 2);
    }
    EXPECT_EQ(Ligne(premiere), avant);
    // A Long field refuses letters through the common error box.
    ScriptedDialogs dialogues;
    // Only the answer is given here, not the text: the test asks that a box appears and that the
    // row stays as it was.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok);
    Remplacer(Boite(bNombre), QStringLiteral("abc"));
    Quitter();
    EXPECT_EQ(Ligne(premiere), avant);
}

TEST_F(SaisiePredefTest, AKeyRefusedForLengthKeepsWhatWasTypedBefore) {
    Ouvrir();
    ScriptedDialogs dialogues;
    // Titre holds five characters, so only the f of abcdef is refused and a single message is
    // expected. The box keeps abcde, and leaving it stores that text.
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue_Param(QStringLiteral("ACQUISI"), 6, QStringLiteral(" 5")));
    Remplacer(Boite(bTitre), QStringLiteral("abcdef"));
    EXPECT_EQ(Boite(bTitre)->toPlainText(), QStringLiteral("abcde"));
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("abcde"));
    // Escape brings the stored value back without a warning.
    Entrer(Boite(bTitre));
    // Nothing was typed since the box was entered, so Escape must leave abcde as it stands and
    // open no box, none being queued.
    Touche(Boite(bTitre), Qt::Key_Escape);
    EXPECT_EQ(Boite(bTitre)->toPlainText(), QStringLiteral("abcde"));
}

TEST_F(SaisiePredefTest, DuplicateAnsweredNoThenYesIsWritten) {
    // Indexed by column position and set before the form opens. Help type 1 asks for confirmation
    // when another card already holds the value, here the second card's "deux".
    Table_Aides[Titre] = {1, {}};
    Ouvrir();
    ScriptedDialogs dialogues;
    dialogues.expectMessage(ScriptedDialogs::Answer::No,
                            Texte_Langue(QStringLiteral("REMPLIR"), 4));
    Remplacer(Boite(bTitre), QStringLiteral("deux"));
    Quitter();
    EXPECT_EQ(QApplication::focusWidget(), Boite(bTitre));
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("un"));
    dialogues.expectMessage(ScriptedDialogs::Answer::Yes,
                            Texte_Langue(QStringLiteral("REMPLIR"), 4));
    // Nothing is retyped: after No the box still holds "deux" unsaved, so leaving it asks the same
    // question again, and Yes lets the duplicate be written.
    Quitter();
    EXPECT_EQ(Ligne(premiere)[Titre], QStringLiteral("deux"));
}

TEST_F(SaisiePredefTest, ValueListPicksAndTypingSurviveACardMove) {
    // Help type 4 ties a field to the value list named beside it. A Memo and a Text share one list
    // here, because picking behaves differently in each.
    Table_Aides[Couleur] = {4, QStringLiteral("couleurs")};
    Table_Aides[Note] = {4, QStringLiteral("couleurs")};
    Ouvrir();
    Orvantel principale;
    // A Memo collects several picks in a row; the list stays open.
    Entrer(Boite(bNote));
    EXPECT_TRUE(predef->Bouton->isVisible());
    predef->Bouton_Click();
    ASSERT_TRUE(predef->Listelien->isVisible());
    QApplication::processEvents();
    for (const char* v : {"Rouge", "Vert"}) {
        // The item is looked up by its exact text, so the test does not depend on the order of the
        // list.
        predef->Listelien->setCurrentItem(
            predef->Listelien->findItems(QString::fromLatin1(v), Qt::MatchExactly).value(0));
        predef->Listelien->setFocus();
        predef->Listelien_Click();
    }
    EXPECT_TRUE(predef->Listelien->isVisible());
    // Both picks are stored before Quitter is called, each added after a comma to the "Bleu" the
    // card began with.
    EXPECT_EQ(Ligne(premiere)[Note], QStringLiteral("Bleu, Rouge, Vert"));
    // Arrows move the highlight without writing; Enter picks, Escape closes.
    Entrer(Boite(bCouleur));
    predef->Bouton_Click();
    Touche(predef->Listelien, Qt::Key_Down);
    EXPECT_EQ(Ligne(premiere)[Couleur], QStringLiteral("<null>"));
    // Read before Enter, which closes the list. Taking the text from the highlighted item avoids
    // assuming where the Down key landed.
    const QString choisie = predef->Listelien->currentItem()->text();
    Touche(predef->Listelien, Qt::Key_Return);
    EXPECT_EQ(Ligne(premiere)[Couleur], choisie);
    EXPECT_FALSE(predef->Listelien->isVisible());
    // Typing into a field with a list is saved before the move.
    Remplacer(Boite(bCouleur), QStringLiteral("Mauve"));
    Etat_Catalogue = 2;
    // There is no Quitter before the move, so the move itself must save "Mauve", and on the card
    // being left. The last check makes sure it did not land on the card arrived at.
    principale.Nouvelle_fiche(3);
    EXPECT_EQ(Ligne(premiere)[Couleur], QStringLiteral("Mauve"));
    EXPECT_EQ(Boite(bTitre)->toPlainText(), QStringLiteral("deux"));
    EXPECT_FALSE(predef->Bouton->isVisible());
    EXPECT_EQ(Ligne(seconde)[Couleur], QStringLiteral("<null>"));
}

TEST_F(SaisiePredefTest, CalendarWritesItsDateAndNothingWithoutARight) {
    Ouvrir();
    Entrer(Boite(bJour));
    EXPECT_TRUE(predef->Cal->isVisible());
    ScriptedDialogs dialogues;
    // The action runs in place of the user while the calendar is open, leaving the picked date in
    // Date_Choisie for Cal_Click to store.
    dialogues.expectModal([](QWidget*) { Date_Choisie = QStringLiteral("14/07/2001"); });
    predef->Cal_Click();
    EXPECT_EQ(Ligne(premiere)[Jour], QStringLiteral("7/14/2001"));
    EXPECT_EQ(Boite(bJour)->toPlainText(), QStringLiteral("14/07/2001"));
    // This time the calendar closes with no date picked, and the stored date must stay as it was.
    dialogues.expectModal([](QWidget*) {});
    predef->Cal_Click();
    EXPECT_EQ(Ligne(premiere)[Jour], QStringLiteral("7/14/2001"));
    // Without the right: no key reaches a box, a Boolean click writes nothing.
    Droits_Poste.Modification_Fiches = false;
    const QStringList avant = Ligne(premiere);
    Remplacer(Boite(bTitre), QStringLiteral("zz"));
    EXPECT_EQ(Boite(bTitre)->toPlainText(), QStringLiteral("un"));
    predef->Champ_Logique[0]->click();
    Quitter();
    EXPECT_EQ(Ligne(premiere), avant);
}

TEST_F(SaisiePredefTest, TheCommentGoesToTheShownDocumentOnlyOnACardWithDocuments) {
    Ouvrir();
    // The comment box is shown and enabled by hand and its handler called directly, so the first
    // part can test a card without documents, where the text "rien" must go nowhere.
    predef->Textlink->setVisible(true);
    predef->Textlink->setEnabled(true);
    const QStringList avant = Ligne(premiere);
    predef->Textlink->setPlainText(QStringLiteral("rien"));
    predef->Textlink_LostFocus();
    EXPECT_EQ(Ligne(premiere), avant);
    // The three globals belong together: the count must match the list, and the current document
    // is counted from 0, so 1 means /b.jpg.
    Nb_Documents = 2;
    Documents_Fiche = {{QStringLiteral("/a.jpg"), {}, {}, {}},
                       {QStringLiteral("/b.jpg"), {}, {}, {}}};
    Document_Courant = 1;
    predef->Textlink->setPlainText(QStringLiteral("le second"));
    predef->Textlink_LostFocus();
    Liste_Documents lus;
    int n = 0;
    int courant = 0;
    // The selection is read again before the documents are taken from it, so the check bears on
    // what was stored and not on the list in memory.
    Rafraichir_Vue();
    Lire_Documents(Rs_Selection, lus, n, courant);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(lus[1].Commentaire, QStringLiteral("le second"));
    EXPECT_TRUE(lus[0].Commentaire.isEmpty());
}

// A comment the engine refuses to write is told, and the box shows the
// stored comment again.
TEST_F(SaisiePredefTest, ARefusedCommentIsToldAndTheStoredOneShown) {
    Ouvrir();
    Documents_Fiche = {{QStringLiteral("/a.jpg"), {}, {}, QStringLiteral("garde")}};
    Nb_Documents = 1;
    Document_Courant = 0;
    // The comment "garde" has to be stored before updates are refused on the next line; otherwise
    // there would be no stored comment to come back to.
    ASSERT_TRUE(Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents));
    ASSERT_TRUE(testsupport::refuseUpdates(Base_Courante.handle(), "Photos"));
    predef->Textlink->setVisible(true);
    predef->Textlink->setEnabled(true);
    const QStringList avant = Ligne(premiere);
    {
        ScriptedDialogs d;
        d.expectMessage(ScriptedDialogs::Answer::Ok, QStringLiteral("3022"));
        predef->Textlink->setPlainText(QStringLiteral("perdu"));
        predef->Textlink_LostFocus();
        // Proves that the queued message was really shown; a silent failure would leave it
        // pending.
        EXPECT_FALSE(d.pending());
    }
    EXPECT_EQ(Ligne(premiere), avant);
    // The list in memory must drop "perdu" as well, or it would disagree with the row.
    EXPECT_EQ(Documents_Fiche[0].Commentaire, QStringLiteral("garde"));
    EXPECT_EQ(predef->Textlink->toPlainText(), QStringLiteral("garde"));
}

}  // namespace

namespace {

// The model-based card, with the French language chosen, over a card of
// every kind of value that has a regional form.
class SaisiePredefRegionaleTest : public FicheTypTest {
  protected:
    void SetUp() override {
        FicheTypTest::SetUp();
        Langue = 1;
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Taille"), 6, 0, -1},
                                                   {QStringLiteral("Mesure"), 7, 0, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1}});
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {Value(QStringLiteral("Photos"))});
        // The card starts with no values of its own; the test fills it anew for each locale.
        fiche = Ajouter_Fiche({{QStringLiteral("stock$cpt"), 1}});
        Lire_Modele(0, 1, 0, Modele_Predefini);
    }
    void TearDown() override {
        predef.reset();
        Remplacer_Locale_Systeme(nullptr);
        FicheTypTest::TearDown();
    }
    std::unique_ptr<FichePredefinie> predef;
    int fiche = 0;
};

// Under each system's settings (C.UTF-8 has none: the French program's
// serve) the boxes show the values in the regional notation, and values
// typed in that notation are stored as the same values.
TEST_F(SaisiePredefRegionaleTest, ValuesAreShownAndTypedInTheRegionalNotation) {
    const QLocale fr(QLocale::French, QLocale::France);
    // Taken from the locale because French groups digits with a no-break space. The typed "1
    // 012,5" uses an ordinary space, which must be understood too.
    const QString g = fr.groupSeparator();
    struct Cas {
        QLocale systeme;
        QString montres[4];  // Jour, Prix, Taille, Mesure
        QString tapes[4];
    };
    // The typed texts differ but mean the same in each case: 1 February 2003, 1012.5, 0.25 and
    // -3.5. The US date 2/1/2003 is month first, while 1/2/2003 under the C locale is read day
    // first.
    const Cas cas[] = {
        {fr,
         {"14/05/1996", "1" + g + "234,5", "4,5", "2,75"},
         {"01/02/2003", "1 012,5", "0,25", "-3,5"}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"5/14/1996", "1,234.5", "4.5", "2.75"},
         {"2/1/2003", "1012.5", "0.25", "-3.5"}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"14.05.1996", "1.234,5", "4,5", "2,75"},
         {"01.02.2003", "1.012,5", "0,25", "-3,5"}},
        {QLocale::c(),
         {"14/05/1996", "1" + g + "234,5", "4,5", "2,75"},
         {"1/2/2003", "1012,5", "0,25", "-3,5"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.systeme.name().toStdString());
        Remplacer_Locale_Systeme(&c.systeme);
        // Puts back the starting values that the previous turn overwrote. The date literal is
        // month first whatever the locale, so it is 14 May in each case.
        Base_Courante.execute(QStringLiteral(
            "update Photos set Jour = #5/14/1996#, Prix = 1234.5, Taille = 4.5, Mesure = 2.75, "
            "Vu = True"));
        // Opened after the locale is replaced, since loading is what formats the values into the
        // boxes.
        predef = Ouvrir_Predefinie();
        for (int k = 0; k < 4; ++k) EXPECT_EQ(predef->text1[k]->toPlainText(), c.montres[k]) << k;
        EXPECT_TRUE(predef->Champ_Logique[0]->isChecked());

        ScriptedDialogs dialogues;  // any refusal fails the test
        // Vu is the last column, so boxes 0 to 3 line up with the first four columns and with the
        // arrays of the case.
        for (int k = 0; k < 4; ++k) {
            QPlainTextEdit* boite = predef->text1[k];
            Entrer(boite);
            boite->selectAll();
            Touche(boite, Qt::Key_Delete);
            Taper(boite, c.tapes[k]);
            predef->zonetampon->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
        predef->Champ_Logique[0]->click();
        const db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from Photos where stock$Refunique = %1").arg(fiche));
        EXPECT_EQ(rs.field(QStringLiteral("Jour")).toDateTime(),
                  QDateTime(QDate(2003, 2, 1), QTime(0, 0)));
        // Counted in ten-thousandths: 1012.5 times 10000 is 10125000.
        EXPECT_EQ(rs.field(QStringLiteral("Prix")).toCurrency(), 10125000);
        EXPECT_EQ(rs.field(QStringLiteral("Taille")), Value::single(0.25f));
        EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Mesure")).toDouble(), -3.5);
        EXPECT_FALSE(rs.field(QStringLiteral("Vu")).toBool());
        // The form is destroyed before the next turn changes the locale and the row under it.
        predef.reset();
    }
}

}  // namespace
