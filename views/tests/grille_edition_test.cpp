/*
 * Drives the grid view through its own widgets and checks the outcome in the database and on disk:
 * picks from linked lists and word lists, dates from the calendar, confirmed row deletions and
 * values typed in regional notation. A fixture creates the catalogue; setting Type_Vue to 3 and
 * calling Charger_Vue(1) then loads the grid, and Charger_Vue(2) closes it. Rights, locale,
 * filling aids and counts are globals shared with the program, so the fixtures set them before the
 * grid opens and reset most of them after it closes. Answers to dialogs have to be queued in
 * ScriptedDialogs before the action that opens the dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "baskets/paniers.h"
#include "cards/modele.h"
#include "core/demarrage.h"
#include "core/regional.h"
#include "core/settings.h"
#include "core/tests/cartes_fixture.h"
#include "documents/validation_suppression.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "rights/droits_poste.h"
#include "search/aides_remplissage.h"
#include "search/calendrier.h"
#include "search/listes_valeurs.h"
#include "search/remplacer.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "views/liste.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using V = db::Value;

// The grid over a catalogue "Photos" (Titre Text, Jour Date, Note Memo),
// typing allowed, every right granted.
class GrilleEditionTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Droits_Poste = Droits_Par_Defaut();
        Modification_Autorisee = true;
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1}});
        // A list model without a stored body gives the columns their default order and widths, so
        // nothing left in this global by another test shapes the grid.
        Modele_Liste = Entete_Modele{};
        Modele_Liste.Colonne = Colonne_Liste;
    }
    // The grid is closed first, while the rights, the aids and the catalogue it works with are
    // still in place; the base fixture comes last.
    void TearDown() override {
        Charger_Vue(2);
        Remplacer_Locale_Systeme(nullptr);
        Remplacer_Ouvert = false;
        Table_Aides = {};
        Droits_Poste = Droits_Poste_Type{};
        CartesTest::TearDown();
    }

    // Adds a card whose note is Null unless one is given; the Memo test needs that empty cell for
    // its first pick. The counts are kept by hand here, and Etat_Catalogue 2 is the state of a
    // catalogue with cards, where 1 is that of an empty one.
    int Fiche(const char* titre, const char* note = nullptr) {
        ++Nb_Fiches;
        ++Total_Fiches;
        Etat_Catalogue = 2;
        return Ajouter_Fiche({{QStringLiteral("Titre"), titre},
                              {QStringLiteral("Note"), note ? V(QString::fromUtf8(note)) : V()}});
    }

    // Null when the loaded view is not the grid, so callers assert on it before use. The events
    // are processed so that the layout is settled before a test asks for rectangles or rows; a
    // smaller height leaves a list no room below the last rows.
    VGrille* Ouvrir(int hauteur = 500) {
        Type_Vue = 3;
        Charger_Vue(1);
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        if (g) {
            g->resize(900, hauteur);
            g->show();
            QApplication::processEvents();
        }
        return g;
    }

    // Index of a field in the grid's model, or -1 when it has none of that name. It hides the base
    // fixture's Colonne, which is why Valeurs calls that one by its qualified name.
    static int Colonne(VGrille* g, const char* nom) {
        for (int c = 0; c < g->Data1->columnCount(); ++c)
            if (g->Data1->Nom_Colonne(c) == QLatin1String(nom)) return c;
        return -1;
    }
    // Reads the stored values from the database rather than from the grid's model, in the order of
    // the card references, so a value that is shown but not written makes the test fail.
    static QStringList Valeurs(const char* champ) {
        return CartesTest::Colonne(QStringLiteral("select * from Photos order by stock$Refunique"),
                                   QString::fromLatin1(champ));
    }
    // A value list of these entries, linked to a column by a filling aid.
    static void Lier_Liste(VGrille* g, int colonne, int genre, const char* liste,
                           const QStringList& entrees) {
        Creer_Liste(QString::fromLatin1(liste));
        for (const QString& e : entrees)
            Base_Courante.execute(QStringLiteral("insert into [liste$%1] (Valeur) values (?)")
                                      .arg(QString::fromLatin1(liste)),
                                  {V(e)});
        // The aids are indexed by grid column. Kind 4 offers the list and leaves typing free, kind
        // 5 makes the list exclusive and refuses typing.
        Table_Aides[colonne].Type_Aide = genre;
        Table_Aides[colonne].Texte_Aide = QString::fromLatin1(liste);
        // The grid is already open, so it has to apply its column rules again before the new aid
        // gives the column its button.
        g->ReinitGrille();
    }
    // Sends the press straight to the widget, whatever has the keyboard focus, and returns once it
    // has been handled.
    static void Touche(QWidget* w, int touche, const QString& texte = {}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(w, &e);
    }
    static QString Choisie(VGrille* g) {
        return g->Listelien->currentItem() ? g->Listelien->currentItem()->text() : QString();
    }
};

TEST_F(GrilleEditionTest, LinkedListsOpenOnTheCellsValueAndPickByClickOrEnter) {
    Fiche("x");
    Fiche("vert");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const int titre = Colonne(g, "Titre");
    // The entries are given unsorted but listed as bleu, rouge, vert, rows 0 to 2; the arrow steps
    // and row numbers below rely on that order.
    Lier_Liste(g, titre, 4, "couleurs", {"vert", "rouge", "bleu"});
    ASSERT_TRUE(g->Bouton_Liste(titre));
    EXPECT_FALSE(g->Bouton_Liste(Colonne(g, "Jour")));

    // A column without a list shows none.
    g->Fixer_Cellule(0, Colonne(g, "Jour"));
    EXPECT_FALSE(g->Afficher_Liste_Liee());
    EXPECT_FALSE(g->Listelien->isVisible());

    // Not in the list: its first entry, nothing written; the cell's own
    // value is found.
    g->Fixer_Cellule(0, titre);
    g->DBGrid1_ButtonClick();
    ASSERT_TRUE(g->Listelien->isVisible());
    EXPECT_EQ(Choisie(g), QStringLiteral("bleu"));
    EXPECT_TRUE(g->Data1->Saisie()) << "a list of kind 4 leaves typing free";
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"x", "vert"}));
    // The same handler opens and closes the list, so the steps of this test depend on whether the
    // list is open at that point.
    g->DBGrid1_ButtonClick();
    EXPECT_FALSE(g->Listelien->isVisible()) << "the button closes it again";
    g->Fixer_Cellule(1, titre);
    g->DBGrid1_ButtonClick();
    EXPECT_EQ(Choisie(g), QStringLiteral("vert"));

    // Arrows move without writing, letters do nothing, Enter picks.
    Touche(g->Listelien, Qt::Key_Up);
    EXPECT_EQ(Choisie(g), QStringLiteral("rouge"));
    Touche(g->Listelien, Qt::Key_B, QStringLiteral("b"));
    EXPECT_EQ(Choisie(g), QStringLiteral("rouge"));
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"x", "vert"}));
    // The list stands on "rouge" after the one step up from "vert", so Enter replaces the second
    // card's title with it.
    Touche(g->Listelien, Qt::Key_Return);
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"x", "rouge"}));
    EXPECT_FALSE(g->Listelien->isVisible());
    EXPECT_TRUE(g->Data1->Saisie());

    // A mouse pick after the list opened; Escape closes without writing.
    g->Fixer_Cellule(0, titre);
    g->DBGrid1_ButtonClick();
    // The cell's "x" is not in the list, which therefore opened on row 0. A change of the current
    // row without a key before it counts as a pick and is written at once.
    g->Listelien->setCurrentRow(1);  // a click on "rouge"
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"rouge", "rouge"}));
    g->DBGrid1_ButtonClick();
    // Down moves off the cell's own "rouge", so an Escape that wrote the entry would show up as
    // "vert".
    Touche(g->Listelien, Qt::Key_Down);
    Touche(g->Listelien, Qt::Key_Escape);
    EXPECT_FALSE(g->Listelien->isVisible());
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"rouge", "rouge"}));

    // Without the right to modify cards a pick writes nothing.
    Droits_Poste.Modification_Fiches = false;
    g->DBGrid1_ButtonClick();
    // The move to another entry matters here: Enter on the cell's own value would leave the card
    // the same even if the right were ignored.
    Touche(g->Listelien, Qt::Key_Down);
    Touche(g->Listelien, Qt::Key_Return);
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"rouge", "rouge"}));
}

// Keys in either list, or the drop-down button, never cost the user's next
// click of the mouse in a list: it selects or writes at once.
TEST_F(GrilleEditionTest, TheFirstMouseClickAfterKeysInTheListsCounts) {
    Fiche("a", "chat, chien");
    Fiche("b", "chien");
    Fiche("c", "oiseau");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const int titre = Colonne(g, "Titre");
    const int note = Colonne(g, "Note");
    Lier_Liste(g, titre, 4, "couleurs", {"bleu", "rouge", "vert"});
    // Clicks the centre of the entry with real mouse events, unlike the setCurrentRow shortcut of
    // the test above, because the press itself is what could get lost. A failed assertion leaves
    // this lambda but not the test.
    const auto cliquer = [](QListWidget* liste, const char* entree) {
        // Pending layout work has to be done first, or the rectangle of the entry could be out of
        // date and the click miss it.
        QApplication::processEvents();
        const auto trouvees = liste->findItems(QLatin1String(entree), Qt::MatchExactly);
        ASSERT_EQ(trouvees.size(), 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(trouvees.first()).center());
    };
    const auto liste_liee = [g, titre] {
        g->Fixer_Cellule(0, titre);
        g->DBGrid1_ButtonClick();
        ASSERT_TRUE(g->Listelien->isVisible());
    };
    // Each case leaves a key press or a closing by the button behind it, which must not be
    // mistaken for the cause of the click that follows. Key_unknown stands for no key in the word
    // list.
    const struct {
        const char* nom;
        std::function<void()> avant;  // before the word list opens
        Qt::Key touche;               // then in the word list
    } cas[] = {
        {"an arrow in the word list", nullptr, Qt::Key_Down},
        {"a letter in the word list", nullptr, Qt::Key_C},
        {"Escape in the linked list",
         [&] {
             liste_liee();
             QTest::keyClick(g->Listelien, Qt::Key_Escape);
         },
         Qt::Key_unknown},
        {"the button closing the linked list",
         [&] {
             liste_liee();
             // The list is open at this point, so this second call closes it.
             g->DBGrid1_ButtonClick();
         },
         Qt::Key_unknown},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.avant) c.avant();
        // Quick selects add to the selection; without this the rows of the case before would hide
        // a click that had no effect.
        g->DBGrid1->clearSelection();
        g->Fixer_Cellule(0, note);
        // Button 4 on a Memo cell does not select yet: it opens the list of the cell's words, here
        // "chat" and "chien".
        g->Command1_Click(4);
        ASSERT_TRUE(g->Listtext->isVisible());
        if (c.touche != Qt::Key_unknown) QTest::keyClick(g->Listtext, c.touche);
        cliquer(g->Listtext, "chien");
        // "chien" stands in the notes of the first two cards; the third has only "oiseau".
        EXPECT_EQ(g->Lignes_Selectionnees(), (std::vector<int>{0, 1}));
    }

    // An arrow that cannot move in the linked list, then a click on an entry:
    // the entry is written.
    g->Fixer_Cellule(1, titre);
    g->DBGrid1_ButtonClick();
    ASSERT_EQ(Choisie(g), QStringLiteral("bleu"));
    // "b" is not in the list, so it opened on its first entry and Up changes nothing. A grid that
    // waited for the change of entry to forget the key would take the click below for a key move
    // and write nothing.
    QTest::keyClick(g->Listelien, Qt::Key_Up);
    cliquer(g->Listelien, "vert");
    EXPECT_EQ(Valeurs("Titre"), (QStringList{"a", "vert", "c"}));
}

// The replace dialog works on the grid: it does not outlive it.
TEST_F(GrilleEditionTest, ClosingTheGridUnloadsTheReplaceDialog) {
    Fiche("a");
    ASSERT_NE(Ouvrir(), nullptr);
    ScriptedDialogs dialogues;
    // The guarded pointer turns null when the dialog is deleted, so the test can ask about it
    // afterwards without touching freed memory.
    QPointer<Remplacer> remplacer = new Remplacer;
    // With this attribute a close also deletes the dialog, but through a deferred delete, which is
    // why the events of that type are sent by hand after the grid is closed.
    remplacer->setAttribute(Qt::WA_DeleteOnClose);
    remplacer->show();
    ASSERT_TRUE(Remplacer_Ouvert);
    Charger_Vue(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(remplacer.isNull());
    EXPECT_FALSE(Remplacer_Ouvert);
    // Deletes nothing when the test passes, as the pointer is null by then; it frees the dialog if
    // the grid failed to.
    delete remplacer.data();
}

TEST_F(GrilleEditionTest, MemoPicksCollectValuesOnAnExclusiveList) {
    Fiche("a");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    const int note = Colonne(g, "Note");
    Lier_Liste(g, note, 5, "teintes", {"rouge", "vert"});
    g->Fixer_Cellule(0, note);
    EXPECT_FALSE(g->Data1->Saisie()) << "an exclusive list refuses typing";
    g->DBGrid1_ButtonClick();
    EXPECT_FALSE(g->Data1->Saisie());
    // On a Memo, Enter writes the entry but leaves the list open so that more values can be added;
    // on the Text column above it closed the list.
    Touche(g->Listelien, Qt::Key_Return);  // "rouge", the first entry
    EXPECT_EQ(Valeurs("Note"), QStringList{"rouge"});
    EXPECT_TRUE(g->Listelien->isVisible());
    EXPECT_FALSE(g->Data1->Saisie()) << "after the first pick into an empty Memo";
    // The Memo now holds text, so the second pick is added behind a comma, giving "rouge, vert"
    // instead of replacing "rouge". After this pick typing is allowed, unlike after the first.
    g->Listelien->setCurrentRow(1);
    EXPECT_EQ(Valeurs("Note"), QStringList{"rouge, vert"});
    EXPECT_TRUE(g->Listelien->isVisible());
    EXPECT_TRUE(g->Data1->Saisie());
}

TEST_F(GrilleEditionTest, AListNearTheBottomOpensAboveTheRow) {
    // Thirty rows are more than a grid 300 pixels high can show, so the last visible row lies at
    // the bottom edge with no room for a list beneath it.
    for (int i = 0; i < 30; ++i) Fiche("a");
    VGrille* g = Ouvrir(300);
    ASSERT_NE(g, nullptr);
    const int titre = Colonne(g, "Titre");
    Lier_Liste(g, titre, 4, "couleurs", {"rouge"});
    // The cell's rectangle moved from the viewport's coordinates to the form's, in which the list
    // is placed. QRect::bottom() is the last pixel inside, so the first one below the cell is
    // bottom() + 1.
    const auto cellule = [&](int ligne) {
        const QRect r = g->DBGrid1->visualRect(g->Data1->index(ligne, titre));
        return QRect(g->DBGrid1->viewport()->mapTo(g, r.topLeft()), r.size());
    };
    g->Fixer_Cellule(0, titre);
    g->DBGrid1_ButtonClick();
    EXPECT_EQ(g->Listelien->y(), cellule(0).bottom() + 1) << "under the first row";
    EXPECT_EQ(g->Listelien->x(), cellule(0).x());
    g->DBGrid1_ButtonClick();
    // The row two pixels above the viewport's lower edge is the last one in view, perhaps cut off.
    const int derniere = g->DBGrid1->rowAt(g->DBGrid1->viewport()->height() - 2);
    ASSERT_GT(derniere, 3);
    // Moves the current cell without selecting it. The view may scroll to show the row in full, so
    // its rectangle is taken after the list has opened.
    g->DBGrid1->selectionModel()->setCurrentIndex(g->Data1->index(derniere, titre),
                                                  QItemSelectionModel::NoUpdate);
    g->DBGrid1_ButtonClick();
    EXPECT_EQ(g->Listelien->geometry().bottom() + 1, cellule(derniere).top());

    // A list that cannot be read: the error box, no list, the grid goes on.
    Table_Aides[titre].Texte_Aide = QStringLiteral("perdue");
    // Closes the list left open above; the second call then tries to open it again under a name
    // for which no list was created.
    g->DBGrid1_ButtonClick();
    ScriptedDialogs dialogues;
    dialogues.expectMessage(platform::forms::Answer::Ok);
    g->DBGrid1_ButtonClick();
    EXPECT_FALSE(g->Listelien->isVisible());
}

TEST_F(GrilleEditionTest, TheCalendarWritesItsDateUnlessCancelledReplacingOrLocked) {
    const QLocale francais(QLocale::French, QLocale::France);
    Remplacer_Locale_Systeme(&francais);
    Fiche("a");
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    g->Fixer_Cellule(0, Colonne(g, "Jour"));
    ScriptedDialogs dialogues;
    // The handler runs in place of the user: it checks that the calendar is the dialog opened and
    // leaves the date in Date_Choisie, in the day-first notation of the French locale.
    dialogues.expectModal([](QWidget* d) {
        EXPECT_NE(dynamic_cast<Calendrier*>(d), nullptr);
        Date_Choisie = QStringLiteral("14/07/2001");
    });
    g->Cal->click();
    // 14/07/2001 was read as 14 July; the text of the stored value has the month first.
    EXPECT_EQ(Valeurs("Jour"), QStringList{"7/14/2001"});
    dialogues.expectModal([](QWidget*) {});  // closed without a day
    // A date left over from an earlier choice: closing the calendar without picking a day must not
    // write it.
    Date_Choisie = QStringLiteral("1/1/1999");
    g->Cal->click();
    EXPECT_EQ(Valeurs("Jour"), QStringList{"7/14/2001"});
    // While the replace dialog is open the button does nothing.
    Remplacer_Ouvert = true;
    // No answer is queued for this click, since the calendar must not open.
    g->Cal->click();
    Remplacer_Ouvert = false;
    // No right: the date is not written.
    Droits_Poste.Modification_Fiches = false;
    // Without the right the calendar still opens, and the refusal comes at the writing. The date
    // differs from the stored one so that a write would be seen.
    dialogues.expectModal([](QWidget*) { Date_Choisie = QStringLiteral("01/01/2000"); });
    g->Cal->click();
    EXPECT_EQ(Valeurs("Jour"), QStringList{"7/14/2001"});
    Droits_Poste.Modification_Fiches = true;

    // A card held by another workstation: the error box, the old value.
    db::Database::setBusyTimeout(50);
    // A second connection to the same file plays the other workstation. Its update takes the write
    // lock and keeps it until the block ends, as the transaction is not committed.
    db::Database autre = db::Database::open(Chemin_Base);
    {
        db::Transaction verrou(autre);
        autre.execute(QStringLiteral("update Photos set Titre = 'b'"));
        // The answers are queued in the order the dialogs come: the calendar first, then the error
        // box when the write finds the file locked.
        dialogues.expectModal([](QWidget*) { Date_Choisie = QStringLiteral("02/02/2002"); });
        dialogues.expectMessage(platform::forms::Answer::Ok);
        g->Cal->click();
        QApplication::processEvents();
    }
    // The timeout is set on the class, not on one connection, so it has to be put back for what
    // follows.
    db::Database::setBusyTimeout(3000);
    EXPECT_EQ(Valeurs("Jour"), QStringList{"7/14/2001"});
}

// Cards with files for the deletions: 1 a stored copy, 2 a document used
// where it lies, 3 a source also named by a card of another catalogue.
class GrilleSuppressionTest : public GrilleEditionTest {
  protected:
    void SetUp() override {
        GrilleEditionTest::SetUp();
        stock = folders.path(QStringLiteral("stock/"));
        dehors = folders.path(QStringLiteral("dehors/"));
        QDir().mkpath(stock);
        QDir().mkpath(dehors);
        Dossier_Stockage = stock;
        for (const QString& f : {stock + "a.jpg", stock + "ia.jpg", dehors + "b.jpg",
                                 dehors + "c.jpg", dehors + "d.jpg", dehors + "e.jpg"})
            ASSERT_TRUE(cartes_test::Ecrire_Fichier(f));
        using cartes_test::Ajouter_Carte;
        // The pair is the stored copy and its source. Card 1 has both, and a thumbnail; cards 2 to
        // 4 have an empty copy and use the file in `dehors` directly; card 5 has no file.
        ASSERT_TRUE(Ajouter_Carte("Photos", 1, false, {{stock + "a.jpg", dehors + "e.jpg"}},
                                  stock + "ia.jpg"));
        ASSERT_TRUE(Ajouter_Carte("Photos", 2, false, {{"", dehors + "b.jpg"}}, {}));
        ASSERT_TRUE(Ajouter_Carte("Photos", 3, false, {{"", dehors + "c.jpg"}}, {}));
        ASSERT_TRUE(Ajouter_Carte("Photos", 4, false, {{"", dehors + "d.jpg"}}, {}));
        ASSERT_TRUE(Ajouter_Carte("Photos", 5, false, {}, {}));
        Nb_Fiches = 5;
        Total_Fiches = 5;
        Etat_Catalogue = 2;
        // The second catalogue's table is built from these fields, so they are set before
        // Creer_Table_Fiches.
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1}};
        Creer_Table_Fiches(QStringLiteral("Copie"));
        // This card names the same c.jpg as card 3 of Photos, so the file has to survive the
        // deletion of card 3 even with the box ticked.
        ASSERT_TRUE(Ajouter_Carte("Copie", 1, false, {{"", dehors + "c.jpg"}}, {}));
    }
    // The files of `stock` come before those of `dehors`, sorted by name within each folder;
    // expected lists have to follow that order.
    QStringList Presents() const {
        QStringList presents;
        for (const QString& d : {stock, dehors})
            presents += QDir(d).entryList(QDir::Files, QDir::Name);
        return presents;
    }
    // Each card as its title without the first six characters, a colon and its current number:
    // "3:2" is the card made as number 3, now numbered 2.
    static QStringList Cartes() {
        QStringList cartes;
        db::Recordset rs = Ouvrir_Table_Fiches(QStringLiteral("Photos"), db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext())
            cartes << rs.field(QStringLiteral("Titre")).toString().mid(6) + QLatin1Char(':') +
                          rs.field(QStringLiteral("stock$cpt")).toString();
        return cartes;
    }
    // Answers ValidationS with a button, the box ticked or not, and keeps
    // the question asked.
    std::function<void(QWidget*)> Repondre(const char* bouton, bool cocher = false) {
        // The closure keeps the pointer to the button's name, so callers pass string literals,
        // which outlive it.
        return [this, bouton, cocher](QWidget* forme) {
            auto* d = dynamic_cast<ValidationSuppression*>(forme);
            ASSERT_NE(d, nullptr);
            // Reduced to its digits, the question gives the card number asked about whatever the
            // wording around it.
            questions << QString(Confirmation_Suppression.Question)
                             .remove(QRegularExpression(QStringLiteral("[^0-9]")));
            d->Check1->setChecked(cocher);
            d->findChild<QPushButton*>(QString::fromLatin1(bouton))->click();
        };
    }
    // The grid opened afresh with these rows selected.
    VGrille* Choisir(const std::vector<int>& lignes) {
        // Closing and reopening drops the old selection. Rows count from 0 in the grid as it now
        // stands, and the order given is the order of choice, which decides the order of the
        // questions.
        Charger_Vue(2);
        VGrille* g = Ouvrir();
        if (g) g->Ajouter_Selection(lignes);
        return g;
    }
    // The Delete key on the grid.
    static void Sup() {
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        ASSERT_NE(g, nullptr);
        Touche(g->DBGrid1, Qt::Key_Delete);
    }

    QString stock;
    QString dehors;
    QStringList questions;
    ScriptedDialogs dialogues;
};

TEST_F(GrilleSuppressionTest, AnswersRowByRowFromTheLastSelectedThenRenumbering) {
    // Rows 0, 2 and 4 are cards 1, 3 and 5, asked from the last to the first. No confirmed row
    // lies above another one asked later, so the numbers are simply 5, 3 and 1.
    VGrille* g = Choisir({0, 2, 4});
    ASSERT_NE(g, nullptr);
    dialogues.expectModal(Repondre("C_oui"));
    dialogues.expectModal(Repondre("C_non"));
    dialogues.expectModal(Repondre("C_oui"));
    g->Command2->click();
    EXPECT_EQ(questions, (QStringList{"5", "3", "1"}));
    // Cards 5 and 1 went; 2, 3 and 4 move up to the numbers 1, 2 and 3.
    EXPECT_EQ(Cartes(), (QStringList{"2:1", "3:2", "4:3"}));
    EXPECT_EQ(Nb_Fiches, 3);
    // The stored copy and the thumbnail went, the source of a stored copy
    // stays; nothing else was touched.
    EXPECT_EQ(Presents(), (QStringList{"b.jpg", "c.jpg", "d.jpg", "e.jpg"}));
    // The form is asked for again instead of reusing `g`, since the deletion may have loaded the
    // grid anew.
    g = dynamic_cast<VGrille*>(Forme_Vue(3));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Data1->rowCount(), 3);
    EXPECT_TRUE(g->Lignes_Selectionnees().empty());
}

TEST_F(GrilleSuppressionTest, TousAnswersForTheRestAndAnnulerKeepsTheRowsNotYetDone) {
    // Tous on the first row asked: no more questions, the box's choice for all.
    Choisir({1, 3});
    // Row 3, card 4, is asked first; Tous then takes card 2 as well without a question. With the
    // box ticked for both, d.jpg and b.jpg go too.
    dialogues.expectModal(Repondre("C_tous", true));
    Sup();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(Cartes(), (QStringList{"1:1", "3:2", "5:3"}));
    EXPECT_EQ(Presents(), (QStringList{"a.jpg", "ia.jpg", "c.jpg", "e.jpg"}));
    // Annuler on the second: the first asked goes, the rest stays. A source
    // another catalogue's card names stays although the box was ticked.
    Choisir({0, 2, 1});
    // The rows now hold cards 1, 3 and 5. Row 1 was chosen last, so card 3 is asked first and
    // goes; its c.jpg stays because of the card in Copie.
    dialogues.expectModal(Repondre("C_oui", true));
    // Row 2, card 5, is next, and cancelling here also spares row 0, about which no question is
    // asked.
    dialogues.expectModal(Repondre("C_cancel"));
    Sup();
    EXPECT_EQ(Cartes(), (QStringList{"1:1", "5:2"}));
    EXPECT_EQ(Presents(), (QStringList{"a.jpg", "ia.jpg", "c.jpg", "e.jpg"}));
}

TEST_F(GrilleSuppressionTest, NothingGoesWithoutSelectionRightOrWhenTheEngineRefuses) {
    // No selected row, a current one all the same: no question.
    VGrille* g = Ouvrir();
    ASSERT_NE(g, nullptr);
    // Makes a cell current without selecting its row, and the deletion looks at selected rows
    // alone.
    g->Fixer_Cellule(1, 0);
    Sup();
    // No right to delete cards.
    Droits_Poste.Suppression_Fiches = false;
    Choisir({1});
    Sup();
    EXPECT_EQ(Cartes().size(), 5);
    Droits_Poste.Suppression_Fiches = true;

    // The deletion refused by the engine: the card and all its files stay.
    Remplir_Panier(2, {1, 2});
    // A short wait makes the engine refuse quickly instead of holding up the test for the usual
    // three seconds.
    db::Database::setBusyTimeout(50);
    {
        db::Database autre = db::Database::open(Chemin_Base);
        db::Transaction verrou(autre);
        // The update touches another table than the one deleted from, but SQLite locks the whole
        // file for writing, so the deletion in Photos is refused all the same.
        autre.execute(QStringLiteral("update Copie set Titre = 'z'"));
        Choisir({0, 1});
        // The box is ticked so that files removed ahead of their rows would be missed by the count
        // below.
        dialogues.expectModal(Repondre("C_tous", true));
        Sup();
    }
    db::Database::setBusyTimeout(3000);
    EXPECT_EQ(Cartes().size(), 5);
    EXPECT_EQ(Presents().size(), 6);

    // Deleted cards leave the baskets.
    Choisir({0});
    dialogues.expectModal(Repondre("C_oui"));
    Sup();
    EXPECT_EQ(Cartes().size(), 4);
    std::vector<qint64> panier;
    for (const V& v : Base_Paniers.queryColumn(QStringLiteral("select ref from [Photos_paniers2]")))
        panier.push_back(v.toLong());
    // Basket 2 held cards 1 and 2; the deletion of card 1 takes its reference out and leaves the
    // other.
    EXPECT_EQ(panier, std::vector<qint64>{2});
}

}  // namespace

namespace {

// The grid over a card of every kind of value that has a regional form,
// with the French language chosen.
class GrilleRegionaleTest : public CartesTest {
  protected:
    void SetUp() override {
        CartesTest::SetUp();
        Droits_Poste = Droits_Par_Defaut();
        Modification_Autorisee = true;
        Langue = 1;
        // These two labels are the words a Boolean cell shows, so they have to be set before the
        // grid is read.
        Libelle_Oui = QStringLiteral("Oui");
        Libelle_Non = QStringLiteral("Non");
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Jour"), 8, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Taille"), 6, 0, -1},
                                                   {QStringLiteral("Mesure"), 7, 0, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1}});
        Modele_Liste = Entete_Modele{};
        Modele_Liste.Colonne = Colonne_Liste;
        // The card starts empty; the test writes its values anew for each locale.
        Ajouter_Fiche({});
        Nb_Fiches = 1;
        Total_Fiches = 1;
        Etat_Catalogue = 2;
    }
    void TearDown() override {
        Charger_Vue(2);
        Remplacer_Locale_Systeme(nullptr);
        Droits_Poste = Droits_Poste_Type{};
        Libelle_Oui.clear();
        Libelle_Non.clear();
        CartesTest::TearDown();
    }
};

// Under each system's settings (C.UTF-8 has none: the French program's
// serve) the cells show the values in the regional notation, and a value
// typed into a cell's editor in that notation is stored as the same value.
TEST_F(GrilleRegionaleTest, CellsShowAndTakeValuesInTheRegionalNotation) {
    struct Cas {
        QLocale systeme;
        QString montres[5];  // Jour, Prix, Taille, Mesure, Vu
        QString tapes[4];
    };
    const QLocale fr(QLocale::French, QLocale::France);
    // The typed texts differ in notation but mean the same values: "1 012,5", "1,012.5", "1.012,5"
    // and "1012,5" are all 1012.5, and "2/1/2003" under the American settings is 1 February like
    // "01/02/2003" under the French. A single set of checks at the end of the loop therefore
    // serves all cases.
    const Cas cas[] = {
        {fr,
         {"14/05/1996", "1234,5", "4,5", "2,75", "Oui"},
         {"01/02/2003", "1 012,5", "0,25", "-3,5"}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"5/14/1996", "1234.5", "4.5", "2.75", "Oui"},
         {"2/1/2003", "1,012.5", "0.25", "-3.5"}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"14.05.1996", "1234,5", "4,5", "2,75", "Oui"},
         {"01.02.2003", "1.012,5", "0,25", "-3,5"}},
        {QLocale::c(),
         {"14/05/1996", "1234,5", "4,5", "2,75", "Oui"},
         {"1/2/2003", "1012,5", "0,25", "-3,5"}},
    };
    const char* const champs[] = {"Jour", "Prix", "Taille", "Mesure", "Vu"};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.systeme.name().toStdString());
        Remplacer_Locale_Systeme(&c.systeme);
        // Puts the starting values back, so that what the case before typed cannot pass for this
        // one's result. The date literal is in the engine's month-first form whatever the locale.
        Base_Courante.execute(QStringLiteral(
            "update Photos set Jour = #5/14/1996#, Prix = 1234.5, Taille = 4.5, Mesure = 2.75, "
            "Vu = True"));
        Type_Vue = 3;
        Charger_Vue(1);
        auto* g = dynamic_cast<VGrille*>(Forme_Vue(3));
        ASSERT_NE(g, nullptr);
        g->resize(900, 500);
        g->show();
        // An editor can hold the keyboard focus only in the active window.
        QApplication::setActiveWindow(g);
        QApplication::processEvents();
        int colonnes[5];
        for (int k = 0; k < 5; ++k) {
            colonnes[k] = -1;
            for (int i = 0; i < g->Data1->columnCount(); ++i)
                if (g->Data1->Nom_Colonne(i) == QLatin1String(champs[k])) colonnes[k] = i;
            ASSERT_GE(colonnes[k], 0) << champs[k];
            EXPECT_EQ(g->Data1->data(g->Data1->index(0, colonnes[k])).toString(), c.montres[k])
                << champs[k];
        }
        ScriptedDialogs dialogues;  // any error box fails the test
        // Four columns are typed into; the Boolean one is checked for display only.
        for (int k = 0; k < 4; ++k) {
            const QModelIndex cellule = g->Data1->index(0, colonnes[k]);
            g->Fixer_Cellule(0, colonnes[k]);
            g->DBGrid1->edit(cellule);
            QLineEdit* editeur = nullptr;
            // The view gives no direct access to its editor, so the visible line edit among the
            // viewport's children is taken; hidden ones may be earlier editors not yet deleted.
            for (QLineEdit* e : g->DBGrid1->viewport()->findChildren<QLineEdit*>())
                if (e->isVisible()) editeur = e;
            ASSERT_NE(editeur, nullptr) << champs[k];
            // With the whole text selected, the first character typed replaces the value shown
            // instead of adding to it.
            editeur->selectAll();
            for (const QChar ch : c.tapes[k]) {
                // The key code is 0 because a line edit inserts the text carried by the event.
                QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editeur, &e);
            }
            QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(editeur, &entree);
            QApplication::processEvents();
            // The closed editor is deleted later by the view; running that now keeps it from being
            // found in the search for the next cell.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from Photos"));
        EXPECT_EQ(rs.field(QStringLiteral("Jour")).toDateTime(),
                  QDateTime(QDate(2003, 2, 1), QTime(0, 0)));
        // toCurrency() gives the amount in ten-thousandths: 1012.5 is 10125000.
        EXPECT_EQ(rs.field(QStringLiteral("Prix")).toCurrency(), 10125000);
        // 0.25 has an exact binary form, so single precision can be compared for equality.
        EXPECT_EQ(rs.field(QStringLiteral("Taille")), V::single(0.25f));
        EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Mesure")).toDouble(), -3.5);
        // Closes the grid, so that the next locale is tested on one loaded under it.
        Charger_Vue(2);
    }
}

}  // namespace
