/*
 * Checks that creating a catalogue yields three things that agree: a card table, a row in the
 * registry table and a storage folder. Creer_Catalogue_Structure takes its input from the globals
 * Champs_Structure, Nom_Structure and Description_Structure and produces all three, while
 * Enregistrer_Catalogue is called alone where only the row and the folder matter. Globals must be
 * set before the call, and the results are read back from the database and the disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/creation_catalogue.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/structure.h"
#include "platform/db/database.h"
#include "platform/folders/folders.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

// A catalogue database with its registry table and no catalogue.
class CreationCatalogueTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        Creer_Table_Registre(Base_Courante);
    }
    // The session globals outlive the fixture, so a chosen folder or an open database must not
    // reach the next test.
    void TearDown() override { Reinitialiser_Session(); }

    QString Dans_Programme(const QString& nom) const {
        return folders.programDir() + QLatin1Char('/') + nom;
    }

    // The registry row of a catalogue: storage folder, file-naming field and
    // description; nothing when there is none.
    static std::optional<QStringList> Ligne_Registre(const QString& nom) {
        // The name is bound as a parameter, so one with an apostrophe, such as "L'été des
        // oiseaux", needs no escaping.
        db::Recordset ligne = Base_Courante.openRecordset(
            QStringLiteral("select * from [20vetrask] where [NomCatalogue] = ?"),
            db::RecordsetType::Snapshot, {nom});
        if (ligne.eof()) {
            return std::nullopt;
        }
        return QStringList{ligne.field(QStringLiteral("CheminStockageImages")).toString(),
                           ligne.field(QStringLiteral("ChampsNomsFichier")).toString(),
                           ligne.field(QStringLiteral("Description")).toString()};
    }

    static int Lignes_Registre() {
        return static_cast<int>(Base_Courante.tableDef(QStringLiteral("20vetrask")).recordCount);
    }

    // Lives as long as the test, so its script covers setup calls and the call under test alike.
    testsupport::ScriptedDialogs dialogues;
};

}  // namespace

TEST_F(CreationCatalogueTest, CatalogueCreatedFromTheFieldsAndReadBack) {
    // A memo field stands before the two text fields. The registry row checked below names Titre,
    // so the file-naming field is the first text field, not simply the first field.
    Champs_Structure = {{QStringLiteral("Notes"), Type_Memo, 0, -1},
                        {QStringLiteral("Titre"), Type_Texte, 60, -1},
                        {QStringLiteral("Auteur"), Type_Texte, 30, -1},
                        {QStringLiteral("Prix"), Type_Monetaire, 0, -1},
                        {QStringLiteral("Vu"), Type_Booleen, 0, -1},
                        {QStringLiteral("Le"), Type_Date, 0, -1},
                        {QStringLiteral("Note"), Type_Reel, 0, -1}};
    // A copy is kept because the global list is cleared and refilled by the reading back.
    const auto cree = Champs_Structure;
    Nom_Structure = QStringLiteral("L'été des oiseaux");
    Description_Structure = QStringLiteral("Oiseaux vus au jardin");

    ASSERT_TRUE(Creer_Catalogue_Structure());

    const db::TableDef table = Base_Courante.tableDef(Nom_Structure);
    ASSERT_GT(table.fields.size(), cree.size());
    // The seven user fields take indexes 0 to 6, so the field at index 7 must be the first system
    // one.
    EXPECT_TRUE(table.fields[cree.size()].name.startsWith(QLatin1String("stock$")));
    const QString dossier = Dans_Programme(Nom_Structure);
    EXPECT_EQ(Ligne_Registre(Nom_Structure),
              (QStringList{dossier, QStringLiteral("Titre"), Description_Structure}));
    EXPECT_TRUE(QDir(dossier).exists());
    EXPECT_EQ(Lignes_Registre(), 1);

    Champs_Structure.clear();
    Lire_Structure(Base_Courante, Nom_Structure);
    // Only the seven user fields come back; the stock$ fields are left out of the structure.
    ASSERT_EQ(Nb_Champs_Structure(), static_cast<int>(cree.size()));
    for (int i = 0; i < Nb_Champs_Structure(); ++i) {
        SCOPED_TRACE(cree[i].Intitule.toStdString());
        EXPECT_EQ(Champs_Structure[i].Intitule, cree[i].Intitule);
        EXPECT_EQ(Champs_Structure[i].Type, cree[i].Type);
        // The size is compared for text alone, the only type here created with a size other than
        // 0.
        if (cree[i].Type == Type_Texte) {
            EXPECT_EQ(Champs_Structure[i].Taille, cree[i].Taille);
        }
        // Created with Source -1, a field read back carries its index in the table.
        EXPECT_EQ(Champs_Structure[i].Source, i);
    }
}

TEST_F(CreationCatalogueTest, DefaultFolderTakesTheFirstFreeNumber) {
    QDir().mkpath(Dans_Programme(QStringLiteral("Oiseaux")));
    // With both "Oiseaux" and "Oiseaux0" taken, the numbering, which starts at 0, must move on to
    // 1.
    QDir().mkpath(Dans_Programme(QStringLiteral("Oiseaux0")));
    ASSERT_TRUE(Enregistrer_Catalogue(QStringLiteral("Oiseaux")));
    EXPECT_EQ(Ligne_Registre(QStringLiteral("Oiseaux")).value().at(0),
              Dans_Programme(QStringLiteral("Oiseaux1")));
    EXPECT_TRUE(QDir(Dans_Programme(QStringLiteral("Oiseaux1"))).exists());

    // Thirty characters: the longest name, and the folder's whole name.
    const QString trente(30, QLatin1Char('n'));
    ASSERT_TRUE(Enregistrer_Catalogue(trente));
    EXPECT_EQ(Ligne_Registre(trente).value().at(0), Dans_Programme(trente));
    EXPECT_TRUE(QDir(Dans_Programme(trente)).exists());
}

TEST_F(CreationCatalogueTest, ChosenFolderRegisteredAsItIs) {
    const QString choisi = folders.path(QStringLiteral("Photos"));
    QDir().mkpath(choisi);
    QFile fichier(choisi + QStringLiteral("/deja.jpg"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    Dossier_Impose = true;
    // The trailing slash is there to be dropped: the registry must hold the path without it.
    Dossier_Choisi = choisi + QLatin1Char('/');
    ASSERT_TRUE(Enregistrer_Catalogue(QStringLiteral("Oiseaux")));
    EXPECT_EQ(Ligne_Registre(QStringLiteral("Oiseaux")).value().at(0), choisi);
    EXPECT_TRUE(QFile::exists(choisi + QStringLiteral("/deja.jpg")));
    EXPECT_FALSE(QDir(Dans_Programme(QStringLiteral("Oiseaux"))).exists());

    // A network folder is registered; nothing is made for it.
    Dossier_Choisi = QStringLiteral("//serveur/photos");
    // Dossier_Impose is still true from above, so this path is used as the chosen folder too.
    ASSERT_TRUE(Enregistrer_Catalogue(QStringLiteral("Papillons")));
    EXPECT_EQ(Ligne_Registre(QStringLiteral("Papillons")).value().at(0), Dossier_Choisi);
    EXPECT_FALSE(QDir(QStringLiteral("/serveur")).exists());
}

TEST_F(CreationCatalogueTest, NoCatalogueWithoutItsRegistryRow) {
    // Longer than the registry column: refused before anything is made, and
    // the card table made first goes again.
    Champs_Structure = {{QStringLiteral("Titre"), Type_Texte, 50, -1}};
    // One character more than the 30 accepted in the default folder test.
    Nom_Structure = QString(31, QLatin1Char('n'));
    dialogues.expectMessage(forms::Answer::Ok);
    EXPECT_FALSE(Creer_Catalogue_Structure());
    EXPECT_EQ(dialogues.beeps(), 1);
    EXPECT_FALSE(Base_Courante.hasTable(Nom_Structure));
    EXPECT_EQ(Lignes_Registre(), 0);
    // No storage folder may remain either, so the failure leaves the table, the registry and the
    // disk as they were.
    EXPECT_TRUE(QDir(folders.programDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}
