/*
 * Exercises the functions that describe a catalogue's fields and prepare the places it is stored
 * in: type labels, field lists read from a table, free table names, folder creation and the choice
 * of a storage folder. Much of that code works on globals rather than on parameters, so the tests
 * fill Base_Courante, Champs_Structure or Champ_Edite before the call they check. The fixture
 * gives each test a new database in its own folder. Where a message box is expected, its answer is
 * queued in ScriptedDialogs first, because the box opens inside the call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/structure.h"
#include "platform/db/database.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

class StructureTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
    }
    void TearDown() override { Reinitialiser_Session(); }
};

db::FieldDef Champ(const char* nom, db::FieldType type, int taille = 0) {
    db::FieldDef champ;
    champ.name = QString::fromUtf8(nom);
    champ.type = type;
    champ.size = taille;
    return champ;
}

}  // namespace

// Types 4 and 0 stand for those without a label: they must give an empty text, while a known type
// such as 10 gives COMMUN text 21 and is found again from it.
TEST_F(StructureTest, TypeTextsBothWays) {
    const struct {
        int type;
        int texte;  // COMMUN text, 0 = none
    } cas[] = {{1, 17}, {5, 18}, {7, 19}, {8, 20}, {10, 21}, {12, 22}, {4, 0}, {0, 0}};
    for (const auto& c : cas) {
        const QString attendu =
            c.texte == 0 ? QString() : Texte_Langue(QStringLiteral("COMMUN"), c.texte);
        EXPECT_EQ(Libelle_Type(c.type), attendu) << c.type;
        if (c.texte != 0) {
            EXPECT_EQ(Type_Depuis_Libelle(attendu), c.type);
            // This holds only while every label contains at least one lower-case letter, since an
            // all-capitals label would equal its upper-case form.
            EXPECT_EQ(Type_Depuis_Libelle(attendu.toUpper()), 0) << "letter case counts";
        }
    }
    EXPECT_EQ(Type_Depuis_Libelle(QString()), 0);
}

TEST_F(StructureTest, LireStructureSkipsSystemFieldsAndCountsThemInSource) {
    db::TableDef table;
    table.name = QStringLiteral("Oiseaux");
    table.fields.push_back(Champ("A", db::FieldType::Text, 20));
    // These eleven names sit between A and B, so A keeps position 0, B lands at 12 and the last
    // field at 13. Adding or removing a name shifts the Source values expected below.
    for (const char* systeme : {"stock$Source", "stock$Cible", "stock$mark", "stock$cpt",
                                "stock$imagette", "stock$Label", "stock$Musique", "stock$Extra",
                                "stock$Protection", "stock$MotdePasse", "stock$MotdePasse1"}) {
        table.fields.push_back(Champ(systeme, db::FieldType::Memo));
    }
    table.fields.push_back(Champ("B", db::FieldType::Double));
    table.fields.push_back(Champ("Stock$Note", db::FieldType::Boolean));
    Base_Courante.createTable(table);
    // A leftover entry from an earlier structure: the read has to replace the list, or the count
    // would be 4 instead of 3.
    Champs_Structure = {{QStringLiteral("ancien"), 10, 5, -1}};

    Lire_Structure(Base_Courante, QStringLiteral("Oiseaux"));

    ASSERT_EQ(Nb_Champs_Structure(), 3);
    EXPECT_EQ(Champs_Structure[0].Intitule, QStringLiteral("A"));
    EXPECT_EQ(Champs_Structure[0].Type, 10);
    EXPECT_EQ(Champs_Structure[0].Taille, 20);
    EXPECT_EQ(Champs_Structure[0].Source, 0);
    EXPECT_EQ(Champs_Structure[1].Intitule, QStringLiteral("B"));
    EXPECT_EQ(Champs_Structure[1].Type, 7);
    // Source is the position in the table, system fields included, not the index in
    // Champs_Structure, which is 1 here.
    EXPECT_EQ(Champs_Structure[1].Source, 12);
    // Only "stock$" in that letter case marks a system field.
    EXPECT_EQ(Champs_Structure[2].Intitule, QStringLiteral("Stock$Note"));
    EXPECT_EQ(Champs_Structure[2].Source, 13);
}

TEST_F(StructureTest, FileNamingFieldAndLastTextField) {
    Champs_Structure = {{QStringLiteral("Notes"), Type_Memo, 0, 0},
                        {QStringLiteral("Titre"), Type_Texte, 50, 1},
                        {QStringLiteral("Auteur"), Type_Texte, 50, 2}};
    // The memo at index 0 does not qualify, so the first field of type Type_Texte gives the name.
    EXPECT_EQ(Champ_Nom_Fichier(), QStringLiteral("Titre"));
    // Titre is being edited and Auteur is a text field too, so Titre is not the last one.
    Champ_Edite = 1;
    EXPECT_FALSE(Dernier_Champ_Texte());

    // With Titre turned into a date, Auteur at index 2 is the only text field left. Editing it
    // gives true, while editing the memo at index 0 gives false.
    Champs_Structure[1].Type = Type_Date;
    Champ_Edite = 2;
    EXPECT_TRUE(Dernier_Champ_Texte());
    Champ_Edite = 0;
    EXPECT_FALSE(Dernier_Champ_Texte());

    Champs_Structure[2].Type = Type_Booleen;
    EXPECT_EQ(Champ_Nom_Fichier(), QString());
    // Champ_Edite is still 0 here, an index that an empty list does not have, and the answer must
    // still be true.
    Champs_Structure.clear();
    EXPECT_TRUE(Dernier_Champ_Texte());
}

TEST_F(StructureTest, FreeTableNameIgnoresCaseAndCountsEveryTable) {
    db::TableDef table;
    table.name = QStringLiteral("Oiseaux");
    table.fields.push_back(Champ("A", db::FieldType::Text, 20));
    Base_Courante.createTable(table);
    // An empty name counts as not free, so callers need no separate test for it.
    EXPECT_FALSE(Nom_Table_Libre(QString()));
    EXPECT_FALSE(Nom_Table_Libre(QStringLiteral("oiseaux")));
    EXPECT_FALSE(Nom_Table_Libre(QStringLiteral("ORV$FIELDS")));  // the layer's metadata
    EXPECT_TRUE(Nom_Table_Libre(QStringLiteral("Oiseaux2")));
}

TEST_F(StructureTest, CreerCheminMakesEveryMissingFolder) {
    testsupport::ScriptedDialogs dialogues;
    // Three levels are missing at once, and the path ends with a slash that must not disturb the
    // creation.
    const QString absolu = folders.path(QStringLiteral("a/b/c/"));
    Creer_Chemin(absolu);
    EXPECT_TRUE(QDir(absolu).exists());

    // Relative: below the program folder, where the catalogue session looks.
    Creer_Chemin(QStringLiteral("Images/Oiseaux"));
    EXPECT_TRUE(QDir(folders.programDir() + QStringLiteral("/Images/Oiseaux")).exists());

    // A network path is left alone.
    Creer_Chemin(QStringLiteral("//serveur/partage/x"));
    // Had the double slash been read as a local path, a folder /serveur would now exist at the
    // root.
    EXPECT_FALSE(QDir(QStringLiteral("/serveur")).exists());

    // A file in the way: the box, then nothing more.
    QFile fichier(folders.path(QStringLiteral("f")));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    dialogues.expectMessage(forms::Answer::Ok, QStringLiteral("Une erreur # 75"));
    Creer_Chemin(folders.path(QStringLiteral("f/g")));
    EXPECT_EQ(dialogues.messages().at(0).title, QStringLiteral("Erreur"));
}

TEST_F(StructureTest, VerifierStockage) {
    const QString windows = Repertoire_Windows();  // ends with "/"
    ASSERT_TRUE(windows.endsWith(QLatin1Char('/')));
    // This folder gets both a sub-folder and a file; the next one gets only a sub-folder. Only the
    // file makes a folder count as not empty.
    const QString plein = folders.path(QStringLiteral("plein"));
    QDir().mkpath(plein + QStringLiteral("/sous-dossier"));
    const QString vide_sauf_dossiers = folders.path(QStringLiteral("dossiers"));
    QDir().mkpath(vide_sauf_dossiers + QStringLiteral("/x"));
    QFile fichier(plein + QStringLiteral("/photo.jpg"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();

    // A case with a question expects the "n'est pas vide" box and gives that answer; one with only
    // bip expects DOCUMENT text 10; the others expect no box and no beep. The Windows folder is
    // given without its final slash, so the refusal cannot depend on it.
    const struct {
        QString dossier;
        bool accepte;
        bool bip;
        std::optional<forms::Answer> question;
        const char* raison;
    } cas[] = {
        {QString(), false, false, {}, "empty"},
        {QStringLiteral("/"), false, false, {}, "the root"},
        {windows.chopped(1), false, false, {}, "the Windows folder"},
        {windows.left(windows.size() / 2), false, false, {}, "a leading part of it"},
        {Repertoire_Systeme(), false, false, {}, "the system folder"},
        {windows + QStringLiteral("Images"), true, false, {}, "a folder below it"},
        {QStringLiteral("/") + QString(255, QLatin1Char('x')), false, true, {}, "256 characters"},
        {folders.path(QStringLiteral("nouveau")), true, false, {}, "missing"},
        {vide_sauf_dossiers, true, false, {}, "only sub-folders"},
        {plein, true, true, forms::Answer::Yes, "holds a file, confirmed"},
        {plein, false, true, forms::Answer::No, "holds a file, refused"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.raison);
        // A new object for each case starts the beep count at zero and keeps one case's expected
        // box out of the next.
        testsupport::ScriptedDialogs dialogues;
        // The question is tested first because those cases have bip set as well and would
        // otherwise wait for the wrong message.
        if (c.question) {
            dialogues.expectMessage(*c.question, QStringLiteral("n'est pas vide"));
        } else if (c.bip) {
            dialogues.expectMessage(forms::Answer::Ok,
                                    Texte_Langue(QStringLiteral("DOCUMENT"), 10));
        }
        EXPECT_EQ(Verifier_Stockage(c.dossier), c.accepte);
        EXPECT_EQ(dialogues.beeps(), c.bip ? 1 : 0);
    }
}
