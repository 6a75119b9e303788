// The archive dialogs and the basket menu's archive commands.

#include "baskets/archives_paniers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "baskets/commandes_paniers.h"
#include "baskets/fenetre_paniers.h"
#include "baskets/tests/paniers_fixture.h"
#include "core/langue.h"
#include "mainwindow/orvantel.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

// Expected texts are looked up by number in the PANIERS section, so the tests compare with the
// language table and hold no wording of their own.
QString P(int numero) { return Texte_Langue(QStringLiteral("PANIERS"), numero); }
// The same lookup with one argument put into the text: P(6, "Ete") is the question about replacing
// the archive Ete.
QString P(int numero, const QString& argument) {
    return Texte_Langue_Param(QStringLiteral("PANIERS"), numero, argument);
}

// An archive is a table of Base_Paniers named panier$_ plus the archive's name, and the NomCata
// column of its rows tells which catalogue each card belongs to. The helpers below read those
// tables directly, so the checks do not depend on the dialogs under test.
class ArchivesPaniersTest : public Voyages_Paniers_Test {
  protected:
    void SetUp() override {
        Voyages_Paniers_Test::SetUp();
        // These are globals shared by the whole program. Each test gets the same starting values
        // here, whatever the test before it left behind.
        Base_Ouverte = true;
        Catalogue_Ouvert = true;
        Nb_Fiches = 5;
        Mode_Selection = 0;
        Type_Vue = 3;
        Nom_Archive_Choisie.clear();
        Remplacer_Archive = false;
    }
    void TearDown() override {
        // A null callback removes the authorizer. It is done here as well as in the test that
        // installs one, since an exception there would otherwise leave the refusal on the
        // connection while the tables are taken down.
        sqlite3_set_authorizer(Base_Paniers.handle(), nullptr, nullptr);
        Panier_Courant = 1;
        Nom_Archive_Choisie.clear();
        Remplacer_Archive = false;
        Voyages_Paniers_Test::TearDown();
    }

    // The references come back in the order of the table, so a comparison with R({3, 1}) checks
    // the order of the cards as well as their presence.
    static std::vector<qint64> Contenu_Archive(const QString& nom) {
        return Contenu_Table_Panier(QStringLiteral("panier$_") + nom);
    }
    // Gives the catalogues named by the rows of an archive, each one once. An archive without rows
    // gives an empty list. The name goes in through a single arg() call, which does not scan the
    // inserted text again, so an archive called %1 is found too.
    static QStringList Proprietaires(const QString& nom) {
        QStringList c;
        for (const db::Value& v : Base_Paniers.queryColumn(
                 QStringLiteral("select NomCata from [panier$_%1]").arg(nom))) {
            c << v.toString();
        }
        c.removeDuplicates();
        return c;
    }
    // Texts are taken from top to bottom, so the comparisons also check the order of the entries.
    static QStringList Entrees(const QListWidget* liste) {
        QStringList e;
        for (int i = 0; i < liste->count(); ++i) e << liste->item(i)->text();
        return e;
    }
    // Counts the archives of all catalogues, empty ones included. The prefix is compared with its
    // letter case, so a table renamed to PANIER$_x is not counted.
    static int Nombre_Archives() {
        int n = 0;
        for (const db::TableDef& t : Base_Paniers.tableDefs()) {
            if (t.name.startsWith(QStringLiteral("panier$_"))) ++n;
        }
        return n;
    }
};

// Runs Nom_Archive_Valide over a table of names. Each row gives the message expected, the answer
// to it, the verdict and whether a beep sounds. A forbidden character beeps, while an empty name
// brings the same message 5 in silence, and neither the length message nor the question beeps. Ete
// belongs to another catalogue, which shows that the question is asked whoever owns the archive.
TEST_F(ArchivesPaniersTest, NameRules) {
    Creer_Archive_Essai(QStringLiteral("Ete"), {{QStringLiteral("Autres"), 7}});
    // Eighty characters is the longest name accepted: 80 letters pass, and an 81st brings message
    // 4.
    const QString long80(80, QLatin1Char('a'));
    const struct {
        QString nom;
        int message;  // 0 none, 4, 5 or 6 (the question, answered below)
        Answer reponse;
        bool accepte;
        bool bip;
    } cas[] = {
        {QString(), 5, Answer::Ok, false, false},
        {long80, 0, Answer::Ok, true, false},
        {long80 + QLatin1Char('a'), 4, Answer::Ok, false, false},
        // Characters are judged before the length.
        {long80 + QLatin1Char('.'), 5, Answer::Ok, false, true},
        {QStringLiteral("a.b"), 5, Answer::Ok, false, true},   // 46
        {QStringLiteral("l'an"), 5, Answer::Ok, false, true},  // 39
        {QStringLiteral("a:b"), 5, Answer::Ok, false, true},   // 58
        {QStringLiteral("a!"), 5, Answer::Ok, false, true},    // 33
        {QStringLiteral("a#"), 5, Answer::Ok, false, true},    // 35
        {QStringLiteral("[a"), 5, Answer::Ok, false, true},    // 91
        {QStringLiteral("a^"), 5, Answer::Ok, false, true},    // 94
        {QStringLiteral("a{"), 5, Answer::Ok, false, true},    // 123
        {QStringLiteral("Été"), 5, Answer::Ok, false, true},   // 201
        {QStringLiteral("ß"), 5, Answer::Ok, false, true},     // 223
        {QStringLiteral("æ"), 5, Answer::Ok, false, true},     // 230
        {QStringLiteral("ø"), 5, Answer::Ok, false, true},     // 248
        {QStringLiteral("þ"), 5, Answer::Ok, false, true},     // 254
        {QStringLiteral("ÿ"), 5, Answer::Ok, false, true},     // 255
        {QStringLiteral("5€"), 5, Answer::Ok, false, true},    // 128
        // Outside the code page: a question mark.
        {QStringLiteral("ŝ"), 5, Answer::Ok, false, true},
        {QStringLiteral("東京"), 5, Answer::Ok, false, true},
        {QString::fromUcs4(U"a\U0001F600"), 5, Answer::Ok, false, true},
        {QStringLiteral("a_b"), 0, Answer::Ok, true, false},
        {QStringLiteral("été"), 0, Answer::Ok, true, false},  // 233
        {QStringLiteral("à÷ý"), 0, Answer::Ok, true, false},  // 224, 247, 253
        {QStringLiteral("$%&@`"), 0, Answer::Ok, true, false},
        {QStringLiteral("Z9 z0"), 0, Answer::Ok, true, false},
        {QStringLiteral("   "), 0, Answer::Ok, true, false},
        {QStringLiteral("a\tb"), 0, Answer::Ok, true, false},
        // An archive of another catalogue, in another letter case too.
        {QStringLiteral("Ete"), 6, Answer::No, false, false},
        {QStringLiteral("ETE"), 6, Answer::Yes, true, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom.toStdString());
        // Lowered before each name, so that the value checked at the end of the pass comes from
        // this call alone.
        Remplacer_Archive = false;
        ScriptedDialogs boites;
        QString texte;
        if (c.message == 4 || c.message == 6) {
            // Messages 4 and 6 quote the name as it was typed, even when the archive's own name
            // has another letter case: ETE is asked about as ETE, although the table is
            // panier$_Ete.
            texte = P(c.message, c.nom);
        } else if (c.message == 5) {
            texte = P(5);
        }
        // The answer has to be scripted before the call, because the box opens and is answered
        // inside Nom_Archive_Valide.
        if (c.message != 0) boites.expectMessage(c.reponse, texte);
        EXPECT_EQ(Nom_Archive_Valide(c.nom), c.accepte);
        EXPECT_EQ(boites.beeps(), c.bip ? 1 : 0);
        if (c.message != 0) {
            // An ASSERT and not an EXPECT: front() on an empty list is undefined, so the test must
            // stop here if no box was shown.
            ASSERT_EQ(boites.messages().size(), 1u);
            const auto& m = boites.messages().front();
            EXPECT_EQ(m.text, texte);
            EXPECT_EQ(m.icon, c.message == 6 ? platform::forms::Icon::None
                                             : platform::forms::Icon::Exclamation);
            EXPECT_EQ(m.buttons, c.message == 6 ? platform::forms::Buttons::YesNo
                                                : platform::forms::Buttons::Ok);
        }
        // Replacing is only recorded: the old archive stays until the new one is made.
        EXPECT_EQ(Remplacer_Archive, c.message == 6 && c.accepte);
        EXPECT_TRUE(Base_Paniers.hasTable(QStringLiteral("panier$_Ete")));
    }
}

// Of the six archives made here two are listed. The one called vide has no row to name a
// catalogue, autre belongs to another catalogue, and casse and x lose their place with their
// prefix.
TEST_F(ArchivesPaniersTest, ListsHoldTheCataloguesNonEmptyArchivesOnly) {
    Creer_Archive_Essai(QStringLiteral("un"), {{QStringLiteral("Voyages"), refs[0]}});
    Creer_Archive_Essai(QStringLiteral("vide"), {});
    Creer_Archive_Essai(QStringLiteral("autre"), {{QStringLiteral("Autres"), refs[0]}});
    Creer_Archive_Essai(QStringLiteral("casse"), {{QStringLiteral("voyages"), refs[0]}});
    // The second row names another catalogue, yet the archive is listed: rows of Autres do not
    // shut out an archive that also begins with a row of Voyages.
    Creer_Archive_Essai(QStringLiteral("deux"), {{QStringLiteral("Voyages"), refs[1]},
                                                 {QStringLiteral("Autres"), refs[2]}});
    // Only the prefix in lower case makes an archive.
    Base_Paniers.renameTable(QStringLiteral("panier$_casse"), QStringLiteral("Panier$_casse"));
    Creer_Archive_Essai(QStringLiteral("x"), {{QStringLiteral("Voyages"), refs[0]}});
    // The helper makes tables with the lower case prefix, hence the renaming afterwards. The row
    // of this one belongs to Voyages, so the prefix alone keeps it out of the list.
    Base_Paniers.renameTable(QStringLiteral("panier$_x"), QStringLiteral("PANIER$_x"));
    QListWidget liste;
    // An entry left from an earlier filling. Lister_Archives has to clear the box first, or this
    // text would appear in the comparison below.
    liste.addItem(QStringLiteral("ancienne"));
    Lister_Archives(&liste);
    // In the order the database gives its tables.
    EXPECT_EQ(Entrees(&liste), (QStringList{QStringLiteral("deux"), QStringLiteral("un")}));
}

// Takes the same dialog through four openings: cancelled, a new name, a replacement from the list
// and a replacement by a typed name. Basket 2 holds cards 3 and 1 throughout, so each archive made
// reads R({3, 1}). The number of archives goes 1, 2, 2 and then 3, the third being the one the
// test itself adds.
TEST_F(ArchivesPaniersTest, ArchivingMakesReplacesOrKeepsTheArchive) {
    Orvantel f;
    Remplir_Panier(2, {refs[3], refs[1]});
    Creer_Archive_Essai(QStringLiteral("ancienne"), {{QStringLiteral("Voyages"), refs[0]}});
    Panier_Courant = 2;

    // Cancelled: nothing.
    {
        ScriptedDialogs boites;
        // The lambda runs while the dialog is open, within trigger() below. An ASSERT that fails
        // inside it leaves the lambda and not the test.
        boites.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<SauvePanier*>(w);
            ASSERT_NE(d, nullptr);
            // The names of the baskets are the texts from 40 on, so basket 2 is text 41, put into
            // title 8.
            EXPECT_EQ(d->windowTitle(), P(8, P(41)));
            EXPECT_EQ(Entrees(d->ListePanier), QStringList{QStringLiteral("ancienne")});
            // A name is typed before cancelling, so the unchanged count below shows that the text
            // is dropped and not archived.
            d->NomPanier->setText(QStringLiteral("x"));
            d->Bouton_annuler->click();
        });
        f.MP_archiver->trigger();
    }
    EXPECT_EQ(Nombre_Archives(), 1);

    // A new name: a refused one first keeps the dialog open with an empty box.
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<SauvePanier*>(w);
            d->NomPanier->setText(QStringLiteral("a.b"));
            d->Bouton_ok->click();
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(d->NomPanier->text().isEmpty());
            // Refused for its capital É, code 201, while the small é, code 233, passes in the name
            // typed next. Each refusal empties the box, so the following name starts from nothing.
            d->NomPanier->setText(QStringLiteral("Été 2"));
            d->Bouton_ok->click();
            EXPECT_TRUE(d->NomPanier->text().isEmpty());
            d->NomPanier->setText(QStringLiteral("été 2"));
            d->Bouton_ok->click();
        });
        // Two boxes for three names: the accepted one asks nothing, as no archive bears it yet.
        boites.expectMessage(Answer::Ok, P(5));
        boites.expectMessage(Answer::Ok, P(5));
        f.MP_archiver->trigger();
    }
    EXPECT_EQ(Contenu_Archive(QStringLiteral("été 2")), R({3, 1}));
    EXPECT_EQ(Proprietaires(QStringLiteral("été 2")), QStringList{QStringLiteral("Voyages")});

    // A double click on an entry asks to replace it: No keeps the dialog
    // open with the entry in the box, Yes replaces the archive by the basket.
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<SauvePanier*>(w);
            QListWidgetItem* entree = d->ListePanier->item(0);
            ASSERT_EQ(entree->text(), QStringLiteral("ancienne"));
            // The handlers are called in the order of a real double click, the single click first.
            // For the second attempt the double click is enough.
            d->ListePanier_Click(entree);
            d->ListePanier_DblClick(entree);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->NomPanier->text(), QStringLiteral("ancienne"));
            d->ListePanier_DblClick(entree);
            EXPECT_FALSE(d->isVisible());
        });
        // The answers are used in the order given here: No for the first double click, Yes for the
        // second.
        boites.expectMessage(Answer::No, P(6, QStringLiteral("ancienne")));
        boites.expectMessage(Answer::Yes, P(6, QStringLiteral("ancienne")));
        f.MP_archiver->trigger();
    }
    // The archive held card 0 before. Its absence here shows that the archive is replaced by the
    // basket and not merged with it.
    EXPECT_EQ(Contenu_Archive(QStringLiteral("ancienne")), R({3, 1}));
    EXPECT_EQ(Nombre_Archives(), 2);

    // Another catalogue's archive named in another case: replaced, and now ours.
    Creer_Archive_Essai(QStringLiteral("Leurs"), {{QStringLiteral("Autres"), refs[4]}});
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<SauvePanier*>(w);
            // The list shows the two archives of this catalogue and leaves out Leurs, whose row
            // belongs to Autres. The name check still finds it, since it looks at the archives of
            // other catalogues too.
            EXPECT_EQ(d->ListePanier->count(), 2);
            d->NomPanier->setText(QStringLiteral("LEURS"));
            d->Bouton_ok->click();
        });
        boites.expectMessage(Answer::Yes, P(6, QStringLiteral("LEURS")));
        f.MP_archiver->trigger();
    }
    // SQLite compares table names without regard to the case of ASCII letters, so this read finds
    // the table whichever spelling it was stored under.
    EXPECT_EQ(Contenu_Archive(QStringLiteral("LEURS")), R({3, 1}));
    EXPECT_EQ(Proprietaires(QStringLiteral("LEURS")), QStringList{QStringLiteral("Voyages")});
    EXPECT_EQ(Nombre_Archives(), 3);
}

// The engine refuses to fill the new archive: the error box, and the archive
// the user agreed to replace is still there with its cards.
TEST_F(ArchivesPaniersTest, AReplacementWhoseCreationFailsKeepsTheOldArchive) {
    Orvantel f;
    // The basket and the archive have no card in common, so the contents read at the end tell
    // plainly which of the two survived.
    Remplir_Panier(1, {refs[2], refs[4]});
    Creer_Archive_Essai(QStringLiteral("garde"), {{QStringLiteral("Voyages"), refs[0]},
                                                  {QStringLiteral("Voyages"), refs[1]}});
    // SQLite asks this callback while it prepares a statement, and SQLITE_DENY makes the
    // preparation fail. Refusing inserts into this one table lets the table itself be created,
    // since that is recorded in the schema table, and stops the work when the cards are to be
    // written.
    sqlite3_set_authorizer(
        Base_Paniers.handle(),
        [](void*, int action, const char* table, const char*, const char*, const char*) {
            return action == SQLITE_INSERT && table && qstrcmp(table, "panier$_garde") == 0
                       ? SQLITE_DENY
                       : SQLITE_OK;
        },
        nullptr);
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<SauvePanier*>(w);
            d->NomPanier->setText(QStringLiteral("garde"));
            d->Bouton_ok->click();
        });
        boites.expectMessage(Answer::Yes, P(6, QStringLiteral("garde")));
        // The second box is the error. No text is given for it, so the test fixes that a box
        // appears and not what it says.
        boites.expectMessage(Answer::Ok);
        f.MP_archiver->trigger();
    }
    sqlite3_set_authorizer(Base_Paniers.handle(), nullptr, nullptr);
    EXPECT_EQ(Contenu_Archive(QStringLiteral("garde")), R({0, 1}));
    EXPECT_EQ(Proprietaires(QStringLiteral("garde")), QStringList{QStringLiteral("Voyages")});
    // An open transaction left by the failed attempt would take in the writes that follow, and
    // they would be lost if it were never committed.
    EXPECT_EQ(Base_Paniers.transactionDepth(), 0);
    // The consent given for garde must end with this attempt, or it would still stand when the
    // next archive is made.
    EXPECT_FALSE(Remplacer_Archive);
}

// Loading adds to the basket and never empties it first. The three passes cover no choice, a
// choice confirmed by OK and a double click on a basket that has no table. The archive of the
// catalogue Autres is there to show that it is not offered.
TEST_F(ArchivesPaniersTest, LoadingMergesTheChosenArchiveIntoTheBasket) {
    Orvantel f;
    Creer_Archive_Essai(QStringLiteral("voyage"), {{QStringLiteral("Voyages"), refs[1]},
                                                   {QStringLiteral("Voyages"), refs[3]},
                                                   {QStringLiteral("Voyages"), refs[0]}});
    Creer_Archive_Essai(QStringLiteral("autre"), {{QStringLiteral("Autres"), refs[4]}});
    Remplir_Panier(3, {refs[3]});
    // All three buttons start disabled, so the enabled one checked below can only come from the
    // command.
    for (int n = 1; n <= 3; ++n) Desactiver_Bouton_Panier(n);
    Panier_Courant = 3;

    // OK without a choice is a cancel; the basket's buttons come on all the same.
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<LoadPanier*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), P(10, QStringLiteral("3")));
            EXPECT_EQ(Entrees(d->ListePanier), QStringList{QStringLiteral("voyage")});
            d->Bouton_ok->click();
        });
        f.MP_recuperer->trigger();
    }
    EXPECT_EQ(Panier(3), R({3}));
    EXPECT_TRUE(f.Bouton(QStringLiteral("panier3"))->isEnabled());

    // Only the cards the basket lacks are added, in the archive's order.
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<LoadPanier*>(w);
            d->ListePanier->setCurrentRow(0);
            d->Bouton_ok->click();
        });
        f.MP_recuperer->trigger();
    }
    // The archive holds 1, 3 and 0 and the basket holds 3. Card 1 is appended, 3 is skipped as
    // present, 0 is appended, which gives 3, 1, 0.
    EXPECT_EQ(Panier(3), R({3, 1, 0}));
    // Loading copies: the archive keeps its cards and can be loaded again.
    EXPECT_EQ(Contenu_Archive(QStringLiteral("voyage")), R({1, 3, 0}));

    // A basket whose table is missing gets one.
    Base_Paniers.deleteTable(Table_Panier(Catalogue_Courant, 1));
    Panier_Courant = 1;
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = static_cast<LoadPanier*>(w);
            d->ListePanier->setCurrentRow(0);
            // The signal is emitted instead of the handler being called, so the connection between
            // list and dialog is tested as well.
            emit d->ListePanier->itemDoubleClicked(d->ListePanier->item(0));
        });
        f.MP_recuperer->trigger();
    }
    // The new table starts empty, so the archive arrives whole and in its own order.
    EXPECT_EQ(Panier(1), R({1, 3, 0}));
}

// One opening of the dialog serves several deletions: it stays open after No and after Yes, and
// the list is filled afresh once an archive has gone.
TEST_F(ArchivesPaniersTest, DeletingArchivesOneAtATime) {
    Orvantel f;
    Creer_Archive_Essai(QStringLiteral("un"), {{QStringLiteral("Voyages"), refs[0]}});
    Creer_Archive_Essai(QStringLiteral("deux"), {{QStringLiteral("Voyages"), refs[1]}});
    Panier_Courant = 2;
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<SupArchive*>(w);
            ASSERT_NE(d, nullptr);
            // An ampersand marks the shortcut letter in a menu text. In a window title it would be
            // shown as a character.
            EXPECT_FALSE(d->windowTitle().contains(QLatin1Char('&')));
            // Enter presses the default button of a dialog, so it must be the one that closes and
            // not the one that deletes.
            EXPECT_TRUE(d->Bouton_quitter->isDefault());
            // No entry selected: nothing.
            d->Bouton_sup->click();
            EXPECT_EQ(Nombre_Archives(), 2);
            d->ListePanier->setCurrentRow(0);
            d->Bouton_sup->click();  // No
            EXPECT_EQ(Entrees(d->ListePanier),
                      (QStringList{QStringLiteral("deux"), QStringLiteral("un")}));
            // The row is chosen again before the second click, so the test does not rely on the
            // selection lasting through a No.
            d->ListePanier->setCurrentRow(0);
            d->Bouton_sup->click();  // Yes
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(Entrees(d->ListePanier), QStringList{QStringLiteral("un")});
            d->Bouton_quitter->click();
        });
        // Both questions name deux, the first entry of the list. The click without a selection has
        // no box scripted for it.
        boites.expectMessage(Answer::No, P(30, QStringLiteral("deux")));
        boites.expectMessage(Answer::Yes, P(30, QStringLiteral("deux")));
        f.MP_SupArch->trigger();
    }
    EXPECT_FALSE(Base_Paniers.hasTable(QStringLiteral("panier$_deux")));
    EXPECT_TRUE(Base_Paniers.hasTable(QStringLiteral("panier$_un")));
}

// Archive names holding percent signs, as the name rules allow: each archive
// is made under the name typed, then merged back into a basket by that name.
TEST_F(ArchivesPaniersTest, NamesHoldingPercentSignsAreKeptAsTyped) {
    Orvantel f;
    Remplir_Panier(1, {refs[2], refs[0]});
    // QString::arg() fills markers such as %1, so a name put into a text that goes through a
    // second arg() would be altered: "Lot%1" followed by arg("Voyages") becomes LotVoyages. The
    // four names cover a lone marker, two markers in order and in reverse, and a percent sign
    // without a digit.
    const QStringList noms = {QStringLiteral("%1"), QStringLiteral("Lot%1 %2"),
                              QStringLiteral("50%"), QStringLiteral("%2%1")};
    for (const QString& nom : noms) {
        SCOPED_TRACE(nom.toStdString());
        Panier_Courant = 1;
        ScriptedDialogs boites;
        boites.expectModal([nom](QWidget* w) {
            auto* d = dynamic_cast<SauvePanier*>(w);
            ASSERT_NE(d, nullptr);
            d->NomPanier->setText(nom);
            d->Bouton_ok->click();
        });
        f.MP_archiver->trigger();
        EXPECT_TRUE(boites.messages().empty());
        EXPECT_EQ(Contenu_Archive(nom), R({2, 0}));
        EXPECT_EQ(Proprietaires(nom), QStringList{QStringLiteral("Voyages")});
    }
    // Four names must give four tables. Two names altered into the same text would leave fewer.
    EXPECT_EQ(Nombre_Archives(), static_cast<int>(noms.size()));
    Panier_Courant = 3;
    {
        ScriptedDialogs boites;
        boites.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<LoadPanier*>(w);
            ASSERT_NE(d, nullptr);
            // The entry is searched for by its whole text, so the test does not depend on where
            // the database places such names.
            const auto trouves =
                d->ListePanier->findItems(QStringLiteral("Lot%1 %2"), Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1);
            d->ListePanier->setCurrentItem(trouves.first());
            d->Bouton_ok->click();
        });
        f.MP_recuperer->trigger();
        EXPECT_TRUE(boites.messages().empty());
    }
    EXPECT_EQ(Panier(3), R({2, 0}));
}

}  // namespace
