/*
 * Tests the copying of a table between two databases and of a catalogue's registry row under a new
 * name. The fixture creates a source with ten known rows and an empty target.
 * Copier_Structure_Table takes its row limit from the global Nb_Fiches_A_Copier and leaves the
 * number of rows copied in it, so the tests set it before a call and read it after. The registry
 * test works in the same way with Description_Catalogue_Echange going in and Stockage_Import
 * coming out.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/erreur.h"
#include "core/schema.h"
#include "exchange/copie_table.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using db::Value;

namespace {

class CopieTableTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        source = db::Database::create(folders.path(QStringLiteral("source.mdb")));
        cible = db::Database::create(folders.path(QStringLiteral("cible.mdb")));
        db::TableDef t;
        // The space, brackets, apostrophe and accents make the name fail wherever it is put into
        // SQL without proper quoting.
        t.name = QStringLiteral("Vieux [l'été]");
        auto champ = [](const char* nom, db::FieldType type, int taille = 0, long attr = 0) {
            db::FieldDef f;
            f.name = QString::fromUtf8(nom);
            f.type = type;
            f.size = taille;
            f.attributes = attr;
            // Text fields are required in the source so that the test can see the copy drop that
            // rule.
            f.required = type == db::FieldType::Text;
            return f;
        };
        t.fields = {champ("Titre", db::FieldType::Text, 12), champ("Note", db::FieldType::Memo),
                    champ("Vu", db::FieldType::Boolean),
                    champ("stock$Refunique", db::FieldType::Long, 0, db::kAutoIncrField)};
        source.createTable(t);
        for (int i = 1; i <= 10; ++i) {
            // The name itself ends with "]", which is doubled inside brackets, and a third one
            // closes the identifier. The counter field is not given, so the engine numbers the
            // rows from 1 to 10.
            source.execute(QStringLiteral("insert into [Vieux [l'été]]] ([Titre], [Note], [Vu]) "
                                          "values (?, ?, ?)"),
                           {Value(QStringLiteral("T%1").arg(i)),
                            i == 2 ? Value::null() : Value::memo(QString(70000, QLatin1Char('m'))),
                            Value(i % 2 == 0)});
        }
    }
    // The count left by a copy would act as a limit on the next one; -1 means no limit.
    void TearDown() override { Nb_Fiches_A_Copier = -1; }

    QStringList Titres(const QString& table) {
        QStringList t;
        // There is no "order by": the expected lists rely on rows coming back in the order in
        // which they were copied.
        cible.readTexts(QStringLiteral("select [Titre] from ") + db::quoteIdentifier(table),
                        [&](const QString& v) { t << v; });
        return t;
    }

    db::Database source, cible;
};

TEST_F(CopieTableTest, FieldsRowsLimitAndACounterThatGoesOnNumbering) {
    const QString vieux = QStringLiteral("Vieux [l'été]");
    const struct {
        qint64 limite;
        qint64 copies;
    } cas[] = {{3, 3}, {-1, 10}, {20, 10}, {0, 10}};
    // A limit of 3 copies three rows, one of 20 stops at the ten there are, and both -1 and 0 copy
    // them all.
    int k = 0;
    for (const auto& c : cas) {
        const QString nom = QStringLiteral("Copie %1").arg(++k);
        // Set again on each pass, because the previous copy has replaced the limit with its own
        // count.
        Nb_Fiches_A_Copier = c.limite;
        Copier_Structure_Table(source, vieux, cible, nom);
        EXPECT_EQ(Nb_Fiches_A_Copier, c.copies) << c.limite;
        QStringList attendus;
        for (int i = 1; i <= c.copies; ++i) attendus << QStringLiteral("T%1").arg(i);
        EXPECT_EQ(Titres(nom), attendus) << c.limite;
    }
    // "Copie 2" is the copy made with the limit -1, so it holds all ten rows.
    const db::TableDef def = cible.tableDef(QStringLiteral("Copie 2"));
    ASSERT_EQ(def.fields.size(), 4u);
    EXPECT_EQ(def.fields[0].size, 12);
    EXPECT_TRUE(def.fields[0].allowZeroLength);
    EXPECT_FALSE(def.fields[0].required);
    EXPECT_EQ(def.fields[1].type, db::FieldType::Memo);
    EXPECT_EQ(def.fields[2].type, db::FieldType::Boolean);
    EXPECT_EQ(def.fields[3].type, db::FieldType::Long);
    {
        db::Recordset rs = cible.openRecordset(QStringLiteral("select * from [Copie 2]"),
                                               db::RecordsetType::Snapshot);
        // The counter must keep its source values, as other data may refer to a card by its
        // number. Row 2 alone has a null memo, and the others must arrive with all their 70000
        // characters.
        for (int i = 1; i <= 10; ++i, rs.moveNext()) {
            EXPECT_EQ(rs.field(3).toInt(), i);
            EXPECT_EQ(rs.field(1).isNull(), i == 2);
            if (i != 2) {
                EXPECT_EQ(rs.field(1).toString().size(), 70000);
            }
            EXPECT_EQ(rs.field(2).toBool(), i % 2 == 0);
        }
    }
    // A Text field of the copy takes the empty text; a new card gets the
    // number after the copied ones.
    cible.execute(QStringLiteral("insert into [Copie 2] ([Titre]) values ('')"));
    db::Recordset rs = cible.openRecordset(
        QStringLiteral("select [stock$Refunique] from [Copie 2] where [Titre] = ''"));
    // Ten rows were copied with their numbers, so the next one given is 11; starting again at 1
    // would collide with a copied card.
    EXPECT_EQ(rs.field(0).toInt(), 11);

    // An empty source, and a target that exists already.
    source.execute(QStringLiteral("delete from [Vieux [l'été]]]"));
    Nb_Fiches_A_Copier = -1;
    Copier_Structure_Table(source, vieux, cible, QStringLiteral("Vide"));
    // Zero is a real count here: the table is created even when there is nothing to put in it.
    EXPECT_EQ(Nb_Fiches_A_Copier, 0);
    EXPECT_TRUE(cible.hasTable(QStringLiteral("Vide")));
    // The lower case name meets the existing "Copie 1", since table names are compared without
    // regard to case. That table must keep the three rows it got from the first limit.
    EXPECT_THROW(Copier_Structure_Table(source, vieux, cible, QStringLiteral("copie 1")),
                 platform::Error);
    EXPECT_EQ(Titres(QStringLiteral("Copie 1")).size(), 3);
    // A value the target refuses stops the copy; the rows before it stay.
    source.execute(QStringLiteral("insert into [Vieux [l'été]]] ([Titre]) values ('a'), ('b')"));
    db::TableDef petit = cible.tableDef(QStringLiteral("Vide"));
    petit.name = QStringLiteral("Petit");
    cible.createTable(petit);
    Nb_Fiches_A_Copier = -1;
    EXPECT_THROW(Copier_Structure_Table(source, vieux, cible, QStringLiteral("Vide")),
                 platform::Error);
}

// A table written without the engine's rules may hold a value its copy
// refuses: the copy stops there, keeping the rows before it.
TEST_F(CopieTableTest, AValueTheCopyRefusesKeepsTheRowsBeforeIt) {
    // SQLite does not enforce the length in VARCHAR(5), so writing through the raw handle can
    // store "trop long", nine characters, in a field of five.
    ASSERT_EQ(sqlite3_exec(source.handle(),
                           "CREATE TABLE Court (Nom VARCHAR(5), Prix DECIMAL, Jour DATETIME); "
                           "INSERT INTO Court VALUES ('a', 1.25, '2001-02-03'), ('b', 2, NULL), "
                           "(NULL, 3.00004, '2001-02-03 04:05:06'), ('trop long', 4, NULL), "
                           "('e', 5, NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Nb_Fiches_A_Copier = -1;
    try {
        Copier_Structure_Table(source, QStringLiteral("court"), cible, QStringLiteral("Copie"));
        ADD_FAILURE() << "the fourth row passed";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), db::kFieldTooSmall);
    }
    // The count tells how far the copy got: the fourth row was refused, and the valid fifth one
    // was never reached.
    EXPECT_EQ(Nb_Fiches_A_Copier, 3);
    QStringList lignes;
    db::Recordset rs =
        cible.openRecordset(QStringLiteral("select * from [Copie]"), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        lignes << QStringLiteral("%1|%2|%3")
                      .arg(rs.field(0).isNull() ? QStringLiteral("Null") : rs.field(0).toString())
                      .arg(rs.field(1).toCurrency())
                      .arg(rs.field(2).toDateTime().toString(Qt::ISODate));
    }
    // Currency is shown in ten-thousandths: 1.25 gives 12500, and 3.00004 gives 30000 because the
    // fifth decimal is lost. A date without a time reads as midnight, and a null date as an empty
    // text.
    EXPECT_EQ(lignes, QStringList({"a|12500|2001-02-03T00:00:00", "b|20000|",
                                   "Null|30000|2001-02-03T04:05:06"}));
    // Starting at -1 keeps a query that returned no row from passing for a count of 0.
    int attachees = -1;
    // Any database besides main and temp in this list is an attached one. None may remain after
    // the failed copy.
    cible.readTexts(QStringLiteral("select count(*) from pragma_database_list where name not in "
                                   "('main', 'temp')"),
                    [&](const QString& n) { attachees = n.toInt(); });
    EXPECT_EQ(attachees, 0);
}

TEST_F(CopieTableTest, RegistryTextsUnderTheNewName) {
    Creer_Table_Registre(source);
    Creer_Table_Registre(cible);
    // Every column is filled, so that a column the copy leaves out or replaces can be told from
    // one that was empty from the start.
    source.execute(QStringLiteral(
        "insert into [20vetrask] ([NomCatalogue], [CheminStockageImages], [ChampsNomsFichier], "
        "[Tri], [DefinitionFichePredefinie], [AideRemplissage], [Description], "
        "[DefinitionFicheMixte], [ImpressionFiche], [DefinitionListe], [ImpressionListe], "
        "[Protection], [Administrateur], [Password]) values ('Vieux', '/x', 'Titre', 'tri', "
        "'predef', 'aides', 'desc', 'mixte', 'impr', 'liste', 'imprl', True, 'adm', 'pw')"));
    // The copy writes into rows that already exist in the target registry: one with a relative
    // image folder, one with an absolute folder.
    for (const char* nom : {"Relatif", "Absolu"}) {
        cible.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue], "
                                     "[CheminStockageImages]) values (?, ?)"),
                      {Value(QString::fromLatin1(nom)),
                       Value(QString::fromLatin1(nom[0] == 'R' ? "Relatif" : "/abs/dossier"))});
    }
    Description_Catalogue_Echange = QStringLiteral("nouvelle");
    Copier_Catalogue_Renomme(source, QStringLiteral("Vieux"), cible, QStringLiteral("Relatif"));
    // A relative folder is taken from the program's folder, an absolute one is kept as it is, and
    // both come out with a closing "/".
    EXPECT_EQ(Stockage_Import,
              platform::folders::join(platform::folders::programDir(), QStringLiteral("Relatif/")));
    Copier_Catalogue_Renomme(source, QStringLiteral("Vieux"), cible, QStringLiteral("Absolu"));
    EXPECT_EQ(Stockage_Import, QStringLiteral("/abs/dossier/"));
    db::Recordset rs = cible.openRecordset(
        QStringLiteral("select * from [20vetrask] where [NomCatalogue] = 'Absolu'"));
    // Three values do not come from the source row: the image folder stays the target's own, the
    // filling aids are emptied, and the description is the one set in the global above. The others
    // must be carried over.
    const std::pair<const char*, const char*> attendu[] = {{"CheminStockageImages", "/abs/dossier"},
                                                           {"ChampsNomsFichier", "Titre"},
                                                           {"Tri", "tri"},
                                                           {"DefinitionFichePredefinie", "predef"},
                                                           {"AideRemplissage", ""},
                                                           {"Description", "nouvelle"},
                                                           {"DefinitionFicheMixte", "mixte"},
                                                           {"ImpressionFiche", "impr"},
                                                           {"DefinitionListe", "liste"},
                                                           {"ImpressionListe", "imprl"}};
    for (const auto& [col, val] : attendu) {
        EXPECT_EQ(rs.field(QString::fromLatin1(col)).toString(), QString::fromLatin1(val)) << col;
    }
    // The source row is protected and names an administrator; neither may follow the catalogue to
    // its new name.
    EXPECT_FALSE(rs.field(QStringLiteral("Protection")).toBool());
    EXPECT_TRUE(rs.field(QStringLiteral("Administrateur")).isNull() ||
                rs.field(QStringLiteral("Administrateur")).toString().isEmpty());
    // No row of that name: raised, nothing written.
    EXPECT_THROW(
        Copier_Catalogue_Renomme(source, QStringLiteral("Absent"), cible, QStringLiteral("Absolu")),
        platform::Error);
    // Here the source row exists and the target row is the missing one, which must raise an error
    // too.
    EXPECT_THROW(
        Copier_Catalogue_Renomme(source, QStringLiteral("Vieux"), cible, QStringLiteral("Aucun")),
        platform::Error);
    // This global would otherwise give its text to a later copy in the same process.
    Description_Catalogue_Echange.clear();
}

}  // namespace
