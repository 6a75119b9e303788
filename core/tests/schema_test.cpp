/*
 * Checks how the database tables are created and how older ones are brought up to date.
 * Creer_Base_Catalogue makes the file with its registry table, Ouvrir_Base opens it and adds the
 * registry columns and the Admin$ table that are missing, and Mettre_A_Jour_Champs_Systeme does
 * the same for the system fields of the current card table. The tests often build an outdated
 * table on purpose, run one of these calls and read the resulting definitions and values back.
 * Scripted answers stand in for the user wherever an upgrade asks for consent.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <set>

#include <sqlite3.h>

#include "catalogue_fixture.h"
#include "catalogues/base.h"
#include "core/schema.h"
#include "core/session.h"
#include "platform/db/errors.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using db::FieldType;
using Answer = platform::forms::Answer;

namespace {

class SchemaTest : public CatalogueTest {
  protected:
    // Opens the catalogue database and makes the card table "Photos" with a
    // short structure and the given titles as cards.
    void Catalogue_Photos(const QStringList& titres) {
        Creer_Base_Catalogue();
        Ouvrir_Base();
        ASSERT_TRUE(Base_Ouverte);
        // The field types are given as number codes; the layout test below expects code 5 to
        // become a Currency field.
        Champs_Structure = {{QStringLiteral("Titre"), 10, 30, -1},
                            {QStringLiteral("Annee"), 4, 4, -1},
                            {QStringLiteral("Prix"), 5, 8, -1}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        for (const QString& titre : titres) {
            // The title is passed as a parameter, so it needs no quoting. The other fields of the
            // card are left to their defaults.
            Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre]) values (?)"),
                                  {db::Value(titre)});
        }
        // Mettre_A_Jour_Champs_Systeme takes no argument, so this global has to name the table
        // before a test calls it.
        Catalogue_Courant = QStringLiteral("Photos");
    }

    // Returns one field of all cards sorted by title, so that the values line up with the titles
    // whatever order the rows are stored in. The sort is on text: "0" to "9" come in numeric
    // order, but "10" would come before "2".
    static std::vector<db::Value> Colonne(const QString& champ) {
        std::vector<db::Value> valeurs;
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] order by [Titre]"), db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) valeurs.push_back(rs[champ]);
        return valeurs;
    }
};

TEST_F(SchemaTest, RegistryTableHasItsFifteenColumnsInOrder) {
    Creer_Base_Catalogue();
    // The file is opened directly rather than through Ouvrir_Base, which would add the later
    // columns and hide the layout as first created.
    db::Database base = db::Database::open(Chemin_Base);
    const db::TableDef t = base.tableDef(QStringLiteral("20vetrask"));
    EXPECT_EQ(Noms_Champs(t),
              QStringList({"NomCatalogue", "CheminStockageImages", "ChampsNomsFichier", "Tri",
                           "DefinitionFichePredefinie", "AideRemplissage", "Description",
                           "DefinitionFicheMixte", "ImpressionFiche", "DefinitionListe",
                           "ImpressionListe", "Protection", "Administrateur", "Password",
                           "Impression3D"}));
    EXPECT_EQ(t.field("NomCatalogue")->size, 30);
    EXPECT_EQ(t.field("Tri")->size, 255);
    EXPECT_EQ(t.field("Protection")->type, FieldType::Boolean);
    // A registry row can be written with only some of its columns filled: each text column takes
    // an empty text and may also be left out.
    for (const db::FieldDef& f : t.fields) {
        if (f.type == FieldType::Text || f.type == FieldType::Memo) {
            EXPECT_TRUE(f.allowZeroLength) << f.name.toStdString();
            EXPECT_FALSE(f.required) << f.name.toStdString();
        }
    }
}

TEST_F(SchemaTest, NewDatabaseGainsTheLaterColumnsAndAdminWithoutAQuestion) {
    Creer_Base_Catalogue();
    testsupport::ScriptedDialogs dialogs;  // any question fails the test
    Ouvrir_Base();
    ASSERT_TRUE(Base_Ouverte);

    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("20vetrask"));
    const QStringList noms = Noms_Champs(t);
    // The first fifteen columns keep their places and the later ones are added behind them,
    // starting at index 15.
    EXPECT_EQ(noms.mid(15, 3), QStringList({"CodeDevalid1", "CodeDevalid2", "InfoRest"}));
    for (int n = 1; n <= 10; ++n) {
        const db::FieldDef* f = t.field(QStringLiteral("MImp%1").arg(n));
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->type, FieldType::Memo);
        EXPECT_TRUE(f->allowZeroLength);
    }
    // 15 columns from creation, 3 later ones and 10 named MImp1 to MImp10.
    EXPECT_EQ(noms.size(), 28);

    db::Recordset admin =
        Base_Courante.openRecordset(QStringLiteral("Admin$"), db::RecordsetType::Table);
    // Unlike the case of an existing Admin$ table further down, a table made by the opening also
    // gets its single row.
    ASSERT_EQ(admin.recordCount(), 1);
    EXPECT_EQ(admin[QStringLiteral("AdminSys")], db::Value(QString()));
    EXPECT_EQ(admin[QStringLiteral("PassSys")], db::Value(QString()));
}

TEST_F(SchemaTest, OlderRegistryAsksOnceAndNoBringsTheQuestionBack) {
    {
        // Builds an old registry with two columns only. The block closes this connection before
        // Ouvrir_Base opens the same file.
        db::Database base = db::Database::create(Chemin_Base);
        db::TableDef t;
        t.name = QStringLiteral("20vetrask");
        t.fields = {Definition(QStringLiteral("NomCatalogue"), FieldType::Text, 30),
                    Definition(QStringLiteral("Tri"), FieldType::Text, 255)};
        base.createTable(t);
    }
    // The seven columns that are added only with the user's consent, all under one question.
    const QString groupe[] = {"AideRemplissage", "Description",     "DefinitionFicheMixte",
                              "ImpressionFiche", "DefinitionListe", "ImpressionListe",
                              "Protection"};
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::No, QStringLiteral("la table des catalogues"));
        Ouvrir_Base();
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(dialogs.messages()[0].buttons, platform::forms::Buttons::YesNo);
        EXPECT_EQ(dialogs.messages()[0].icon, platform::forms::Icon::Question);
        // The second button of a Yes/No box is No, so pressing Enter without reading leaves the
        // table unchanged.
        EXPECT_EQ(dialogs.messages()[0].defaultButton, 2);
    }
    db::TableDef t = Base_Courante.tableDef(QStringLiteral("20vetrask"));
    for (const QString& nom : groupe) EXPECT_EQ(t.field(nom), nullptr) << nom.toStdString();
    // What needs no consent is there all the same.
    for (const char* nom : {"Administrateur", "CodeDevalid1", "CodeDevalid2", "Password",
                            "Impression3D", "InfoRest", "MImp1", "MImp10"}) {
        EXPECT_NE(t.field(nom), nullptr) << nom;
    }
    EXPECT_TRUE(Base_Courante.hasTable(QStringLiteral("Admin$")));
    // The check runs when the database is opened, so it has to be closed and opened again for the
    // question to return.
    Fermer_Base();

    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::Yes, QStringLiteral("la table des catalogues"));
        Ouvrir_Base();
    }
    t = Base_Courante.tableDef(QStringLiteral("20vetrask"));
    for (const QString& nom : groupe) ASSERT_NE(t.field(nom), nullptr) << nom.toStdString();
    EXPECT_EQ(t.field("Description")->type, FieldType::Memo);
    // A column added by the upgrade does not take an empty text, whereas the same column in a
    // newly created registry does. Code that writes a description has to cope with both.
    EXPECT_FALSE(t.field("Description")->allowZeroLength);
    EXPECT_EQ(t.field("Protection")->type, FieldType::Boolean);
    Fermer_Base();

    // With the seven columns in place, a third opening has nothing to ask; any message here would
    // fail the test.
    testsupport::ScriptedDialogs aucune;
    Ouvrir_Base();
    EXPECT_TRUE(Base_Ouverte);
}

TEST_F(SchemaTest, ExistingAdminTableIsLeftAsItIsEvenWithoutRow) {
    Creer_Base_Catalogue();
    {
        // This Admin$ table lacks both the PassSys column and a row. Its presence alone is enough
        // for the opening to leave it alone, so neither is added.
        db::Database base = db::Database::open(Chemin_Base);
        db::TableDef t;
        t.name = QStringLiteral("Admin$");
        t.fields = {Definition(QStringLiteral("AdminSys"), FieldType::Text, 255)};
        base.createTable(t);
    }
    Ouvrir_Base();
    const db::TableDef admin = Base_Courante.tableDef(QStringLiteral("Admin$"));
    EXPECT_EQ(admin.recordCount, 0);
    EXPECT_EQ(Noms_Champs(admin), QStringList({"AdminSys"}));
}

TEST_F(SchemaTest, CardTableLayoutAndItsFirstOpening) {
    Catalogue_Photos({"a", "b", "c"});
    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Photos"));
    // Three user fields followed by eleven system fields. stock$Refunique is not among them: it
    // arrives with the first call of Mettre_A_Jour_Champs_Systeme.
    EXPECT_EQ(
        Noms_Champs(t),
        QStringList({"Titre", "Annee", "Prix", "stock$Source", "stock$Cible", "stock$mark",
                     "stock$cpt", "stock$imagette", "stock$Label", "stock$Musique", "stock$Extra",
                     "stock$Protection", "stock$MotdePasse", "stock$MotdePasse1"}));
    EXPECT_EQ(t.field("Titre")->size, 30);
    EXPECT_EQ(t.field("Prix")->type, FieldType::Currency);
    EXPECT_EQ(t.field("stock$Label")->size, 20);
    EXPECT_TRUE(t.field("stock$Extra")->allowZeroLength);
    EXPECT_EQ(t.field("stock$Protection")->defaultValue, QStringLiteral("0"));

    // A user Text field refuses the empty text; the system Text fields take it.
    EXPECT_NO_THROW(Base_Courante.execute(
        QStringLiteral("update [Photos] set [stock$Source] = '', [stock$MotdePasse] = ''")));
    // The exception is caught by hand because its number matters: any other database error would
    // also throw, but for the wrong reason.
    try {
        Base_Courante.execute(QStringLiteral("update [Photos] set [Titre] = ''"));
        ADD_FAILURE() << "empty user text accepted";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), db::kZeroLength);
    }

    // The basket file must be absent at this point, otherwise finding it later would not prove
    // that the update made it.
    ASSERT_FALSE(QFileInfo::exists(Chemin_Paniers()));
    testsupport::ScriptedDialogs aucune;
    Mettre_A_Jour_Champs_Systeme();

    const db::TableDef apres = Base_Courante.tableDef(QStringLiteral("Photos"));
    const db::FieldDef* ref = apres.field(QStringLiteral("stock$Refunique"));
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->type, FieldType::Long);
    // Only the auto-increment bit is tested, so other attribute bits may be set beside it.
    EXPECT_EQ(ref->attributes & db::kAutoIncrField, db::kAutoIncrField);
    // A set drops duplicates, so a size of 3 means that the three cards existing before the field
    // was added each received a number of their own.
    std::set<qint64> numeros;
    for (const db::Value& v : Colonne(QStringLiteral("stock$Refunique"))) {
        ASSERT_FALSE(v.isNull());
        numeros.insert(v.toLong());
    }
    EXPECT_EQ(numeros.size(), 3u);
    EXPECT_EQ(Colonne(QStringLiteral("stock$Protection")), std::vector<db::Value>(3, db::Value(0)));

    // The basket tables come with the first opening; the file is left closed.
    EXPECT_FALSE(Base_Paniers.isOpen());
    // An exclusive opening would not succeed while another connection still held the file, so this
    // also confirms that the update closed it.
    db::Database paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
    for (int n = 1; n <= 3; ++n) {
        const db::TableDef p = paniers.tableDef(QStringLiteral("Photos_paniers%1").arg(n));
        ASSERT_EQ(Noms_Champs(p), QStringList({"ref"}));
        EXPECT_EQ(p.fields[0].type, FieldType::Long);
    }
}

TEST_F(SchemaTest, MissingDocumentFieldsAskOneQuestionUntilYes) {
    Catalogue_Photos({"a"});
    // Removing the three fields makes the table look like one from before they existed.
    for (const char* nom : {"stock$Label", "stock$Musique", "stock$Extra"}) {
        Base_Courante.deleteField(QStringLiteral("Photos"), nom);
    }
    // Each round has its own script with exactly one expected question, so a refusal is shown not
    // to be remembered. The reference field needs no consent: the first round adds it in spite of
    // the No, and the second finds it there.
    for (int fois = 0; fois < 2; ++fois) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(Answer::No, QStringLiteral("« Photos »"));
        Mettre_A_Jour_Champs_Systeme();
        const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Photos"));
        EXPECT_EQ(t.field("stock$Label"), nullptr);
        EXPECT_EQ(t.field("stock$Extra"), nullptr);
        EXPECT_NE(t.field("stock$Refunique"), nullptr);
    }
    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(Answer::Yes);
    Mettre_A_Jour_Champs_Systeme();
    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Photos"));
    ASSERT_NE(t.field("stock$Label"), nullptr);
    EXPECT_EQ(t.field("stock$Label")->size, 20);
    EXPECT_TRUE(t.field("stock$Label")->allowZeroLength);
    EXPECT_EQ(t.field("stock$Musique")->size, 255);
    EXPECT_EQ(t.field("stock$Extra")->type, FieldType::Memo);
    // As with the registry, the upgrade is stricter than creation: stock$Extra refuses an empty
    // text here but takes it in a new table. stock$Label takes it in both.
    EXPECT_FALSE(t.field("stock$Extra")->allowZeroLength);
}

// A protection field of an older type becomes Long and each card keeps its
// level; what was no level (an old Boolean true is -1) becomes 0.
TEST_F(SchemaTest, ProtectionOfAnotherTypeKeepsEachLevel) {
    struct Cas {
        FieldType type;
        std::vector<db::Value> avant;  // cards "0", "1", ... in that order
        std::vector<int> apres;
    };
    // Only whole levels from 0 to 3 survive. In the Integer case 7, -1 and null all become 0; the
    // Double 2.5 is no whole level and gives 0, while 2.0 gives 2; the Text "3" is read as 3 and
    // "x" gives 0.
    const Cas cas[] = {
        {FieldType::Integer,
         {db::Value::integer(0), db::Value::integer(1), db::Value::integer(2),
          db::Value::integer(3), db::Value::integer(7), db::Value::integer(-1), db::Value()},
         {0, 1, 2, 3, 0, 0, 0}},
        {FieldType::Boolean, {db::Value(true), db::Value(false), db::Value()}, {0, 0, 0}},
        {FieldType::Double, {db::Value(2.0), db::Value(2.5)}, {2, 0}},
        {FieldType::Text, {db::Value("3"), db::Value("x")}, {3, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case starts from a new file. The session is reset first so that the database left
        // open by the previous case is released before its file is removed.
        Reinitialiser_Session();
        QFile::remove(Chemin_Base);
        QStringList titres;
        for (size_t i = 0; i < c.avant.size(); ++i) titres << QString::number(i);
        Catalogue_Photos(titres);
        // The field is replaced by one of the older type, then filled card by card; title "i"
        // receives the value at index i, the order in which Colonne reads them back.
        Base_Courante.deleteField(QStringLiteral("Photos"), QStringLiteral("stock$Protection"));
        Base_Courante.appendField(QStringLiteral("Photos"),
                                  Definition(QStringLiteral("stock$Protection"), c.type, 0));
        for (size_t i = 0; i < c.avant.size(); ++i) {
            Base_Courante.execute(
                QStringLiteral("update [Photos] set [stock$Protection] = ? where [Titre] = ?"),
                {c.avant[i], db::Value(QString::number(i))});
        }

        Mettre_A_Jour_Champs_Systeme();

        const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Photos"));
        ASSERT_NE(t.field("stock$Protection"), nullptr);
        EXPECT_EQ(t.field("stock$Protection")->type, FieldType::Long);
        EXPECT_EQ(t.field("stock$Protection")->defaultValue, QStringLiteral("0"));
        // The 14 fields of a new card table plus stock$Refunique, which the same call adds.
        EXPECT_EQ(t.fields.size(), 15u);  // no helper field left behind
        std::vector<int> niveaux;
        for (const db::Value& v : Colonne(QStringLiteral("stock$Protection"))) {
            // A null is turned into -99, a value that appears in no expected list, so a card left
            // without a level cannot pass for level 0.
            niveaux.push_back(v.isNull() ? -99 : v.toInt());
        }
        EXPECT_EQ(niveaux, c.apres);
    }
}

// The conversion is one change: when a step of it fails (here the engine
// cannot drop an indexed field), the table stays as it was and the next
// opening tries again.
TEST_F(SchemaTest, ProtectionChangeThatFailsLeavesTheTableAsItWas) {
    Catalogue_Photos({"0", "1"});
    Base_Courante.deleteField(QStringLiteral("Photos"), QStringLiteral("stock$Protection"));
    Base_Courante.appendField(QStringLiteral("Photos"),
                              Definition(QStringLiteral("stock$Protection"), FieldType::Integer));
    Base_Courante.execute(QStringLiteral("update [Photos] set [stock$Protection] = 2"));
    // The reference field is added beforehand. Otherwise the update would add it as well, and the
    // list of field names could not be compared before and after.
    db::FieldDef ref = Definition(QStringLiteral("stock$Refunique"), FieldType::Long, 4);
    ref.attributes = db::kAutoIncrField;
    Base_Courante.appendField(QStringLiteral("Photos"), ref);
    // Index statements go straight to SQLite through the database handle.
    const auto sql = [](const char* texte) {
        ASSERT_EQ(sqlite3_exec(Base_Courante.handle(), texte, nullptr, nullptr, nullptr),
                  SQLITE_OK);
    };
    sql("CREATE INDEX niveau ON \"Photos\" (\"stock$Protection\")");
    const QStringList avant = Noms_Champs(Base_Courante.tableDef(QStringLiteral("Photos")));

    Mettre_A_Jour_Champs_Systeme();
    const db::TableDef t = Base_Courante.tableDef(QStringLiteral("Photos"));
    EXPECT_EQ(Noms_Champs(t), avant);
    // The old type and both values of 2 are still there, so the failed attempt left no partly
    // converted column.
    EXPECT_EQ(t.field("stock$Protection")->type, FieldType::Integer);
    EXPECT_EQ(Colonne(QStringLiteral("stock$Protection")),
              std::vector<db::Value>(2, db::Value::integer(2)));

    // With the index gone the same call succeeds, and the level 2 of both cards is carried over
    // into the Long field.
    sql("DROP INDEX niveau");
    Mettre_A_Jour_Champs_Systeme();
    EXPECT_EQ(Base_Courante.tableDef(QStringLiteral("Photos")).field("stock$Protection")->type,
              FieldType::Long);
    EXPECT_EQ(Colonne(QStringLiteral("stock$Protection")), std::vector<db::Value>(2, db::Value(2)));
}

TEST(CardTableRule, TellsCardTablesFromTheOthers) {
    struct Cas {
        const char* nom;
        long attributs;
        bool catalogue;
    };
    // Names are compared with their case: "20vetrask" and "Admin$" are reserved, but "20VETRASK"
    // and "ADMIN$" are ordinary catalogues. "liste$" excludes a table only at the start of its
    // name, so "Pays liste$" counts as one. Attributes can exclude a table whatever its name, as
    // with "Cachee", yet a nonzero value is not enough: "Attachee" is still a catalogue.
    const Cas cas[] = {
        {"Photos", 0, true},      {"20vetrask", 0, false},
        {"20VETRASK", 0, true},   {"liste$Pays", 0, false},
        {"liste$", 0, false},     {"Liste$Pays", 0, true},
        {"Pays liste$", 0, true}, {"Admin$", 0, false},
        {"ADMIN$", 0, true},      {"MSysObjects", static_cast<long>(0x80000000L), false},
        {"Cachee", 2, false},     {"Attachee", 0x40000000L, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Est_Table_Catalogue(QString::fromUtf8(c.nom), c.attributs), c.catalogue) << c.nom;
    }
}

}  // namespace
