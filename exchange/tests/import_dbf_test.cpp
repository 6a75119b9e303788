/*
 * Imports dBASE tables written on the spot into a catalogue database and checks the resulting
 * table, registry row, storage folder and card count. The first tests call Importer_Table_DBF
 * directly with a folder, a table name and a catalogue name. Those on CommandeImportTest go
 * through Menu_Importer_DBF, where the file dialog and Importcata supply these values, or work on
 * Importcata alone. The steps share globals: Total_Fiches decides how much room is left, and
 * Nom_Cata_Import, Dossier_Impose and Dossier_Choisi carry the dialog's result. A refused or
 * failed import must leave no table, no registry row and no folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "core/langue.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "documents/choix_rep.h"
#include "exchange/import_dbf.h"
#include "exchange/importcata.h"
#include "platform/db/db.h"
#include "testsupport/dbf_files.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using db::FieldType;
using db::Value;
using testsupport::DbfField;
using testsupport::DbfOptions;
using testsupport::DbfRow;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

// A catalogue database holding "Photos" with three cards, whose count
// Total_Fiches has not taken yet; dBASE tables are written in "dbf/".
class ImportDbfTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Reinitialiser_Parametres();
        Reinitialiser_Session();
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        // Creer_Table_Fiches is given only a name and takes the columns from this global. It is
        // emptied again below so that an import does not start with the columns of "Photos".
        Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 40, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        for (int i = 0; i < 3; ++i) {
            // Inserted by plain SQL, which leaves Total_Fiches behind the real number of cards; an
            // import has to count these three itself.
            Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre]) values ('x')"));
        }
        Champs_Structure.clear();
        ASSERT_TRUE(QDir().mkpath(dossier()));
    }
    void TearDown() override {
        // One test switches the default locale to French, and the setting is global to the
        // process.
        QLocale::setDefault(QLocale::c());
        Reinitialiser_Session();
        Reinitialiser_Parametres();
    }

    // Ends with a slash, as the import receives it; dbf() appends file names directly.
    QString dossier() const { return folders.path(QStringLiteral("dbf")) + QLatin1Char('/'); }
    QString dbf(const QString& nom) const { return dossier() + nom; }

    // True as soon as either half is there, the table or the registry row, so EXPECT_FALSE on it
    // proves that both are missing.
    static bool Existe(const QString& catalogue) {
        return Base_Courante.hasTable(catalogue) ||
               !Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Snapshot).eof();
    }
    static QString Registre(const QString& catalogue, const char* colonne) {
        db::Recordset r = Ouvrir_Ligne_Registre(catalogue, db::RecordsetType::Snapshot);
        // The marker text tells a missing row from a row whose column is empty.
        return r.eof() ? QStringLiteral("<aucune ligne>")
                       : r.field(QString::fromLatin1(colonne)).toString();
    }
    // The values of one field of every card, in table order.
    static std::vector<Value> Colonne(const QString& catalogue, const QString& champ) {
        std::vector<Value> v;
        db::Recordset rs = Ouvrir_Table_Fiches(catalogue, db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) v.push_back(rs.field(champ));
        return v;
    }
    // Where the pictures go when no folder has been chosen: a folder named after the catalogue,
    // under the program folder.
    QString Dossier_Defaut(const QString& catalogue) const {
        return folders.programDir() + QLatin1Char('/') + catalogue;
    }

    ScriptedDialogs dialogues;
};

TEST_F(ImportDbfTest, EveryFieldTypeIsImportedWithItsPictureColumnAndNumberedCards) {
    // 312 characters in all (8 + 300 + 4), longer than the 255 that stock$Source keeps.
    const QByteArray chemin_long = "/images/" + QByteArray(300, 'p') + ".jpg";
    // One column of each kind, then three rows: a full one, one marked as deleted and one with no
    // values. The column named "Orvantel" is the picture column, whatever its case, and feeds
    // stock$Source instead of becoming a field. The 'B' column is left out of the catalogue.
    ASSERT_TRUE(testsupport::writeDbf(
        dbf("Table.dbf"),
        {{"NOM", 'C', 12},
         {"PRIX", 'N', 8, 2},
         {"POIDS", 'F', 10, 3},
         {"VU", 'L', 1},
         {"PRISE", 'D', 8},
         {"Orvantel", 'M', 10},
         {"BLOB", 'B', 10},
         {"NOTE", 'M', 10},
         {"AUTRE", 'C', 5}},
        {{"\x82t\x82", "1.5", "2", "T", "20210314", chemin_long, "x", "ligne 1\r\nligne 2", "a"},
         {"efface", "1", "1", "F", "20000101", "/x.jpg", "x", "y", "b"},
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
          std::nullopt, std::nullopt, std::nullopt}},
        [] {
            // Rows are counted from 0 here, so the deleted one is "efface". Under the chosen page,
            // byte 0x82 must be read as "é", which turns the first name into "été".
            auto o = DbfOptions::page("LDID/2");
            o.deleted = {1};
            return o;
        }()));
    // French writes decimals with a comma. The "1.5" in the table must still be read as 1.5,
    // whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    Importer_Table_DBF(dossier(), QStringLiteral("Table"), QStringLiteral("Import"));
    EXPECT_TRUE(dialogues.messages().empty());

    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Import"));
    std::vector<std::pair<QString, FieldType>> champs;
    for (const db::FieldDef& f : t.fields) champs.emplace_back(f.name, f.type);
    // Seven user fields in the order of the table, then the eleven stock$ fields added to each
    // catalogue. The order counts, since the vectors are compared element by element.
    const std::vector<std::pair<QString, FieldType>> attendus = {
        {"NOM", FieldType::Text},
        {"PRIX", FieldType::Double},
        {"POIDS", FieldType::Double},
        {"VU", FieldType::Boolean},
        {"PRISE", FieldType::Date},
        {"NOTE", FieldType::Memo},
        {"AUTRE", FieldType::Text},
        {"stock$Source", FieldType::Text},
        {"stock$Cible", FieldType::Text},
        {"stock$mark", FieldType::Boolean},
        {"stock$cpt", FieldType::Long},
        {"stock$imagette", FieldType::Text},
        {"stock$Label", FieldType::Text},
        {"stock$Musique", FieldType::Text},
        {"stock$Extra", FieldType::Memo},
        {"stock$Protection", FieldType::Long},
        {"stock$MotdePasse", FieldType::Text},
        {"stock$MotdePasse1", FieldType::Text}};
    EXPECT_EQ(champs, attendus);
    EXPECT_EQ(t.field(QStringLiteral("NOM"))->size, 12);
    EXPECT_EQ(t.field(QStringLiteral("AUTRE"))->size, 5);

    // The first Text column supplies the field for file names; AUTRE is Text too but comes later.
    EXPECT_EQ(Registre(QStringLiteral("Import"), "ChampsNomsFichier"), QStringLiteral("NOM"));
    EXPECT_EQ(Registre(QStringLiteral("Import"), "CheminStockageImages"),
              Dossier_Defaut(QStringLiteral("Import")));
    EXPECT_TRUE(QDir(Dossier_Defaut(QStringLiteral("Import"))).exists());

    // Two values for three rows: the deleted row is skipped, while the row without values still
    // makes a card, with nulls.
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("NOM")),
              (std::vector<Value>{Value(QStringLiteral("été")), Value::null()}));
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("PRIX")),
              (std::vector<Value>{Value(1.5), Value::null(FieldType::Double)}));
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("VU")),
              (std::vector<Value>{Value(true), Value::null(FieldType::Boolean)}));
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("PRISE")),
              (std::vector<Value>{Value(QDate(2021, 3, 14)), Value::null(FieldType::Date)}));
    // The line break inside the memo is kept as it is, and the value stays a memo instead of
    // becoming plain text.
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("NOTE"))[0],
              Value::memo(QStringLiteral("ligne 1\r\nligne 2")));
    // Cut to the field's 255 characters without a message; a path that is too long does not stop
    // the import.
    EXPECT_EQ(
        Colonne(QStringLiteral("Import"), QStringLiteral("stock$Source")),
        (std::vector<Value>{Value(QString::fromLatin1(chemin_long.left(255))), Value::null()}));
    // The cards are numbered as they are written, so the deleted row leaves no gap between 1 and
    // 2.
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("stock$cpt")),
              (std::vector<Value>{Value(1), Value(2)}));
    // An empty text and not a null, unlike the imported columns that had no value.
    EXPECT_EQ(Colonne(QStringLiteral("Import"), QStringLiteral("stock$Label")),
              (std::vector<Value>{Value(QString()), Value(QString())}));
    // The three cards of "Photos", counted on the way, plus the two imported.
    EXPECT_EQ(Total_Fiches, 5);
}

// A table of `n` columns: column i named "C<i>", of type `type(i)`, one row.
std::vector<DbfField> Colonnes(int n, const std::function<char(int)>& type,
                               std::vector<QByteArray>& noms) {
    // The fields receive constData() pointers into noms, so the caller keeps that vector and
    // should not refill it while the fields are in use. All names are stored before the first
    // pointer is taken.
    noms.clear();
    for (int i = 1; i <= n; ++i) noms.push_back("C" + QByteArray::number(i));
    std::vector<DbfField> champs;
    for (int i = 1; i <= n; ++i) {
        const char t = type(i);
        // A logical column is one byte wide; the others get 4. Column i has its name at index i -
        // 1.
        champs.push_back({noms[static_cast<size_t>(i - 1)].constData(), t, t == 'L' ? 1 : 4});
    }
    return champs;
}

// Columns past the 58th are ignored both when looking for a Text column and when looking for the
// picture column. The first table is refused for lack of a Text column although its 59th is one;
// the second is imported without its pictures.
TEST_F(ImportDbfTest, OnlyTheFirst58ColumnsCount) {
    std::vector<QByteArray> noms;
    // Seventy columns whose only Text column is the 59th: no catalogue.
    ASSERT_TRUE(testsupport::writeDbf(dbf("large.dbf"),
                                      Colonnes(
                                          70, [](int i) { return i == 59 ? 'C' : 'N'; }, noms),
                                      {DbfRow(70, QByteArray("1"))}));
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("CREACATA"), 15));
    Importer_Table_DBF(dossier(), QStringLiteral("large"), QStringLiteral("Large"));
    EXPECT_FALSE(Existe(QStringLiteral("Large")));
    EXPECT_FALSE(QDir(Dossier_Defaut(QStringLiteral("Large"))).exists());

    // Seventy Text columns, the picture column 60th: 58 user fields.
    std::vector<DbfField> champs = Colonnes(
        70, [](int) { return 'C'; }, noms);
    champs[59].name = "ORVANTEL";
    ASSERT_TRUE(testsupport::writeDbf(dbf("large2.dbf"), champs, {DbfRow(70, QByteArray("v"))}));
    Importer_Table_DBF(dossier(), QStringLiteral("large2"), QStringLiteral("Large2"));
    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Large2"));
    // 58 user fields plus the eleven stock$ fields, 69 in all. C58 at index 57 is the last one
    // taken from the table.
    EXPECT_EQ(t.fields.size(), 58u + 11u);
    EXPECT_EQ(t.fields[57].name, QStringLiteral("C58"));
    // The row holds "v" in the ORVANTEL column, so a null here shows that the column was not read.
    EXPECT_EQ(Colonne(QStringLiteral("Large2"), QStringLiteral("stock$Source")),
              std::vector<Value>{Value::null()});
}

TEST_F(ImportDbfTest, AnEmptyTableMakesACatalogueWithoutCards) {
    ASSERT_TRUE(testsupport::writeDbf(dbf("vide.dbf"), {{"NOM", 'C', 10}}, {}));
    Importer_Table_DBF(dossier(), QStringLiteral("vide"), QStringLiteral("Vide"));
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Vide")));
    EXPECT_EQ(Registre(QStringLiteral("Vide"), "ChampsNomsFichier"), QStringLiteral("NOM"));
    EXPECT_TRUE(QDir(Dossier_Defaut(QStringLiteral("Vide"))).exists());
    EXPECT_TRUE(Colonne(QStringLiteral("Vide"), QStringLiteral("NOM")).empty());
    // No card came in, but the three of "Photos" have now been counted.
    EXPECT_EQ(Total_Fiches, 3);
}

TEST_F(ImportDbfTest, TheLimitOfAllCardsOffersTheRoomLeftOrRefuses) {
    std::vector<DbfRow> lignes;
    for (int i = 1; i <= 25; ++i) lignes.push_back({QByteArray::number(i)});
    ASSERT_TRUE(testsupport::writeDbf(dbf("t25.dbf"), {{"NOM", 'C', 10}}, lignes));
    // The offer joins three texts: the limit of 200000, the 25 cards of the table and the 10 that
    // still fit.
    const QString offre =
        Texte_Langue_Param(QStringLiteral("IMPORT"), 3, QStringLiteral("200000")) +
        Texte_Langue_Param(QStringLiteral("IMPORT"), 4, QStringLiteral("25")) +
        Texte_Langue_Param(QStringLiteral("IMPORT"), 5, QStringLiteral("10"));

    // Leaves room for 10 of the 25 rows. The refused import must not change this total, or the
    // second one would not show the same offer.
    Total_Fiches = Limite_Fiches - 10;
    dialogues.expectMessage(Answer::Cancel, offre);
    Importer_Table_DBF(dossier(), QStringLiteral("t25"), QStringLiteral("Refus"));
    EXPECT_FALSE(Existe(QStringLiteral("Refus")));
    // Ok and Cancel mark the offer, and Coupe_A_L_Offre recognises it by these buttons.
    EXPECT_EQ(dialogues.messages().back().buttons, platform::forms::Buttons::OkCancel);

    dialogues.expectMessage(Answer::Ok, offre);
    Importer_Table_DBF(dossier(), QStringLiteral("t25"), QStringLiteral("Dix"));
    std::vector<Value> numeros;
    for (int i = 1; i <= 10; ++i) numeros.push_back(Value(i));
    // The first ten rows are taken, in the order of the table, and numbered 1 to 10.
    EXPECT_EQ(Colonne(QStringLiteral("Dix"), QStringLiteral("stock$cpt")), numeros);
    EXPECT_EQ(Colonne(QStringLiteral("Dix"), QStringLiteral("NOM")).back(), Value("10"));
    EXPECT_EQ(Total_Fiches, Limite_Fiches);

    // The total now stands exactly at the limit, so there is nothing to offer: the message ends
    // with text 6 in place of the two counts and the import stops there.
    dialogues.expectMessage(
        Answer::Ok, Texte_Langue_Param(QStringLiteral("IMPORT"), 3, QStringLiteral("200000")) +
                        Texte_Langue(QStringLiteral("IMPORT"), 6));
    Importer_Table_DBF(dossier(), QStringLiteral("t25"), QStringLiteral("Plein"));
    EXPECT_FALSE(Existe(QStringLiteral("Plein")));
}

// Answers as the script says, and cuts the table to `taille` bytes when the
// room offer shows, that is once the table is open and before its copy.
class Coupe_A_L_Offre : public ScriptedDialogs {
  public:
    Coupe_A_L_Offre(QString chemin, qint64 taille) : chemin_(std::move(chemin)), taille_(taille) {}
    Answer message(const platform::forms::MessageRequest& demande) override {
        // The read error also comes through here but with other buttons, so the file is cut once,
        // at the offer, before the scripted answer lets the copy begin.
        if (demande.buttons == platform::forms::Buttons::OkCancel) {
            EXPECT_TRUE(testsupport::truncateFile(chemin_, taille_));
        }
        return ScriptedDialogs::message(demande);
    }

  private:
    QString chemin_;
    qint64 taille_;
};

// The offer box is the one moment when the test can act between the opening of the table and its
// copy, so the total is chosen to make it appear. The table is cut there, the import fails in the
// middle, and the same import is then run again on the restored file.
TEST_F(ImportDbfTest, ATableCutShortDuringTheCopyLeavesNoTraceAndTheSameImportThenSucceeds) {
    // 6,000 rows of 101 bytes: more than the reader holds at a time, so the
    // rows past the cut are read from the file during the copy.
    constexpr int kLignes = 6000;
    constexpr int kGardees = 3000;
    std::vector<DbfRow> lignes;
    for (int i = 1; i <= kLignes; ++i) lignes.push_back({QByteArray::number(i)});
    ASSERT_TRUE(testsupport::writeDbf(dbf("coupee.dbf"), {{"NOM", 'C', 100}}, lignes));
    QByteArray entiere;
    {
        QFile f(dbf("coupee.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Kept whole in memory, to measure the header and to put the table back after the cut.
        entiere = f.readAll();
    }
    // Each row takes 101 bytes, a deletion flag and 100 characters, and the file ends with one
    // closing byte. What remains of the size is the header.
    const qint64 entete = entiere.size() - 1 - qint64{kLignes} * 101;

    // Leaves room for 5999 cards, one fewer than the 6000 rows, which is just enough to bring up
    // the offer.
    const int total = Limite_Fiches - (kLignes - 1);
    Total_Fiches = total;
    {
        // Cuts on a row boundary after 3000 rows, so the rows before it are intact and the failure
        // comes from the missing ones. While it lives, this script answers in place of the
        // fixture's own.
        Coupe_A_L_Offre coupe(dbf("coupee.dbf"), entete + qint64{kGardees} * 101);
        coupe.expectMessage(Answer::Ok);  // the room offer
        coupe.expectMessage(Answer::Ok);  // the read error
        Importer_Table_DBF(dossier(), QStringLiteral("coupee"), QStringLiteral("Coupee"));
        ASSERT_EQ(coupe.messages().size(), 2u);
        // The error box names the read error by its number.
        EXPECT_TRUE(coupe.messages()[1].text.contains(QString::number(db::kDiskError)))
            << qPrintable(coupe.messages()[1].text);
    }
    // Nothing of the catalogue: no table, no registry row, no folder.
    EXPECT_FALSE(Base_Courante.hasTable(QStringLiteral("Coupee")));
    EXPECT_EQ(Registre(QStringLiteral("Coupee"), "NomCatalogue"), QStringLiteral("<aucune ligne>"));
    EXPECT_FALSE(QFileInfo::exists(Dossier_Defaut(QStringLiteral("Coupee"))));
    // The rows copied before the error must not stay in the count.
    EXPECT_EQ(Total_Fiches, total);

    // The whole table back: the same import makes the whole catalogue, in
    // its own folder (not a numbered one).
    {
        QFile f(dbf("coupee.dbf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(entiere), entiere.size());
    }
    Total_Fiches = 0;  // counted again: room for all
    Importer_Table_DBF(dossier(), QStringLiteral("coupee"), QStringLiteral("Coupee"));
    const std::vector<Value> noms = Colonne(QStringLiteral("Coupee"), QStringLiteral("NOM"));
    ASSERT_EQ(noms.size(), static_cast<size_t>(kLignes));
    // The last name is "6000": with room for all the rows, none is left out this time.
    EXPECT_EQ(noms.back(), Value(QString::number(kLignes)));
    EXPECT_EQ(Registre(QStringLiteral("Coupee"), "CheminStockageImages"),
              Dossier_Defaut(QStringLiteral("Coupee")));
}

// The whole command: file dialog, Importcata, import.
class CommandeImportTest : public ImportDbfTest {
  protected:
    // Queues the file dialog's answer and the dialog's name and folder.
    void Choisir(const QString& fichier, std::optional<QString> nom,
                 std::optional<QString> repertoire = std::nullopt) {
        // The file dialog comes first, and its answer decides what Importcata proposes. An absent
        // nom presses Cancel in Importcata; an absent repertoire leaves the proposed folder as it
        // stands.
        dialogues.expectOpen(fichier);
        // Captured by value, because the lambda runs when the dialog opens, after Choisir has
        // returned.
        dialogues.expectModal([nom, repertoire](QWidget* w) {
            auto* d = static_cast<Importcata*>(w);
            if (!nom) {
                d->Bouton_Annuler->click();
                return;
            }
            d->NomFile->setText(*nom);
            if (repertoire) d->Repstock->setText(*repertoire);
            d->Bouton_Ok->click();
        });
    }
};

TEST_F(CommandeImportTest, AHyphenedFileIsReadAsItsOwnTableAndOnlyTheNameLosesTheHyphen) {
    // The two files differ only by the hyphen and by their content. Reading "tiret" back proves
    // that the file chosen was opened, and not the one whose name matches the cleaned catalogue
    // name.
    ASSERT_TRUE(testsupport::writeDbf(dbf("Mes-Photos.dbf"), {{"NOM", 'C', 10}}, {{"tiret"}}));
    ASSERT_TRUE(testsupport::writeDbf(dbf("MesPhotos.dbf"), {{"NOM", 'C', 10}}, {{"autre"}}));
    QString propose, repertoire;
    dialogues.expectOpen(dbf("Mes-Photos.dbf"));
    dialogues.expectModal([&](QWidget* w) {
        auto* d = static_cast<Importcata*>(w);
        propose = d->NomFile->text();
        repertoire = d->Repstock->text();
        d->Bouton_Ok->click();
    });
    Menu_Importer_DBF(nullptr);
    // The hyphen is still in the proposal and goes away on OK: "mes-photos" becomes the catalogue
    // "mesphotos". The proposed folder takes the first 8 characters, "mes-phot".
    EXPECT_EQ(propose, QStringLiteral("mes-photos"));
    // The folder as it is written (the test folder's name has capitals); the
    // proposed name lower-cased.
    EXPECT_EQ(repertoire, dossier() + QStringLiteral("mes-phot"));
    EXPECT_EQ(Colonne(QStringLiteral("mesphotos"), QStringLiteral("NOM")),
              std::vector<Value>{Value("tiret")});
    // The proposal kept: the default folder, not the proposal.
    EXPECT_EQ(Registre(QStringLiteral("mesphotos"), "CheminStockageImages"),
              Dossier_Defaut(QStringLiteral("mesphotos")));
    const platform::forms::FileRequest& demande = dialogues.fileRequests().front();
    EXPECT_EQ(demande.filter, QStringLiteral("Table DBF (*.dbf)|*.dbf"));
    EXPECT_EQ(demande.fileName, QStringLiteral("*.dbf"));
    EXPECT_TRUE(demande.mustExist);
}

TEST_F(CommandeImportTest, TheNameIsCutTo30AndAChosenFolderIsKept) {
    ASSERT_TRUE(testsupport::writeDbf(dbf("t.dbf"), {{"NOM", 'C', 10}}, {{"un"}}));
    const QString choisi = folders.path(QStringLiteral("ailleurs/images"));
    // 45 letters typed, 30 kept. The slash at the end of the folder is dropped before it is
    // stored, and the folder, which did not exist, is created.
    Choisir(dbf("t.dbf"), QString(45, QLatin1Char('n')), choisi + QLatin1Char('/'));
    Menu_Importer_DBF(nullptr);
    const QString nom(30, QLatin1Char('n'));
    EXPECT_EQ(Colonne(nom, QStringLiteral("NOM")), std::vector<Value>{Value("un")});
    EXPECT_EQ(Registre(nom, "CheminStockageImages"), choisi);
    EXPECT_TRUE(QDir(choisi).exists());
}

TEST_F(CommandeImportTest, CancelInEitherDialogDoesNothing) {
    ASSERT_TRUE(testsupport::writeDbf(dbf("t.dbf"), {{"NOM", 'C', 10}}, {{"un"}}));
    // Without a file the command ends at once, so no answer is queued for Importcata.
    dialogues.expectOpen(std::nullopt);
    Menu_Importer_DBF(nullptr);
    Choisir(dbf("t.dbf"), std::nullopt);
    Menu_Importer_DBF(nullptr);
    EXPECT_FALSE(Existe(QStringLiteral("t")));
    EXPECT_TRUE(dialogues.messages().empty());
}

// Names holding "%", "%1" or "%2" are names like any other: as the table's
// fields (with their size rule) and in the catalogue's name.
TEST_F(CommandeImportTest, PercentSignsInFieldAndCatalogueNamesAreKeptAsTyped) {
    // The "%1%2" in a value checks the data as well as the names. Building the SQL with
    // QString::arg would replace such markers and damage either one.
    ASSERT_TRUE(testsupport::writeDbf(dbf("ventes.dbf"),
                                      {{"TVA%1", 'C', 5}, {"P%2X", 'C', 8}, {"Q%", 'N', 6}},
                                      {{"abc", "%1%2", "12"}, {"de", "x", "3"}}));
    struct Cas {
        const char* nom;   // typed in the dialog
        const char* cree;  // the catalogue's name
    };
    for (const Cas& c : {Cas{"Ventes%1", "Ventes%1"}, Cas{"V%2%1", "V%2%1"}, Cas{"100%", "100%"}}) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.cree);
        Choisir(dbf("ventes.dbf"), QString::fromLatin1(c.nom));
        Menu_Importer_DBF(nullptr);
        ASSERT_TRUE(Base_Courante.hasTable(nom));
        EXPECT_EQ(Colonne(nom, QStringLiteral("TVA%1")),
                  (std::vector<Value>{Value("abc"), Value("de")}));
        EXPECT_EQ(Colonne(nom, QStringLiteral("P%2X")),
                  (std::vector<Value>{Value("%1%2"), Value("x")}));
        EXPECT_EQ(Colonne(nom, QStringLiteral("Q%")),
                  (std::vector<Value>{Value(12.0), Value(3.0)}));
        EXPECT_EQ(Registre(nom, "ChampsNomsFichier"), QStringLiteral("TVA%1"));
        EXPECT_EQ(Registre(nom, "CheminStockageImages"), Dossier_Defaut(nom));
        // The field's size holds under its own name.
        const QString insertion = QStringLiteral("insert into ") + db::quoteIdentifier(nom) +
                                  QStringLiteral(" ([TVA%1]) values (?)");
        // TVA%1 is 5 characters wide in the table: "12345" fits and "123456" must be turned down.
        // A size rule attached to a garbled field name would let the sixth character in.
        EXPECT_NO_THROW(Base_Courante.execute(insertion, {Value("12345")}));
        try {
            Base_Courante.execute(insertion, {Value("123456")});
            // Reached only if no error was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "a sixth character was taken";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), db::kFieldTooSmall);
        }
    }
    EXPECT_TRUE(dialogues.messages().empty());
}

// Each table or name below is refused with its message, leaving no table,
// registry row or folder behind.
TEST_F(CommandeImportTest, HostileTablesAndNamesLeaveNothingBehind) {
    // A marker and not a real text: the expected message names the file, which is known only
    // inside the loop.
    const QString illisible = QStringLiteral("IMPORT/8");
    struct Cas {
        const char* table;
        std::vector<DbfField> champs;
        // Runs after the table has been written correctly, so each case differs from a good file
        // in one place.
        std::function<bool(const QString& dbf)> abimer;
        QString message;  // "IMPORT/8": that text naming the file
        // The name typed in the dialog. Cases about the file keep this default; those about the
        // name give their own.
        QString nom = QStringLiteral("Essai");
    };
    // Overwrites bytes at one offset of the file. The values are copied into the returned
    // function, which is called long after patch has returned.
    const auto patch = [](qint64 at, QByteArray b) {
        return [at, b](const QString& f) { return testsupport::patchFile(f, at, b); };
    };
    const auto rien = [](const QString&) { return true; };
    // Two columns make a header of 97 bytes (32 + 2 x 32 + 1) and rows of 21 (flag, 10, 10). The
    // offsets in the cases depend on this: 97 + 11 is the memo field of the first row.
    const std::vector<DbfField> simple = {{"NOM", 'C', 10}, {"M", 'M', 10}};
    // Files first: cut inside the first column description, 10000 rows announced for one, a header
    // length of 65 instead of 97, a row length of 48 instead of 21, an end mark where the first
    // column should be, a memo block that does not exist, an unknown code page. Then names: "nom"
    // repeats "NOM" and STOCK$MARK repeats a stock$ field, both without regard to case; "()-."
    // leaves nothing, "Pho-tos" becomes the existing "Photos", and "liste$a" is refused as a
    // catalogue name.
    const std::vector<Cas> cas = {
        {"court", simple, [](const QString& f) { return testsupport::truncateFile(f, 40); },
         illisible},
        {"lignes", simple, patch(4, QByteArray("\x10\x27\x00\x00", 4)), illisible},
        {"entete", simple, patch(8, QByteArray("\x41\x00", 2)), illisible},
        {"longueur", simple, patch(10, QByteArray("\x30\x00", 2)), illisible},
        {"aucun", simple, patch(32, QByteArray(1, '\x0D')), illisible},
        {"memo", simple, patch(97 + 11, QByteArray("      9999")), illisible},
        {"page", simple,
         [](const QString& f) {
             // Replaces the last three letters of the path, so page.dbf gets a page.cpg beside it.
             QFile cpg(f.left(f.size() - 3) + "cpg");
             return cpg.open(QIODevice::WriteOnly) && cpg.write("x-inconnue") > 0;
         },
         illisible},
        {"double",
         {{"NOM", 'C', 10}, {"nom", 'C', 5}},
         rien,
         Texte_Langue_Param(QStringLiteral("CREACATA"), 13, QStringLiteral("nom"))},
        {"systeme",
         {{"NOM", 'C', 10}, {"STOCK$MARK", 'L', 1}},
         rien,
         Texte_Langue_Param(QStringLiteral("CREACATA"), 13, QStringLiteral("STOCK$MARK"))},
        {"vide", simple, rien, Texte_Langue(QStringLiteral("CREACATA"), 18),
         QStringLiteral("()-.")},
        {"existe", simple, rien,
         Texte_Langue_Param(QStringLiteral("CREACATA"), 9, QStringLiteral("Photos")),
         QStringLiteral("Pho-tos")},
        {"reserve", simple, rien,
         Texte_Langue_Param(QStringLiteral("CREACATA"), 9, QStringLiteral("liste$a")),
         QStringLiteral("liste$a")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        const QString fichier = dbf(table + QStringLiteral(".dbf"));
        ASSERT_TRUE(testsupport::writeDbf(fichier, c.champs, {{"un", "memo"}}));
        ASSERT_TRUE(c.abimer(fichier));
        const int tables = static_cast<int>(Base_Courante.tableDefs().size());
        Choisir(fichier, c.nom);
        // The message gives the extension in capitals, ".DBF", although the file was written with
        // ".dbf".
        dialogues.expectMessage(Answer::Ok,
                                c.message == illisible
                                    ? Texte_Langue_Param(QStringLiteral("IMPORT"), 8,
                                                         dossier() + table + QStringLiteral(".DBF"))
                                    : c.message);
        Menu_Importer_DBF(nullptr);
        // The count covers the cases with a name of their own, which the two checks on "Essai"
        // below cannot see.
        EXPECT_EQ(static_cast<int>(Base_Courante.tableDefs().size()), tables);
        EXPECT_EQ(Registre(QStringLiteral("Essai"), "NomCatalogue"),
                  QStringLiteral("<aucune ligne>"));
        EXPECT_FALSE(QDir(Dossier_Defaut(QStringLiteral("Essai"))).exists());
    }
}

TEST_F(CommandeImportTest, TheDialogRefusesNamesOfTheWrongFormAndTakenNames) {
    ASSERT_TRUE(testsupport::writeDbf(dbf("t.dbf"), {{"NOM", 'C', 10}}, {{"un"}}));
    // No file dialog runs here, so the path it would have stored is set by hand before Importcata
    // is built.
    Chemin_Choisi = dbf("t.dbf");
    struct Cas {
        const char* nom;
        QString message;
        bool vide;  // the box emptied
    };
    // A name with an extension or a path character is refused for its form and the box is emptied.
    // A taken name stays in the box to be corrected; case is ignored, so "PHOTOS" clashes with
    // "Photos" and "20VETRASK" with the registry table itself.
    const Cas cas[] = {
        {"photo.jpg", Texte_Langue(QStringLiteral("NEWFILE"), 1), true},
        {"abc.d", Texte_Langue(QStringLiteral("NEWFILE"), 1), true},
        {"a\\bcd", Texte_Langue_Param(QStringLiteral("NEWFILE"), 2, QStringLiteral("\n\n")), true},
        {"a/bcd", Texte_Langue_Param(QStringLiteral("NEWFILE"), 2, QStringLiteral("\n\n")), true},
        {"c:bcd", Texte_Langue_Param(QStringLiteral("NEWFILE"), 2, QStringLiteral("\n\n")), true},
        {"PHOTOS", Texte_Langue(QStringLiteral("NEWFILE"), 4), false},
        {"20VETRASK", Texte_Langue(QStringLiteral("NEWFILE"), 4), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Importcata d;
        d.NomFile->setText(QString::fromLatin1(c.nom));
        dialogues.expectMessage(Answer::Ok, c.message);
        d.Bouton_OK_Click();
        EXPECT_EQ(d.NomFile->text().isEmpty(), c.vide);
        // The handler is called without exec(), so the result stays at its initial Rejected unless
        // the dialog accepts.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(Nom_Cata_Import.isEmpty());
    }

    // A folder that cannot store: No stays, Yes goes on without it.
    Importcata d;
    d.Repstock->setText(QStringLiteral("/"));
    dialogues.expectMessage(
        Answer::No, Texte_Langue_Param(QStringLiteral("NEWFILE"), 3, QStringLiteral("\n\n")));
    d.Bouton_OK_Click();
    EXPECT_TRUE(Nom_Cata_Import.isEmpty());
    dialogues.expectMessage(Answer::Yes);
    d.Bouton_OK_Click();
    // "t" comes from the file t.dbf, as the box was not touched. With Dossier_Impose false the
    // refused folder is dropped and the name alone goes on.
    EXPECT_EQ(Nom_Cata_Import, QStringLiteral("t"));
    EXPECT_FALSE(Dossier_Impose);
}

TEST_F(CommandeImportTest, TheFolderButtonPutsTheChosenFolderInTheBoxOnlyOnOk) {
    Chemin_Choisi = dbf("t.dbf");
    Importcata d;
    const QString propose = d.Repstock->text();
    // ChoixRep cancelled: the box must keep the proposal and not be emptied.
    dialogues.expectModal([](QWidget* w) { static_cast<ChoixRep*>(w)->Boutonannuler->click(); });
    d.Bouton_file_Click();
    EXPECT_EQ(d.Repstock->text(), propose);
    const QString choisi = folders.path(QStringLiteral("choisi"));
    dialogues.expectModal([&](QWidget* w) {
        auto* choix = static_cast<ChoixRep*>(w);
        choix->RepertoireImages->setText(choisi);
        choix->Boutonok->click();
    });
    d.Bouton_file_Click();
    EXPECT_EQ(d.Repstock->text(), choisi);
    d.Bouton_OK_Click();
    // The folder in the box is no longer the proposal, so it counts as chosen and is handed on in
    // Dossier_Choisi. A proposal left untouched gives the default folder instead.
    EXPECT_TRUE(Dossier_Impose);
    EXPECT_EQ(Dossier_Choisi, choisi);
    EXPECT_EQ(Nom_Cata_Import, QStringLiteral("t"));
}

}  // namespace
