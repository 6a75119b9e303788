/*
 * Works the spreadsheet export dialog through its controls and compares the written file byte for
 * byte. SetUp builds a catalogue of four cards and fills the session globals. The dialog reads the
 * current set and its counts when it is constructed, so a test must set them before creating one.
 * The dialogues member answers save and message boxes in the order they were queued. The tests fix
 * separators, delimiters, number and Boolean formats, the choice of cards and the default
 * settings.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>

#include "core/demarrage.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "exchange/exportation_excel.h"
#include "platform/db/db.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using db::Value;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

// The open catalogue "Photos" (Titre Text, Prix Double, Vu Yes/No, Note
// Memo) with four cards in table order: a full one, one of Nulls, one of
// protection level 3 and one whose title holds a double quote.
class ExportationExcelTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        // A French locale gives the decimal comma that the tests expect, 1.5 as "1,5", on any
        // machine. The pointer must stay valid until TearDown takes it back.
        Remplacer_Locale_Systeme(&francais_);
        Libelle_Oui = Texte_Langue(QStringLiteral("COMMUN"), 15);
        Libelle_Non = Texte_Langue(QStringLiteral("COMMUN"), 16);
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        // Creer_Table_Fiches takes the user fields from this global, which is therefore filled
        // just before the call and emptied after it.
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 30, -1},
                            {QStringLiteral("Prix"), Type_Reel, 0, -1},
                            {QStringLiteral("Vu"), Type_Booleen, 0, -1},
                            {QStringLiteral("Note"), Type_Memo, 0, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        Champs_Structure.clear();
        const auto carte = [](const std::vector<Value>& v) {
            Base_Courante.execute(
                QStringLiteral(
                    "insert into [Photos] ([Titre], [Prix], [Vu], [Note], [stock$Cible], "
                    "[stock$Source], [stock$Protection], [stock$mark]) "
                    "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                v);
        };
        // The line break in the memo checks that a card stays on one line: each of its two
        // characters becomes a space, giving "a  b".
        carte({Value("Pont"), Value(1.5), Value(true), Value::memo(QStringLiteral("a\r\nb")),
               Value("/c/pont.jpg"), Value("/s/pont.jpg"), Value(0), Value(true)});
        carte({Value::null(), Value::null(), Value(false), Value::null(), Value(QString()),
               Value("/s/x.jpg"), Value(0), Value(false)});
        // This card is marked and its price of 9 meets the search criterion used below, so only
        // its protection level keeps it out of those results.
        carte({Value("Secret"), Value(9.0), Value(true), Value::null(), Value("/c/s.jpg"),
               Value::null(), Value(3), Value(true)});
        // A Null protection counts as unprotected, so this card is exported.
        carte({Value("dit \"oui\""), Value(2.0), Value::null(), Value::null(), Value::null(),
               Value::null(), Value::null(), Value(false)});
        Catalogue_Ouvert = true;
        Catalogue_Courant = QStringLiteral("Photos");
        Nb_Fiches = 4;
        Nb_Marquees = 2;
    }
    // The locale is withdrawn while francais_ still exists, because members are destroyed after
    // TearDown.
    void TearDown() override {
        Remplacer_Locale_Systeme(nullptr);
        Reinitialiser_Session();
        Reinitialiser_Parametres();
    }

    // A missing file gives a marker text, so it cannot be mistaken for an empty export.
    QByteArray Contenu(const QString& chemin) {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    const QLocale francais_{QLocale::French, QLocale::France};
    ScriptedDialogs dialogues;
};

TEST_F(ExportationExcelTest, TheFileHoldsExactlyTheChosenLayout) {
    struct Cas {
        const char* nom;
        // Sets the controls of a fresh dialog; attendu is the whole file that must result.
        std::function<void(boite_dialogue_exportation_excel&)> choisir;
        QByteArray attendu;
    };
    // Picks list entries by exact name, which must exist because the first match is used
    // unchecked. The order of noms does not matter: the first case selects Prix before Titre and
    // still gets Titre first, as in the table.
    const auto champs = [](boite_dialogue_exportation_excel& b, QStringList noms) {
        for (const QString& n : noms) b.List1->findItems(n, Qt::MatchExactly)[0]->setSelected(true);
    };
    const std::vector<Cas> cas = {
        {"defaults",
         [&](auto& b) {
             champs(b, {"Prix", "Titre"});
         },
         "Pont\t1,5\r\n\t\r\ndit \"oui\"\t2\r\n"},
        {"title alone",
         [&](auto& b) {
             champs(b, {"Titre"});
             b.Check_Catalogue->setChecked(true);
             // Index 0 encloses texts in double quotes and doubles those inside them, so a missing
             // title becomes a pair of quotes.
             b.Combo2->setCurrentIndex(0);
         },
         "\"Catalogue : Photos\"\r\n\"Pont\"\r\n\"\"\r\n\"dit \"\"oui\"\"\"\r\n"},
        {"title, names, numbers and reference",
         [&](auto& b) {
             champs(b, {"Titre", "Prix"});
             b.Check_Catalogue->setChecked(true);
             b.Check_Nom->setChecked(true);
             b.Check_Num->setChecked(true);
             b.Check_Reference->setChecked(true);
             // Semicolons and single quotes. Numbers stay bare while texts, even empty ones, are
             // enclosed. The reference is the target if there is one, else the source, as for card
             // 2 with "/s/x.jpg". Numbering runs over the written cards, so the fourth card gets
             // 3. The title line ends with a bare line feed when a line of names follows.
             b.Combo1->setCurrentIndex(1);
             b.Combo2->setCurrentIndex(1);
         },
         QString::fromUtf8("'Catalogue : Photos'\n'N°';'Titre';'Prix';'Référence du document'\r\n"
                           "1;'Pont';1,5;'/c/pont.jpg'\r\n"
                           "2;'';;'/s/x.jpg'\r\n"
                           "3;'dit \"oui\"';2;''\r\n")
             .toUtf8()},
        {"names alone, Booleans as words, a memo on one line",
         [&](auto& b) {
             champs(b, {"Vu", "Note"});
             b.Check_Nom->setChecked(true);
             // False gives "Non" but a Null Boolean gives nothing, so the last line is a lone
             // comma.
             b.Combo1->setCurrentIndex(2);
         },
         "Vu,Note\r\nOui,a  b\r\nNon,\r\n,\r\n"},
        {"Booleans as their own text, space separator, marked cards",
         [&](auto& b) {
             champs(b, {"Vu"});
             b.Check_Log->setChecked(true);
             b.Combo1->setCurrentIndex(3);
             // Two cards are marked, but the one of level 3 is skipped, which leaves a single
             // line.
             b.choix_marque->setChecked(true);
         },
         "True\r\n"},
        {"the last search",
         [&](auto& b) {
             champs(b, {"Titre"});
             b.Check_Num->setChecked(true);
             // Of the prices 1.5, Null, 9 and 2, the last two meet the criterion. The 9 is on the
             // level 3 card, so one line remains, numbered 1.
             b.choix_selection->setChecked(true);
         },
         "1\tdit \"oui\"\r\n"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Set before the dialog exists, because its constructor enables the search choice
        // according to Nb_Recherchees.
        Critere_Recherche = QStringLiteral("[Prix] >= 2");
        Nb_Recherchees = 1;
        boite_dialogue_exportation_excel b;
        c.choisir(b);
        const QString fichier = folders.path(QStringLiteral("sortie.xls"));
        // The cases share one path, so bytes left from the previous case would show up in the
        // comparison.
        dialogues.expectSave(fichier);
        b.Command1_Click();
        EXPECT_EQ(Contenu(fichier), c.attendu);
        EXPECT_EQ(b.result(), QDialog::Accepted);
        EXPECT_EQ(dialogues.fileRequests().back().fileName, QStringLiteral("Photos.xls"));
        EXPECT_TRUE(dialogues.fileRequests().back().overwritePrompt);
    }
}

TEST_F(ExportationExcelTest, SystemFieldsAreNamedByTheirRank) {
    boite_dialogue_exportation_excel b;
    b.Check_Nom->setChecked(true);
    b.Check_Systeme->setChecked(true);
    b.List1->findItems(QStringLiteral("Titre"), Qt::MatchExactly)[0]->setSelected(true);
    const QString fichier = folders.path(QStringLiteral("sys.xls"));
    dialogues.expectSave(fichier);
    b.Command1_Click();
    const QByteArray contenu = Contenu(fichier);
    const QByteArray entete = contenu.left(contenu.indexOf("\r\n"));
    QStringList attendus{QStringLiteral("Titre")};
    for (int i = 0; i < 11; ++i) attendus << QStringLiteral("SYS%1").arg(i);
    EXPECT_EQ(QString::fromUtf8(entete), attendus.join(QLatin1Char('\t')));
    // stock$Cible of the first card is SYS1.
    const QList<QByteArray> premiere = contenu.split('\n')[1].split('\t');
    // Index 0 is Titre and index 1 is SYS0, so SYS1 is at index 2.
    EXPECT_EQ(premiere[2], QByteArray("/c/pont.jpg"));
}

TEST_F(ExportationExcelTest, NothingChosenIsRefusedAndCancelKeepsTheDialog) {
    boite_dialogue_exportation_excel b;
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("BOITEEXP"), 12));
    b.Command1_Click();
    EXPECT_EQ(dialogues.beeps(), 1);
    // The number column alone is enough to go on, so the next click reaches the save box.
    b.Check_Num->setChecked(true);
    dialogues.expectSave(std::nullopt);
    b.Command1_Click();
    // Rejected is also the result of a dialog that has not been closed, so this shows that the
    // cancelled save did not accept it.
    EXPECT_EQ(b.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(folders.path(QStringLiteral("Photos.xls"))));
}

TEST_F(ExportationExcelTest, TheCurrentSetIsPreselectedABasketAsAllCards) {
    struct Cas {
        int mode;
        int marquees, recherchees;
        bool tout, marque, selection;
    };
    // The mode picks the button, not the counts: mode 3 has both marked and found cards and still
    // selects all cards, as mode 5 does.
    const Cas cas[] = {
        {0, 2, 0, true, false, false}, {1, 2, 0, false, true, false}, {2, 0, 3, false, false, true},
        {3, 2, 3, true, false, false}, {5, 0, 0, true, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.mode);
        Mode_Selection = c.mode;
        Nb_Marquees = c.marquees;
        Nb_Recherchees = c.recherchees;
        boite_dialogue_exportation_excel b;
        EXPECT_EQ(b.choix_tout->isChecked(), c.tout);
        EXPECT_EQ(b.choix_marque->isChecked(), c.marque);
        EXPECT_EQ(b.choix_selection->isChecked(), c.selection);
        EXPECT_EQ(b.choix_marque->isEnabled(), c.marquees > 0);
        EXPECT_EQ(b.choix_selection->isEnabled(), c.recherchees > 0);
        EXPECT_FALSE(b.Combo1->isEditable());
        // Tab separator and no delimiter, the layout that the "defaults" case writes.
        EXPECT_EQ(b.Combo1->currentIndex(), 0);
        EXPECT_EQ(b.Combo2->currentIndex(), 2);
        EXPECT_EQ(b.List1->count(), 4);
        EXPECT_FALSE(b.Check_Nom->isChecked());
    }
}

}  // namespace
