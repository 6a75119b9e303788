/*
 * Checks the value lists from the naming rules up to the two windows that manage them. A list is a
 * table whose name is liste$ followed by the list's name, with one text field Valeur, and the
 * catalogues refer to lists from their stored aid texts. The first tests call the functions
 * directly; the later ones click through ListeDesListes, which opens NomListeV to name a list and
 * NListeValeur to edit one. Message boxes and modal windows are answered by ScriptedDialogs, so
 * each answer has to be queued before the call or click that needs it. The tests share the open
 * database Base_Courante and the global Liste_Choisie.
 */
#include "search/listes_valeurs.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

#include "core/langue.h"
#include "search/listedeslistes.h"
#include "search/nlistevaleur.h"
#include "search/nomlistev.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;
using platform::forms::Icon;

// Builds an expected box text from the same language texts the program uses, so the tests hold no
// wording of their own. In the cases below, 1 is a name too long, 2 an empty name or a refused
// character, 3 a name already taken, 6 a list in use and 7 the question before a deletion.
QString remplir(int n, const QString& nom = {}) {
    return Texte_Langue_Param(QStringLiteral("REMPLIR"), n, nom);
}

class ListesValeursTest : public CartesTest {
  protected:
    // Liste_Choisie is global and outlives the test. The manager test leaves " Villes " in it and
    // itself expects it empty at first, so it must be cleared between tests.
    void TearDown() override {
        Liste_Choisie.clear();
        CartesTest::TearDown();
    }

    // Writes entries straight into the table, without the editor and its cut at 50 characters. The
    // values are bound, so an apostrophe or a null needs no care, but a table name cannot be bound
    // and is quoted instead. The list must have been created before.
    static void Entrees(const QString& liste, const std::vector<db::Value>& valeurs) {
        for (const db::Value& v : valeurs) {
            Base_Courante.execute(QStringLiteral("insert into ") +
                                      db::quoteIdentifier(QStringLiteral("liste$") + liste) +
                                      QStringLiteral(" ([Valeur]) values (?)"),
                                  {v});
        }
    }

    // The query asks for no order, so the values are sorted here and callers must write their
    // expected lists sorted. Duplicates stay in and would show in a comparison.
    static QStringList Valeurs(const QString& liste) {
        QStringList v = Colonne(QStringLiteral("select * from ") +
                                    db::quoteIdentifier(QStringLiteral("liste$") + liste),
                                QStringLiteral("Valeur"));
        v.sort();
        return v;
    }

    // A catalogue's registry row with its stored aid text.
    static void Catalogue_Aides(const QString& nom, const QString& aides) {
        // This row alone makes a list count as used: the tests create no table for Voyages,
        // Timbres or Paysages.
        Base_Courante.execute(
            QStringLiteral("insert into [20vetrask] ([NomCatalogue], [AideRemplissage]) "
                           "values (?, ?)"),
            {nom, db::Value::memo(aides)});
    }
};

// The rules in their order: the first that fails gives its box and empties
// the name.
TEST_F(ListesValeursTest, NameRulesInTheirOrder) {
    // One existing list is enough for rule 3, which ignores case: both "pays" and "PAYS" are
    // refused because of "Pays".
    QListWidget existantes;
    existantes.addItem(QStringLiteral("Pays"));
    // The two sides of the length limit: 80 characters pass and 81 are refused.
    const QString a80(80, QLatin1Char('a'));
    const QString a81(81, QLatin1Char('a'));
    // Refusal 2 has two forms: an empty name gives the box without a beep, a refused character
    // gives it with one. Accents are accepted one by one, not as a class: "Région" passes, while
    // the capital É of "RÉGION" and the ë of "Zoë ÿ" do not.
    const struct {
        QString nom;
        int refus;  // 0: accepted
        bool bip;
    } cas[] = {
        {QString(), 2, false},
        {QStringLiteral("Côtes d'Armor"), 2, true},
        {QStringLiteral("Région"), 0, false},
        {QStringLiteral("RÉGION"), 2, true},
        {a80, 0, false},
        {a81, 1, false},
        {QStringLiteral("pays"), 3, false},
        {QStringLiteral("PAYS"), 3, false},
        {QStringLiteral(" Villes "), 0, false},
        {QStringLiteral("Villes;Bourgs"), 2, true},
        {QStringLiteral("mer à boire_$%&@`"), 0, false},
        {QStringLiteral("cæsium"), 2, true},
        {QStringLiteral("東京"), 2, true},
        {QStringLiteral("Zoë ÿ"), 2, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        ScriptedDialogs dialogues;
        // Text 2 is built without the name, the others with it: the 81 letters are expected inside
        // text 1, "pays" inside text 3.
        const QString texte = c.refus == 0   ? QString()
                              : c.refus == 2 ? remplir(2)
                                             : remplir(c.refus, c.nom);
        if (c.refus != 0) dialogues.expectMessage(Answer::Ok, texte);
        // The function empties its argument on a refusal, so it gets a copy and the case keeps the
        // name to compare with.
        QString nom = c.nom;
        EXPECT_EQ(Verifier_Nom_Liste(nom, &existantes), c.refus == 0);
        // An accepted name comes back exactly as typed: " Villes " keeps its blanks.
        EXPECT_EQ(nom, c.refus == 0 ? c.nom : QString());
        EXPECT_EQ(dialogues.beeps(), c.bip ? 1 : 0);
        // If the box never came there is no first message, and front() on an empty container is
        // undefined. The missing box has to be reported by the queue instead.
        if (c.refus != 0 && !dialogues.messages().empty()) {
            EXPECT_EQ(dialogues.messages().front().text, texte);
            EXPECT_EQ(dialogues.messages().front().icon, Icon::Exclamation);
        }
    }
}

TEST_F(ListesValeursTest, ListsAreCreatedListedLoadedAndSelected) {
    ScriptedDialogs dialogues;
    // Creating a list needs no question, so no answer is queued for these two.
    Creer_Liste(QStringLiteral("Pays"));
    Creer_Liste(QStringLiteral("Villes du monde"));
    // Made outside the program, with a capital: not a list.
    Base_Courante.execute(QStringLiteral("create table [Liste$Autre] ([Valeur] text(50))"));
    // A list of that name exists already: the common error box, nothing made.
    dialogues.expectMessage(Answer::Ok);
    Creer_Liste(QStringLiteral("Pays"));

    // A list has this one field, and its size of 50 is the length at which the editor cuts a
    // longer entry.
    const db::TableDef table = Base_Courante.tableDef(QStringLiteral("liste$Pays"));
    ASSERT_EQ(table.fields.size(), 1u);
    EXPECT_EQ(table.fields[0].name, QStringLiteral("Valeur"));
    EXPECT_EQ(table.fields[0].type, db::FieldType::Text);
    EXPECT_EQ(table.fields[0].size, 50);

    QListWidget liste;
    // This old item must be gone afterwards: filling the control replaces what it held.
    liste.addItem(QStringLiteral("ancienne"));
    Lister_Listes(&liste);
    QStringList noms;
    for (int i = 0; i < liste.count(); ++i) noms << liste.item(i)->text();
    noms.sort();
    EXPECT_EQ(noms, QStringList({QStringLiteral("Pays"), QStringLiteral("Villes du monde")}));
    // A lookup ignores blanks around the name but not its case, unlike the naming rules, where
    // "pays" counts as taken once "Pays" exists.
    EXPECT_TRUE(Liste_Existe(QStringLiteral("  Pays ")));
    EXPECT_FALSE(Liste_Existe(QStringLiteral("pays")));
    EXPECT_FALSE(Liste_Existe(QStringLiteral("Autre")));

    const QString longue = QStringLiteral("Une entrée de trente caractère");
    ASSERT_EQ(longue.size(), 30);
    // The third entry is a null, which must load as an empty item and neither be skipped nor fail.
    Entrees(QStringLiteral("Pays"), {QStringLiteral("France"), longue, db::Value()});
    // A length of 0 means no cut, so the 30 characters come back whole.
    Charger_Liste(&liste, QStringLiteral("Pays"), 0);
    QStringList entrees;
    for (int i = 0; i < liste.count(); ++i) entrees << liste.item(i)->text();
    entrees.sort();
    EXPECT_EQ(entrees, QStringList({QString(), QStringLiteral("France"), longue}));
    // With a length of 10 the long entry becomes "Une entrée", which is exactly 10 characters, and
    // "France" with its 6 stays as it is.
    Charger_Liste(&liste, QStringLiteral("Pays"), 10);
    entrees.clear();
    for (int i = 0; i < liste.count(); ++i) entrees << liste.item(i)->text();
    EXPECT_TRUE(entrees.contains(longue.left(10)));
    EXPECT_TRUE(entrees.contains(QStringLiteral("France")));
    // An empty list still clears the control, which held three entries until here.
    Charger_Liste(&liste, QStringLiteral("Villes du monde"), 0);
    EXPECT_EQ(liste.count(), 0);
    // A list whose table does not exist raises an error for the caller to handle, with no box.
    EXPECT_THROW(Charger_Liste(&liste, QStringLiteral("Absente"), 0), platform::Error);

    // By text: an empty control gives -1; no match keeps the preset.
    const struct {
        QStringList entrees;
        const char* texte;
        int preset;
        int attendu;
    } choix[] = {{{}, "Nord", 5, -1},
                 {{"Nord", "Sud"}, "nord", 1, 1},
                 {{"Nord", "Sud"}, "Sud", -1, 1},
                 {{"Nord", "Sud", "Sud"}, "Sud", 0, 1},
                 {{"Nord", "Sud"}, "Sud ", -1, -1}};
    // The case counts: "nord" does not match "Nord", so the preset 1 stays and row 1 becomes
    // current. Of two equal entries the first wins, which gives 1 for the doubled "Sud". A
    // trailing blank is not ignored, so "Sud " finds nothing and -1 stays.
    for (const auto& c : choix) {
        QListWidget l;
        l.addItems(c.entrees);
        // The index goes in as the preset and comes out as the choice; the control's current row
        // must agree with it.
        int indice = c.preset;
        Selectionner_Valeur_Liste(&l, QString::fromUtf8(c.texte), indice);
        EXPECT_EQ(indice, c.attendu) << c.texte;
        EXPECT_EQ(l.currentRow(), c.attendu) << c.texte;
    }
}

// A list is in use only where an aid of kind 4 or 5 names it.
TEST(ListeMentionnee, OnlyAValueListAidNamesAList) {
    // The aid text is read in groups of three: " 0;4;Couleurs;3;1;;12;5;4;" holds 0, 4, Couleurs,
    // then 3, 1, nothing, then 12, 5, 4. Only the third part of a group of kind 4 or 5 is a list
    // name, so "4" is named by the last group and not by the 4 in the first. Whole names are
    // compared, with their case: neither "Paysages" nor "pays" stands for "Pays".
    const struct {
        const char* aides;
        const char* nom;
        bool mentionnee;
    } cas[] = {
        {" 0;4;Paysages;", "Pays", false},
        {" 0;4;Pays;", "Pays", true},
        {" 7;5;Pays;", " Pays ", true},
        {" 0;3;Pays;", "Pays", false},
        {" 0;4;pays;", "Pays", false},
        {" 0;4;Couleurs;3;1;;", "4", false},
        {" 0;4;Couleurs;3;1;;12;5;4;", "4", true},
        {" ", "Pays", false},
        // Not readable entry by entry: taken as naming whatever it holds.
        {"Pays;", "Pays", true},
        {" x;4;Autre;Pays", "Pays", true},
        {" x;4;Autre;", "Pays", false},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Liste_Mentionnee(QString::fromUtf8(c.aides), QString::fromUtf8(c.nom)),
                  c.mentionnee)
            << c.aides << " / " << c.nom;
    }
}

TEST_F(ListesValeursTest, AListInUseIsKeptAndAFreeOneGoesOnceConfirmed) {
    ScriptedDialogs dialogues;
    Creer_Liste(QStringLiteral("Pays"));
    Creer_Liste(QStringLiteral("4"));
    Catalogue_Aides(QStringLiteral("Voyages"), QStringLiteral(" 0;4;Pays;3;1;;"));
    Catalogue_Aides(QStringLiteral("Timbres"), QStringLiteral(" 2;5;Pays;"));
    Catalogue_Aides(QStringLiteral("Paysages"), QStringLiteral(" 0;4;Paysages;"));

    // One box for each catalogue that uses the list, and no question after them. Paysages gets no
    // box, since its aid names a longer word.
    dialogues.expectMessage(Answer::Ok, remplir(6, QStringLiteral("Voyages")));
    dialogues.expectMessage(Answer::Ok, remplir(6, QStringLiteral("Timbres")));
    EXPECT_FALSE(Supprimer_Liste(QStringLiteral("Pays")));
    EXPECT_TRUE(Liste_Existe(QStringLiteral("Pays")));

    // "4" only stands among the digits of the stored texts.
    dialogues.expectMessage(Answer::No, remplir(7, QStringLiteral("4")));
    // Answering No returns false, as a list in use does: false means that the list is still there.
    EXPECT_FALSE(Supprimer_Liste(QStringLiteral("4")));
    EXPECT_TRUE(Liste_Existe(QStringLiteral("4")));
    // The second button is the default, so pressing Enter alone does not delete the list.
    EXPECT_EQ(dialogues.messages().back().defaultButton, 2);
    dialogues.expectMessage(Answer::Yes, remplir(7, QStringLiteral("4")));
    EXPECT_TRUE(Supprimer_Liste(QStringLiteral("4")));
    EXPECT_FALSE(Liste_Existe(QStringLiteral("4")));
}

// Another connection reading the list's table keeps it: the deletion is
// refused by the database, said so, and reported as not done.
TEST_F(ListesValeursTest, ARefusedDeletionKeepsTheList) {
    ScriptedDialogs dialogues;
    Creer_Liste(QStringLiteral("Pays"));
    Entrees(QStringLiteral("Pays"), {QStringLiteral("France")});
    // The busy timeout is taken when a connection is opened, hence the close and reopen. The short
    // one lets the blocked deletion give up quickly; the longer one is set again at once for
    // connections opened later.
    Base_Courante.close();
    db::Database::setBusyTimeout(50);
    Base_Courante = db::Database::open(Chemin_Base);
    db::Database::setBusyTimeout(3000);

    sqlite3* autre = nullptr;
    ASSERT_EQ(sqlite3_open(Chemin_Base.toUtf8().constData(), &autre), SQLITE_OK);
    sqlite3_stmt* lecture = nullptr;
    // A plain BEGIN takes no lock in SQLite. The read lock comes with the first row read, and it
    // lasts because the statement is left unfinished while the deletion is tried.
    sqlite3_exec(autre, "BEGIN", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_prepare_v2(autre, "SELECT * FROM \"liste$Pays\"", -1, &lecture, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(lecture), SQLITE_ROW);

    // The question comes first and is answered Yes; only then does the database refuse, which
    // gives the second box.
    dialogues.expectMessage(Answer::Yes, remplir(7, QStringLiteral("Pays")));
    dialogues.expectMessage(Answer::Ok);
    EXPECT_FALSE(Supprimer_Liste(QStringLiteral("Pays")));
    // The statement must be finalized before the connection closes, because sqlite3_close refuses
    // while one is open.
    sqlite3_finalize(lecture);
    sqlite3_exec(autre, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(autre);
    EXPECT_TRUE(Liste_Existe(QStringLiteral("Pays")));
    EXPECT_EQ(Valeurs(QStringLiteral("Pays")), QStringList({QStringLiteral("France")}));
}

// Adds what the window tests need: an answer to the name prompt and the texts shown in a list
// control.
class FenetresListesTest : public ListesValeursTest {
  protected:
    // Queues what to do in the next name prompt, so it must be called before the click on
    // Bouton_Ajouter. Without a name it types one and cancels, to show that a typed text is
    // dropped. The name is captured by value, because the handler runs after this method has
    // returned.
    static void Nommer(ScriptedDialogs& dialogues, std::optional<QString> nom) {
        dialogues.expectModal([nom](QWidget* w) {
            auto* invite = dynamic_cast<NomListeV*>(w);
            ASSERT_NE(invite, nullptr);
            EXPECT_EQ(invite->windowTitle(), Texte_Langue(QStringLiteral("LISTEVAL"), 1));
            if (!nom) {
                invite->NomListe->setText(QStringLiteral("oubliée"));
                invite->Bouton_annuler->click();
                return;
            }
            invite->NomListe->setText(*nom);
            invite->Bouton_ok->click();
        });
    }

    // This overload hides the inherited Entrees that inserts values, so a test of this class has
    // to write ListesValeursTest::Entrees to reach that one.
    static QStringList Entrees(const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i) t << l->item(i)->text();
        return t;
    }
};

TEST_F(FenetresListesTest, TheManagerAddsRefusesAndDeletesLists) {
    ScriptedDialogs dialogues;
    Creer_Liste(QStringLiteral("Pays"));
    Creer_Liste(QStringLiteral("Libre"));
    ListeDesListes gestion;
    EXPECT_EQ(gestion.windowTitle(),
              QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("REMPLIR"), 8));
    // Shown in alphabetical order, although Pays was created first.
    EXPECT_EQ(Entrees(gestion.LL), QStringList({QStringLiteral("Libre"), QStringLiteral("Pays")}));

    // Refused by the rules, cancelled, then accepted with its blanks.
    Nommer(dialogues, QStringLiteral("pays"));
    dialogues.expectMessage(Answer::Ok, remplir(3, QStringLiteral("pays")));
    // A refused name ends the click with its box; the prompt does not open a second time.
    gestion.Bouton_Ajouter->click();
    Nommer(dialogues, QString(82, QLatin1Char('x')));
    dialogues.expectMessage(Answer::Ok, remplir(1, QString(82, QLatin1Char('x'))));
    gestion.Bouton_Ajouter->click();
    Nommer(dialogues, std::nullopt);
    gestion.Bouton_Ajouter->click();
    // After two refusals and a cancel nothing may have been chosen or added.
    EXPECT_TRUE(Liste_Choisie.isEmpty());
    EXPECT_EQ(gestion.LL->count(), 2);
    Nommer(dialogues, QStringLiteral(" Villes "));
    gestion.Bouton_Ajouter->click();
    EXPECT_EQ(Liste_Choisie, QStringLiteral(" Villes "));
    EXPECT_TRUE(Entrees(gestion.LL).contains(QStringLiteral(" Villes ")));
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("liste$ Villes ")));

    // Nothing selected: nothing happens (no dialog is queued).
    gestion.LL->clearSelection();
    // Clearing the selection leaves the current item in place, so the current row is reset as
    // well. Otherwise the buttons could still find a list to work on.
    gestion.LL->setCurrentRow(-1);
    gestion.Bouton_Modifier->click();
    gestion.Bouton_Supprimer->click();

    // value(0) gives a null pointer when no item has that text, where indexing an empty result
    // would be an error.
    auto choisir = [&gestion](const char* nom) {
        gestion.LL->setCurrentItem(
            gestion.LL->findItems(QLatin1String(nom), Qt::MatchExactly).value(0));
    };
    choisir("Libre");
    dialogues.expectMessage(Answer::No, remplir(7, QStringLiteral("Libre")));
    gestion.Bouton_Supprimer->click();
    EXPECT_TRUE(Entrees(gestion.LL).contains(QStringLiteral("Libre")));
    dialogues.expectMessage(Answer::Yes, remplir(7, QStringLiteral("Libre")));
    gestion.Bouton_Supprimer->click();
    EXPECT_FALSE(Entrees(gestion.LL).contains(QStringLiteral("Libre")));
    EXPECT_FALSE(Liste_Existe(QStringLiteral("Libre")));

    // In use by two catalogues: two boxes, the list stays.
    Catalogue_Aides(QStringLiteral("Voyages"), QStringLiteral(" 0;4;Pays;"));
    Catalogue_Aides(QStringLiteral("Timbres"), QStringLiteral(" 1;5;Pays;"));
    choisir("Pays");
    dialogues.expectMessage(Answer::Ok, remplir(6, QStringLiteral("Voyages")));
    dialogues.expectMessage(Answer::Ok, remplir(6, QStringLiteral("Timbres")));
    gestion.Bouton_Supprimer->click();
    EXPECT_TRUE(Entrees(gestion.LL).contains(QStringLiteral("Pays")));
}

TEST_F(FenetresListesTest, TheEditorAddsChangesCutsAndDeletesEntries) {
    ScriptedDialogs dialogues;
    Creer_Liste(QStringLiteral("Pays"));
    // Inserted in reverse order, so that the sorting on opening can be seen.
    ListesValeursTest::Entrees(QStringLiteral("Pays"),
                               {QStringLiteral("Suisse"), QStringLiteral("Belgique")});
    Creer_Liste(QStringLiteral("Vide"));
    ListeDesListes gestion;
    const QString soixante = QString(60, QLatin1Char('m'));

    gestion.LL->setCurrentItem(gestion.LL->findItems(QStringLiteral("Pays"), Qt::MatchExactly)[0]);
    // The editor is modal and the click below returns only once it has closed, so all the editing
    // is done in this handler. It may capture by reference because the locals outlive that click.
    dialogues.expectModal([&](QWidget* w) {
        auto* e = dynamic_cast<NListeValeur*>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), Texte_Langue(QStringLiteral("LISTEVAL"), 3) + " Pays");
        QTableWidget* g = e->DBGrid1;
        // Sorted when it opens, then the line for a new entry.
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Belgique"));
        EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("Suisse"));
        EXPECT_EQ(g->verticalHeaderItem(2)->text(), QStringLiteral("*"));
        // A new entry of 60 characters: the box, then its first 50 stored.
        g->item(2, 0)->setText(soixante);
        EXPECT_EQ(g->item(2, 0)->text(), soixante.left(50));
        // Writing in the last line turns it into an entry and adds a new line below: 3 rows become
        // 4, and Andorre in row 3 makes 5. The deletion brings them back to 4.
        ASSERT_EQ(g->rowCount(), 4);
        g->item(3, 0)->setText(QStringLiteral("Andorre"));
        // A change in place, then Suisse deleted.
        g->item(0, 0)->setText(QStringLiteral("Belgique (BE)"));
        // Row 1 is still Suisse: new and changed entries stay where they were typed, without a new
        // sort.
        g->selectRow(1);
        QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the row count can be checked straight
        // away.
        QCoreApplication::sendEvent(g, &suppr);
        EXPECT_EQ(g->rowCount(), 4);
        e->Bouton_ok->click();
    });
    // This box appears while the editor is open, so its answer is queued before the click that
    // opens the editor.
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("LISTEVAL"), 4));
    gestion.Bouton_Modifier->click();
    EXPECT_EQ(dialogues.messages().back().icon, Icon::Critical);
    EXPECT_EQ(Valeurs(QStringLiteral("Pays")),
              QStringList(
                  {QStringLiteral("Andorre"), QStringLiteral("Belgique (BE)"), soixante.left(50)}));

    // An empty list: only the line for a new entry; a double click opens it.
    dialogues.expectModal([](QWidget* w) {
        auto* e = dynamic_cast<NListeValeur*>(w);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->DBGrid1->rowCount(), 1);
        EXPECT_EQ(e->DBGrid1->verticalHeaderItem(0)->text(), QStringLiteral("*"));
        EXPECT_TRUE(e->DBGrid1->item(0, 0)->text().isEmpty());
    });
    QListWidgetItem* vide = gestion.LL->findItems(QStringLiteral("Vide"), Qt::MatchExactly)[0];
    gestion.LL->setCurrentItem(vide);
    // Emitting the signal stands for the mouse, and must open the same editor as Bouton_Modifier.
    emit gestion.LL->itemDoubleClicked(vide);
    // The line for a new entry, left untouched, must not be stored as an empty one.
    EXPECT_TRUE(Valeurs(QStringLiteral("Vide")).isEmpty());
}

}  // namespace
