/*
 * Runs the update of a catalogue from a dBASE table against a real database and compares the card
 * table before and after. A test typically inserts cards, writes maj.dbf, queues the answers to
 * the boxes it expects, starts the update and reads the cards back one column at a time. The key
 * field and the marking option reach the update through the globals Champ_Cle_DBF and
 * Option_Marquage_DBF, which SetUp presets and a test may change before the call. Results are in
 * table order, so one index means the same card in all columns.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/langue.h"
#include "core/ouvrir_catalogue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "exchange/maj_dbf.h"
#include "exchange/majfichierdbf.h"
#include "platform/db/db.h"
#include "testsupport/dbf_files.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using db::Value;
using testsupport::DbfField;
using testsupport::DbfRow;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

// The choice rests on isNull, not on isEmpty: an empty but non-null argument still goes through
// the version with a parameter.
QString Texte(const char* section, int numero, const QString& argument = QString()) {
    return argument.isNull() ? Texte_Langue(QString::fromLatin1(section), numero)
                             : Texte_Langue_Param(QString::fromLatin1(section), numero, argument);
}

// The catalogue "Stock" (Ref Text 20, Prix Double, Note Memo) and the
// cards given; dBASE tables go to "dbf/".
class MajDbfTest : public testsupport::FolderTest {
  protected:
    // A ref left at nullopt is stored as a database null, which makes a card without key.
    struct Carte {
        std::optional<QString> ref;
        double prix = 0;
        bool marque = false;
        int cpt = 0;
    };

    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        // Creer_Table_Fiches receives just the table name and takes the fields from this global
        // list, so the list is filled before the call and emptied after it.
        Champs_Structure = {{QStringLiteral("Ref"), Type_Texte, 20, -1},
                            {QStringLiteral("Prix"), Type_Reel, 0, -1},
                            {QStringLiteral("Note"), Type_Memo, 0, -1}};
        Creer_Table_Fiches(QStringLiteral("Stock"));
        Base_Courante.appendField(QStringLiteral("Stock"), Champ_Refunique());
        Champs_Structure.clear();
        ASSERT_TRUE(QDir().mkpath(dossier()));
        // The tests that call the update directly skip the dialog that sets these two globals.
        // With option 2 the marks stay as they are; with option 1 they are set anew.
        Champ_Cle_DBF = QStringLiteral("Ref");
        Option_Marquage_DBF = 2;
    }
    // The settings and the session are globals that outlive the fixture, so a key or option
    // changed by one test would otherwise reach the next.
    void TearDown() override {
        Reinitialiser_Session();
        Reinitialiser_Parametres();
    }

    // Documents and protection get the same fixed values on all cards ('cible', 'im', 'lab', 2),
    // so a test can tell a value that was kept from one the update replaced.
    void Cartes(const std::vector<Carte>& cartes) {
        for (const Carte& c : cartes) {
            Base_Courante.execute(
                QStringLiteral("insert into [Stock] ([Ref], [Prix], [stock$mark], [stock$cpt], "
                               "[stock$Cible], [stock$imagette], [stock$Label], "
                               "[stock$Protection]) values (?, ?, ?, ?, 'cible', 'im', 'lab', 2)"),
                {c.ref ? Value(*c.ref) : Value::null(), Value(c.prix), Value(c.marque),
                 Value(c.cpt)});
        }
    }

    // Ends with a slash because callers append the file name directly.
    QString dossier() const { return folders.path(QStringLiteral("dbf")) + QLatin1Char('/'); }

    // The file name is fixed to match the "maj" that Mettre_A_Jour passes without extension.
    bool Table(const std::vector<DbfField>& champs, const std::vector<DbfRow>& lignes) {
        return testsupport::writeDbf(dossier() + QStringLiteral("maj.dbf"), champs, lignes);
    }

    void Mettre_A_Jour() {
        Mettre_A_Jour_Depuis_DBF(dossier(), QStringLiteral("maj"), QStringLiteral("Stock"));
    }

    // One column of every card, in table order.
    static std::vector<Value> Colonne(const char* champ) {
        std::vector<Value> v;
        db::Recordset rs = Ouvrir_Table_Fiches(QStringLiteral("Stock"), db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) v.push_back(rs.field(QString::fromLatin1(champ)));
        return v;
    }

    // The summary box: MAJRAP 10, then 17 and the counters not 0.
    static QString Rapport(int maj, int ajout, int sans_cle, std::optional<int> marques) {
        // The total counts rows of the dBASE table, not cards: 4 updated, 2 added and 1 without
        // key give 7. A counter of 0 drops its line, so marques 0 and nullopt give the same text.
        QString r = Texte("MAJRAP", 10, QStringLiteral("Stock")) + QStringLiteral("\n\n") +
                    Texte("MAJRAP", 17, QString::number(maj + ajout + sans_cle));
        if (maj) r += Texte("MAJRAP", 14, QString::number(maj));
        if (ajout) r += Texte("MAJRAP", 15, QString::number(ajout));
        if (sans_cle) r += Texte("MAJRAP", 16, QString::number(sans_cle));
        if (marques && *marques) r += Texte("MAJRAP", 19, QString::number(*marques));
        return r;
    }

    ScriptedDialogs dialogues;
};

// A row may hold fewer values than there are columns: {"A", "1"} leaves NOTE without one.
const std::vector<DbfField> kChamps = {{"REF", 'C', 20}, {"PRIX", 'N', 10, 2}, {"NOTE", 'M', 10}};

TEST_F(MajDbfTest, RowsUpdateTheFirstCardOfTheirKeyOrBecomeNewCards) {
    Cartes(
        {{"A", 1, false, 1}, {"b", 2, false, 2}, {"B", 3, false, 3}, {std::nullopt, 4, false, 7}});
    // An apostrophe ends a string literal in SQL, so the last two keys would break a lookup that
    // pasted them in unescaped.
    ASSERT_TRUE(Table(kChamps, {{"b", "20", "premier"},
                                {"neuf", "30", std::nullopt},
                                {std::nullopt, "40", "sans cl\xE9"},
                                {"B", "21", "second"},
                                {"NEUF", "31", std::nullopt},
                                {"l'apostrophe", "50", std::nullopt},
                                {"L'APOSTROPHE", "51", std::nullopt}}));
    // Updates are "b", "B", "NEUF" and "L'APOSTROPHE", the last two hitting cards that earlier
    // rows of the same table added. "neuf" and "l'apostrophe" are the 2 additions, and the row
    // without key is the 1.
    dialogues.expectMessage(Answer::Ok, Rapport(4, 2, 1, std::nullopt));
    Mettre_A_Jour();

    // "b" and "B" are one key: the first card of it takes both rows, the
    // later row's values last; so do the new card "neuf" and "l'apostrophe".
    EXPECT_EQ(Colonne("Ref"),
              (std::vector<Value>{Value("A"), Value("B"), Value("B"), Value::null(), Value("NEUF"),
                                  Value::null(), Value("L'APOSTROPHE")}));
    // The third card also has the key "B" but keeps its price 3, because both rows go to the first
    // match.
    EXPECT_EQ(Colonne("Prix"), (std::vector<Value>{Value(1.0), Value(21.0), Value(3.0), Value(4.0),
                                                   Value(31.0), Value(40.0), Value(51.0)}));
    // New cards are numbered on from the highest number in use, 7, and not from the count of
    // cards, 4.
    EXPECT_EQ(Colonne("stock$cpt"), (std::vector<Value>{Value(1), Value(2), Value(3), Value(7),
                                                        Value(8), Value(9), Value(10)}));
    EXPECT_EQ(Colonne("Note")[1], Value::memo(QStringLiteral("second")));
    // The byte E9 of the row comes back as the character U+00E9, so memo text is decoded on the
    // way in.
    EXPECT_EQ(Colonne("Note")[5], Value::memo(QStringLiteral("sans cl\xE9")));
    // A card found keeps its number, protection and documents.
    EXPECT_EQ(Colonne("stock$Protection")[1], Value(2));
    EXPECT_EQ(Colonne("stock$Cible")[1], Value("cible"));
    EXPECT_EQ(Colonne("stock$Cible")[4], Value(QString()));
    EXPECT_EQ(Colonne("stock$mark")[4], Value(false));
}

TEST_F(MajDbfTest, TheMarkingOptionMarksExactlyTheCardsTheTableDoesNotName) {
    std::vector<Carte> cartes;
    std::vector<DbfRow> lignes;
    // Each third card starts marked, which makes a pattern that option 2 must preserve and option
    // 1 must wipe out. The table names r11 to r100 in lower case, leaving R1 to R10 unnamed.
    for (int i = 1; i <= 100; ++i) {
        cartes.push_back({QStringLiteral("R%1").arg(i), 1, i % 3 == 0, i});
        if (i > 10) lignes.push_back({QByteArray("r") + QByteArray::number(i), "2"});
    }
    cartes.push_back({std::nullopt, 1, false, 101});
    Cartes(cartes);
    ASSERT_TRUE(Table(kChamps, lignes));
    const std::vector<Value> avant = Colonne("stock$mark");

    dialogues.expectMessage(Answer::Ok, Rapport(90, 0, 0, std::nullopt));
    Mettre_A_Jour();
    EXPECT_EQ(Colonne("stock$mark"), avant);

    // Old marks go first: R12 starts marked and ends unmarked because the table names it. The card
    // without key, at index 100, is not marked either, which is why the count is 10 and not 11.
    Option_Marquage_DBF = 1;
    dialogues.expectMessage(Answer::Ok, Rapport(90, 0, 0, 10));
    Mettre_A_Jour();
    const std::vector<Value> marques = Colonne("stock$mark");
    for (size_t i = 0; i < marques.size(); ++i) {
        EXPECT_EQ(marques[i], Value(i < 10)) << i;
    }
}

TEST_F(MajDbfTest, ThePictureColumnReplacesTheDocumentUnlessItReadsNull) {
    Cartes({{"A", 1, false, 1}, {"B", 2, false, 2}, {"C", 3, false, 3}});
    // Card A has the word "null" as text and keeps its document. B has a path and C has no value
    // at all: both lose the old target, thumbnail and label, and B's path becomes the source.
    ASSERT_TRUE(
        Table({{"REF", 'C', 20}, {"orvantel", 'C', 40}, {"PRIX", 'N', 5}, {"NOTE", 'M', 10}},
              {{"A", "null", "1"}, {"B", "/images/b.jpg", "2"}, {"C", std::nullopt, "3"}}));
    dialogues.expectMessage(Answer::Ok);
    Mettre_A_Jour();
    EXPECT_EQ(Colonne("stock$Source"),
              (std::vector<Value>{Value::null(), Value("/images/b.jpg"), Value::null()}));
    EXPECT_EQ(Colonne("stock$Cible"),
              (std::vector<Value>{Value("cible"), Value(QString()), Value(QString())}));
    EXPECT_EQ(Colonne("stock$imagette"),
              (std::vector<Value>{Value("im"), Value(QString()), Value(QString())}));
    EXPECT_EQ(Colonne("stock$Label"),
              (std::vector<Value>{Value("lab"), Value(QString()), Value(QString())}));
}

TEST_F(MajDbfTest, ARefusedStructureChangesNothingMarksIncluded) {
    Cartes({{"A", 1, true, 1}, {"B", 2, false, 2}});
    // The table has no NOTE column, so it lacks one of the catalogue's fields.
    ASSERT_TRUE(Table({{"REF", 'C', 20}, {"PRIX", 'N', 5}}, {{"A", "9"}}));
    Option_Marquage_DBF = 1;
    dialogues.expectMessage(Answer::Ok, Texte("IMPORT", 33));
    dialogues.expectMessage(Answer::Ok, Texte("MAJRAP", 9));
    Mettre_A_Jour();
    // With option 1 a run that went ahead would have cleared the mark of A, so the structure has
    // to be checked before the marks are touched.
    EXPECT_EQ(Colonne("stock$mark"), (std::vector<Value>{Value(true), Value(false)}));
    EXPECT_EQ(Colonne("Prix"), (std::vector<Value>{Value(1.0), Value(2.0)}));
    EXPECT_EQ(dialogues.beeps(), 1);
}

TEST_F(MajDbfTest, ANumericKeyForATextFieldStopsWithTheErrorBoxKeepingWhatWasWritten) {
    Cartes({{"1", 1, true, 1}});
    // The order of the rows matters: the one without key needs no lookup and is written as a new
    // card, then the numeric key 1 meets the text field and ends the run.
    ASSERT_TRUE(Table({{"REF", 'N', 5}, {"PRIX", 'N', 5}, {"NOTE", 'M', 10}},
                      {{std::nullopt, "5"}, {"1", "6"}}));
    Option_Marquage_DBF = 1;
    dialogues.expectMessage(Answer::Ok, Texte("ORVANTEL", 1));
    Mettre_A_Jour();
    // The row without key came first and stays; the marks were cleared.
    EXPECT_EQ(Colonne("Prix"), (std::vector<Value>{Value(1.0), Value(5.0)}));
    // Cards the table does not name get their marks after the rows, so a run that stops on a row
    // leaves none marked.
    EXPECT_EQ(Colonne("stock$mark"), (std::vector<Value>{Value(false), Value(false)}));
}

TEST_F(MajDbfTest, AnEmptyTableReachesTheSummary) {
    Cartes({{"A", 1, false, 1}, {std::nullopt, 2, false, 2}});
    ASSERT_TRUE(Table(kChamps, {}));
    Option_Marquage_DBF = 1;
    // With no rows the card "A" counts as unnamed and is marked, while the card without key is
    // left out again.
    dialogues.expectMessage(Answer::Ok, Rapport(0, 0, 0, 1));
    Mettre_A_Jour();
    EXPECT_EQ(Colonne("stock$mark"), (std::vector<Value>{Value(true), Value(false)}));
}

TEST_F(MajDbfTest, AnUnreadableTableIsNamedAndChangesNothing) {
    ASSERT_TRUE(Table(kChamps, {{"A", "1"}}));
    // A dBASE header takes 32 bytes plus 32 for each field, so a cut at 50 bytes falls inside the
    // first field description.
    ASSERT_TRUE(testsupport::truncateFile(dossier() + QStringLiteral("maj.dbf"), 50));
    // The message carries the name as the update builds it, with the extension in capitals,
    // whatever the case of the file on disk.
    dialogues.expectMessage(Answer::Ok, Texte("IMPORT", 8, dossier() + QStringLiteral("maj.DBF")));
    Mettre_A_Jour();
}

TEST_F(MajDbfTest, TheDialogOffersTheKeyFieldsAndWantsOne) {
    Catalogue_Choisi = QStringLiteral("Stock");
    // A yes/no field joins the memo Note as a field that must not be offered as key.
    Base_Courante.appendField(QStringLiteral("Stock"), [] {
        db::FieldDef f;
        f.name = QStringLiteral("Vu");
        f.type = db::FieldType::Boolean;
        return f;
    }());
    Fichier_DBF = dossier() + QStringLiteral("maj.dbf");
    MajFichierDBF d;
    QStringList offerts;
    for (int i = 0; i < d.Combo1->count(); ++i) offerts << d.Combo1->itemText(i);
    EXPECT_EQ(offerts, (QStringList{QStringLiteral("Ref"), QStringLiteral("Prix")}));
    // Nothing is preselected, so pressing OK at once gives the message and leaves Maj_DBF_Ok
    // false.
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
    EXPECT_EQ(d.Label2->text(), QStringLiteral("Stock"));
    EXPECT_EQ(d.Label4->text(), Fichier_DBF);

    dialogues.expectMessage(Answer::Ok, Texte("MAJRAP", 12));
    d.Bouton_OK->click();
    EXPECT_FALSE(Maj_DBF_Ok);

    // Index 1 is "Prix" in the list checked above. The second option button stores 1, replacing
    // the 2 from SetUp.
    d.Combo1->setCurrentIndex(1);
    d.Option1[1]->click();
    d.Bouton_OK->click();
    EXPECT_TRUE(Maj_DBF_Ok);
    EXPECT_EQ(Champ_Cle_DBF, QStringLiteral("Prix"));
    EXPECT_EQ(Option_Marquage_DBF, 1);
}

TEST_F(MajDbfTest, TheCommandGoesFromTheCatalogueToTheSummary) {
    Cartes({{"A", 1, false, 1}});
    ASSERT_TRUE(Table(kChamps, {{"a", "7"}}));
    // The script follows the order of the command: choice of catalogue, choice of file, key
    // dialog, summary. Each handler has to close its own dialog for the next step to come.
    dialogues.expectModal([](QWidget* w) {
        auto* choix = static_cast<Ouvrir_catalogue*>(w);
        choix->Liste_catalogue->setCurrentRow(0);
        choix->Bouton_OK_Click();
    });
    dialogues.expectOpen(dossier() + QStringLiteral("maj.dbf"));
    dialogues.expectModal([](QWidget* w) {
        auto* d = static_cast<MajFichierDBF*>(w);
        d->Combo1->setCurrentIndex(0);
        d->Bouton_OK->click();
    });
    dialogues.expectMessage(Answer::Ok, Rapport(1, 0, 0, std::nullopt));
    Menu_Mettre_A_Jour_DBF(nullptr);
    EXPECT_EQ(Colonne("Prix"), std::vector<Value>{Value(7.0)});
    EXPECT_EQ(Titre_Dialogue_Catalogue, Texte("IMPORT", 31));
}

}  // namespace
