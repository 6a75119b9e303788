/*
 * Runs Appliquer_Structure against real database files in a test folder and compares cards,
 * registry row and basket tables with what each kind of change must leave. SetUp builds the
 * catalogue and leaves the session as if the user had just chosen it; each test then alters
 * Champs_Structure, Nom_Structure or the two flags before the call. The static helpers turn stored
 * data into string lists, so that a whole state can be compared at once or captured before a
 * failure and checked after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "baskets/paniers.h"
#include "catalogues/appliquer_structure.h"
#include "core/creation_catalogue.h"
#include "core/noms.h"
#include "core/registre.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/db/db.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
using db::Value;

namespace {

// A catalogue "Oiseaux" (Nom Text 40, Note Text 20, Vu Boolean) as a session
// leaves it (numbered cards), three cards with baskets, and a registry row
// with a sort and fill aids.
class AppliquerStructureTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
        // Source is -1 because no table holds these fields yet; the Lire_Structure call at the end
        // of SetUp replaces it with real ordinals.
        Champs_Structure = {{QStringLiteral("Nom"), Type_Texte, 40, -1},
                            {QStringLiteral("Note"), Type_Texte, 20, -1},
                            {QStringLiteral("Vu"), Type_Booleen, 0, -1}};
        Nom_Structure = QStringLiteral("Oiseaux");
        ASSERT_TRUE(Creer_Catalogue_Structure());
        // Added before any card is stored, so that the database numbers the cards 1 to 4 itself;
        // the loop below never sets this field.
        Base_Courante.appendField(Nom_Structure, Champ_Refunique());
        // The notes cover the conversions to Long: "12" is a plain number, "douze" is none, and
        // "99999999999" exceeds the 32-bit maximum of 2147483647. The empty Vu of the third card
        // shows whether a null survives or turns into False.
        const std::vector<std::vector<Value>> cartes = {
            {Value("Mésange charbonnière"), Value("12"), Value(true)},
            {Value("Rouge-gorge"), Value("douze"), Value(false)},
            {Value("Pic"), Value("99999999999"), Value()},
            {Value("Geai"), Value("3.5"), Value(true)},
        };
        {
            // The enclosing block ends this recordset before the delete statement runs on the same
            // table.
            db::Recordset rs = Ouvrir_Table_Fiches(Nom_Structure, db::RecordsetType::Table);
            int cpt = 0;
            for (const auto& carte : cartes) {
                rs.addNew();
                rs.setField(QStringLiteral("Nom"), carte[0]);
                rs.setField(QStringLiteral("Note"), carte[1]);
                rs.setField(QStringLiteral("Vu"), carte[2]);
                rs.setField(QStringLiteral("stock$cpt"), ++cpt);
                rs.setField(QStringLiteral("stock$Cible"), QStringLiteral("/img/%1.JPG").arg(cpt));
                rs.update();
            }
        }
        // The last card goes: its number 4 must never come back.
        Base_Courante.execute(QStringLiteral("delete * from [Oiseaux] where [stock$cpt] = 4"));
        // A sort and fill aids are stored so that the tests can tell which changes keep them and
        // which empty them.
        Ecrire_Registre(Nom_Structure, QStringLiteral("Tri"), QStringLiteral("[Nom] ASC "));
        Ecrire_Registre(Nom_Structure, QStringLiteral("AideRemplissage"), QStringLiteral("0;1;x;"));
        {
            // The block closes this first handle before the file is opened again exclusively.
            db::Database paniers = db::Database::create(Chemin_Paniers());
            Creer_Tables_Paniers(paniers, Nom_Structure);
        }
        Base_Paniers = db::Database::open(Chemin_Paniers(), db::OpenMode::Exclusive);
        // A single row in the second basket lets the rename test tell moved tables from newly
        // created empty ones.
        Base_Paniers.execute(QStringLiteral("insert into [Oiseaux_paniers2] (ref) values (2)"));
        Base_Paniers.close();
        // Catalogue_Choisi holds the existing name and Nom_Structure the wanted one. They are
        // equal here, so a test renames the catalogue by changing Nom_Structure alone.
        Catalogue_Choisi = Nom_Structure;
        Lire_Structure(Base_Courante, Nom_Structure);
        // With both flags false the change is treated as a full one; tests for lighter changes set
        // them.
        Ajout_Seul = false;
        Champs_Inchanges = false;
    }
    // The session lives in globals that outlast the fixture, so without this reset one test would
    // hand its state to the next.
    void TearDown() override { Reinitialiser_Session(); }

    // Every card: the named fields as text, in stored order.
    static std::vector<QStringList> Cartes(const QString& table, const QStringList& champs) {
        std::vector<QStringList> cartes;
        db::Recordset rs = Ouvrir_Table_Fiches(table, db::RecordsetType::Table);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList carte;
            for (const QString& c : champs) {
                const Value v = rs.field(c);
                // A null gets its own mark, since as plain text it could not be told from an empty
                // string.
                carte << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            cartes.push_back(carte);
        }
        return cartes;
    }

    static QStringList Registre(const QString& nom) {
        db::Recordset ligne = Ouvrir_Ligne_Registre(nom, db::RecordsetType::Snapshot);
        // A missing row gives an empty list, whereas a row with blank values gives four strings;
        // the rename test relies on this to see that the old row is gone.
        if (ligne.eof()) return {};
        QStringList r;
        for (const char* c : {"ChampsNomsFichier", "Tri", "AideRemplissage", "Description"}) {
            r << ligne.field(QLatin1String(c)).toString();
        }
        return r;
    }

    static QStringList Tables_Paniers() {
        db::Database paniers = db::Database::open(Chemin_Paniers());
        QStringList noms;
        for (const auto& t : paniers.tableDefs()) {
            // The database layer's own tables are left out, so the lists hold just basket tables,
            // each with its row count.
            if (!t.name.startsWith(QLatin1String("orv$"))) {
                noms << t.name + QLatin1Char('=') + QString::number(t.recordCount);
            }
        }
        return noms;
    }

    static QStringList Tables() {
        QStringList noms;
        for (const auto& t : Base_Courante.tableDefs()) noms << t.name;
        return noms;
    }

    testsupport::ScriptedDialogs dialogues;
};

TEST_F(AppliquerStructureTest, RebuildMovesConvertsAndKeepsEveryCardsNumber) {
    // Note becomes a Long and goes first; Nom is cut to 5 characters.
    Champs_Structure = {{QStringLiteral("Note"), 4, 0, 1},
                        {QStringLiteral("Nom"), Type_Texte, 5, 0},
                        {QStringLiteral("Vu"), Type_Booleen, 0, 2}};
    Description_Structure = QStringLiteral("Jardin");
    ASSERT_TRUE(Appliquer_Structure());

    const QStringList champs = {QStringLiteral("Note"),        QStringLiteral("Nom"),
                                QStringLiteral("Vu"),          QStringLiteral("stock$cpt"),
                                QStringLiteral("stock$Cible"), QStringLiteral("stock$Refunique")};
    // Non-numeric text gives 0, an overflow leaves the field empty, 3.5 rounds to even.
    const std::vector<QStringList> attendu = {
        {"12", "Mésan", "True", "1", "/img/1.JPG", "1"},
        {"0", "Rouge", "False", "2", "/img/2.JPG", "2"},
        {"<null>", "Pic", "<null>", "3", "/img/3.JPG", "3"},
    };
    EXPECT_EQ(Cartes(QStringLiteral("Oiseaux"), champs), attendu);
    const db::TableDef table = Base_Courante.tableDef(QStringLiteral("Oiseaux"));
    EXPECT_EQ(table.fields[0].type, db::FieldType::Long);
    EXPECT_EQ(table.fields[1].size, 5);
    EXPECT_FALSE(Tables().contains(Table_Reconstruction));
    // Nom is recorded as the file name field because Note, now first, is no longer Text. The sort
    // and the fill aids are emptied, as the fields they were made for have changed.
    EXPECT_EQ(Registre(QStringLiteral("Oiseaux")), (QStringList{"Nom", "", "", "Jardin"}));
    EXPECT_TRUE(dialogues.messages().empty());

    // The numbering goes on after the card deleted before the change.
    db::Recordset rs = Ouvrir_Table_Fiches(QStringLiteral("Oiseaux"), db::RecordsetType::Table);
    rs.addNew();
    rs.update();
    // After update the new card is not the current one, so the recordset must be moved to it
    // before its number is read.
    rs.setBookmark(rs.lastModified());
    // Four cards were numbered in SetUp, so 5 proves that the counter itself was carried over; the
    // highest remaining number plus one would give 4.
    EXPECT_EQ(rs.field(QStringLiteral("stock$Refunique")).toLong(), 5);
}

TEST_F(AppliquerStructureTest, RenameTakesTheBasketsAlongAndKeepsTheSort) {
    Nom_Structure = QStringLiteral("Passereaux");
    // This flag is what keeps the sort. The fill aids are still emptied, because Ajout_Seul stays
    // false.
    Champs_Inchanges = true;
    ASSERT_TRUE(Appliquer_Structure());

    EXPECT_FALSE(Tables().contains(QStringLiteral("Oiseaux")));
    EXPECT_EQ(Cartes(QStringLiteral("Passereaux"),
                     {QStringLiteral("Nom"), QStringLiteral("stock$Refunique")}),
              (std::vector<QStringList>{
                  {"Mésange charbonnière", "1"}, {"Rouge-gorge", "2"}, {"Pic", "3"}}));
    EXPECT_EQ(Registre(QStringLiteral("Passereaux")), (QStringList{"Nom", "[Nom] ASC ", "", ""}));
    EXPECT_TRUE(Registre(QStringLiteral("Oiseaux")).isEmpty());
    // The count of 1 on the second table shows that the basket row came along under the new name.
    EXPECT_EQ(Tables_Paniers(), (QStringList{"Passereaux_paniers1=0", "Passereaux_paniers2=1",
                                             "Passereaux_paniers3=0"}));
}

TEST_F(AppliquerStructureTest, FieldsOnlyAddedAreAppendedInPlace) {
    Champs_Structure.push_back({QStringLiteral("Lieu"), Type_Texte, 30, -1});
    Champs_Structure.push_back({QStringLiteral("Le"), Type_Date, 0, -1});
    // Both flags together choose the lightest path: no rebuild, and a registry row that keeps its
    // sort and its fill aids.
    Ajout_Seul = true;
    Champs_Inchanges = true;
    ASSERT_TRUE(Appliquer_Structure());

    const db::TableDef table = Base_Courante.tableDef(QStringLiteral("Oiseaux"));
    const auto n = table.fields.size();
    // The new fields stand at the very end, behind the system fields already in the table, and the
    // existing cards hold null in them.
    EXPECT_EQ(table.fields[n - 2].name, QStringLiteral("Lieu"));
    EXPECT_EQ(table.fields[n - 1].name, QStringLiteral("Le"));
    EXPECT_EQ(
        Cartes(QStringLiteral("Oiseaux"), {QStringLiteral("Nom"), QStringLiteral("Lieu")}),
        (std::vector<QStringList>{
            {"Mésange charbonnière", "<null>"}, {"Rouge-gorge", "<null>"}, {"Pic", "<null>"}}));
    EXPECT_EQ(Registre(QStringLiteral("Oiseaux")),
              (QStringList{"Nom", "[Nom] ASC ", "0;1;x;", ""}));
    EXPECT_FALSE(Tables().contains(Table_Reconstruction));
}

// A change that fails after the cards were copied leaves the catalogue, its
// registry row and its baskets exactly as they were, with one message.
TEST_F(AppliquerStructureTest, AFailureHalfWayLeavesEverythingAsItWas) {
    const QStringList champs = {QStringLiteral("Nom"), QStringLiteral("Note"),
                                QStringLiteral("stock$Refunique")};
    const auto cartes = Cartes(QStringLiteral("Oiseaux"), champs);

    struct Cas {
        const char* nom;
        std::function<void()> panne;
    };
    const Cas cas[] = {
        // The new name's basket table exists: the baskets, last, cannot follow.
        {"Passereaux",
         [] {
             db::Database paniers = db::Database::open(Chemin_Paniers());
             Creer_Tables_Paniers(paniers, QStringLiteral("Passereaux"));
             // Removing the first table leaves the second and third in the way, so a move that
             // begins with the first basket has already done something that must be undone.
             paniers.deleteTable(QStringLiteral("Passereaux_paniers1"));
         }},
        // The registry row is gone once the table was rebuilt.
        {"Oiseaux", [] { Base_Courante.execute(QStringLiteral("delete * from [20vetrask]")); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Each pass sets the session again and rereads the fields, since the previous one left
        // another name and a swapped list behind.
        Catalogue_Choisi = QStringLiteral("Oiseaux");
        Nom_Structure = QLatin1String(c.nom);
        Lire_Structure(Base_Courante, QStringLiteral("Oiseaux"));
        // The swap forces a real rebuild and makes it visible: had the change stayed, the first
        // field would be Note instead of Nom.
        std::swap(Champs_Structure[0], Champs_Structure[1]);
        c.panne();
        // The states are captured after the damage, so the comparison covers only what
        // Appliquer_Structure does. In the second case the expected registry list is therefore
        // empty.
        const QStringList paniers = Tables_Paniers();
        const QStringList tables = Tables();
        const QStringList registre = Registre(QStringLiteral("Oiseaux"));
        dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok);

        EXPECT_FALSE(Appliquer_Structure());

        EXPECT_EQ(Tables(), tables);
        EXPECT_EQ(Cartes(QStringLiteral("Oiseaux"), champs), cartes);
        EXPECT_EQ(Base_Courante.tableDef(QStringLiteral("Oiseaux")).fields[0].name,
                  QStringLiteral("Nom"));
        EXPECT_EQ(Registre(QStringLiteral("Oiseaux")), registre);
        EXPECT_EQ(Tables_Paniers(), paniers);
    }
}

TEST_F(AppliquerStructureTest, TheRebuildTableNameIsNoCatalogueName) {
    QString nom = Table_Reconstruction;
    // NomCataOk reports its refusal in a box, hence the expected message; Nom_Catalogue_Reserve
    // answers without one.
    dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok);
    EXPECT_FALSE(NomCataOk(nom));
    EXPECT_TRUE(Nom_Catalogue_Reserve(Table_Reconstruction));
}

}  // namespace
