#include "core/session_catalogue.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/creation_catalogue.h"
#include "core/registre.h"
#include "core/tests/catalogue_fixture.h"
#include "core/textes.h"
#include "platform/db/db.h"
#include "platform/folders/folders.h"
#include "testsupport/scripteddialogs.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;

class SessionCatalogueTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        Creer_Base_Catalogue();
        Base_Courante = db::Database::open(Chemin_Base);
        Base_Ouverte = true;
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, -1},
                            {QStringLiteral("Année"), 4, 4, -1}};
        Nom_Structure = QStringLiteral("Photos");
        ASSERT_TRUE(Creer_Catalogue_Structure());
        Catalogue_Courant = Nom_Structure;
    }

    void stocker(const QString& colonne, const db::Value& valeur) {
        ASSERT_TRUE(Ecrire_Registre(Catalogue_Courant, colonne, valeur));
    }
};

TEST_F(SessionCatalogueTest, SortTextKeepsTheLevelsThatNameFieldsOfTheTable) {
    const db::TableDef table = Base_Courante.tableDef(QStringLiteral("Photos"));
    const struct {
        const char* stocke;
        const char* lu;
    } cas[] = {
        {"", ""},
        {"[Titre] ASC ,[Année] DESC,[stock$cpt] ASC  ",
         "[Titre] ASC ,[Année] DESC,[stock$cpt] ASC  "},
        {"[stock$Source] ASC ,[stock$Cible] ASC ,[stock$cpt] ASC  ",
         "[stock$Source] ASC ,[stock$Cible] ASC ,[stock$cpt] ASC  "},
        // An unknown field is left out, the others kept in order.
        {"[Absent] ASC ,[titre] DESC,[stock$cpt] ASC  ", "[Titre] DESC,[stock$cpt] ASC  "},
        // Anything but a bracketed field and a direction is no level.
        {"[Titre] ASC ; drop table [Photos],[stock$cpt] ASC  ", "[stock$cpt] ASC  "},
        {"Titre) desc, (select 1", ""},
        {"[Titre],[Année]desc", "[Titre] ASC ,[Année] DESC "},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(Tri_Verifie(QString::fromUtf8(c.stocke), table), QString::fromUtf8(c.lu))
            << c.stocke;
    }
}

TEST_F(SessionCatalogueTest, PropertiesAreReadFromTheRegistryRow) {
    stocker(QStringLiteral("ChampsNomsFichier"), QStringLiteral("Titre"));
    stocker(QStringLiteral("Tri"), QStringLiteral("[Année] DESC,[Inconnu] ASC ,[stock$cpt] ASC  "));
    stocker(QStringLiteral("AideRemplissage"),
            db::Value::memo(QStringLiteral(" 0;3;Paris;1;4;Pays;  ")));
    Lire_Proprietes_Catalogue();
    EXPECT_EQ(Champ_Nom_Courant, QStringLiteral("Titre"));
    EXPECT_EQ(Tri_Courant, QStringLiteral("[Année] DESC,[stock$cpt] ASC  "));
    // The list Pays does not exist: its aid goes, and the row is rewritten.
    EXPECT_EQ(Aide_Remplissage, QStringLiteral(" 0;3;Paris;"));
    db::Recordset rs = Ouvrir_Ligne_Registre(Catalogue_Courant, db::RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(QStringLiteral("AideRemplissage")).toString(),
              QStringLiteral(" 0;3;Paris;"));

    // No registry row: the three values stay empty.
    Catalogue_Courant = QStringLiteral("Inconnu");
    Champ_Nom_Courant.clear();
    Tri_Courant.clear();
    Lire_Proprietes_Catalogue();
    EXPECT_TRUE(Champ_Nom_Courant.isEmpty());
    EXPECT_TRUE(Tri_Courant.isEmpty());
    EXPECT_TRUE(Aide_Remplissage.isEmpty());
}

TEST_F(SessionCatalogueTest, StorageFolderFromANameOrAPath) {
    const QString programme = platform::folders::programDir();
    const struct {
        QString stocke;
        QString chemin;
        bool impose;
    } cas[] = {
        {QStringLiteral("Images"), programme + QStringLiteral("/Images/"), false},
        {QStringLiteral("/srv/images"), QStringLiteral("/srv/images/"), true},
        {QStringLiteral("/srv/images/"), QStringLiteral("/srv/images/"), true},
        {QStringLiteral("\\\\serveur\\images"), QStringLiteral("//serveur/images/"), true},
    };
    for (const auto& c : cas) {
        stocker(QStringLiteral("CheminStockageImages"), c.stocke);
        EXPECT_EQ(Chemin_Stockage(), c.chemin) << c.stocke.toStdString();
        EXPECT_EQ(Dossier_Impose, c.impose);
        EXPECT_EQ(Dossier_Choisi, c.chemin);
    }
    // No value: the error box and no folder.
    stocker(QStringLiteral("CheminStockageImages"), db::Value());
    ScriptedDialogs dialogues;
    dialogues.expectMessage(platform::forms::Answer::Ok);
    EXPECT_TRUE(Chemin_Stockage().isEmpty());
}

TEST_F(SessionCatalogueTest, SortIsStoredOnlyInAnExistingRow) {
    Sauver_Tri(QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  "), QStringLiteral("photos"));
    db::Recordset rs = Ouvrir_Ligne_Registre(QStringLiteral("Photos"), db::RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(QStringLiteral("Tri")).toString(),
              QStringLiteral("[Titre] ASC ,[stock$cpt] ASC  "));
    EXPECT_NO_THROW(Sauver_Tri(QStringLiteral("[Titre] ASC "), QStringLiteral("Absent")));
    EXPECT_EQ(Base_Courante.openRecordset(QStringLiteral("20vetrask"), db::RecordsetType::Table)
                  .recordCount(),
              1);
}

// The card table keeps a sort index on the first field of each sort stored:
// made when a sort is stored or when the catalogue's properties show a sort
// without one, and kept when the sort changes, so that going back to an
// earlier sort builds nothing.
TEST_F(SessionCatalogueTest, EachStoredSortKeepsAnIndexOnItsFirstField) {
    const QString photos = QStringLiteral("Photos");
    const auto indexes = [&] {
        QStringList champs = Base_Courante.sortIndexFields(photos);
        champs.sort();
        return champs;
    };
    const auto noms = [&] {
        QStringList n;
        for (const db::Value& v : Base_Courante.queryColumn(QStringLiteral(
                 "select name from sqlite_schema where type = 'index' and tbl_name = 'Photos'")))
            n << v.toString();
        n.sort();
        return n;
    };
    Sauver_Tri(QStringLiteral("[Titre] DESC,[stock$cpt] ASC  "), photos);
    EXPECT_EQ(indexes(), QStringList{"Titre"});
    Sauver_Tri(QStringLiteral("[Année] ASC ,[Titre] ASC  "), photos);
    EXPECT_EQ(indexes(), (QStringList{"Année", "Titre"}));
    // Back to a sort used before: the very same indexes.
    const QStringList avant = noms();
    Sauver_Tri(QStringLiteral("[Titre] ASC "), photos);
    EXPECT_EQ(noms(), avant);
    // A sort written by other means: its index comes when the catalogue is read.
    stocker(QStringLiteral("Tri"), QStringLiteral("[stock$cpt] ASC  "));
    Lire_Proprietes_Catalogue();
    Indexer_Tri(Catalogue_Courant, Tri_Courant);
    EXPECT_EQ(indexes(), (QStringList{"Année", "Titre", "stock$cpt"}));
    // No sort: nothing is made or dropped.
    const QStringList tous = noms();
    Sauver_Tri(QString(), photos);
    EXPECT_EQ(noms(), tous);
}

// The sort index also holds the protection level and the mark, which the
// views' sets filter on; the plain index of an older file gives way to it
// when the catalogue is opened.
TEST_F(SessionCatalogueTest, TheSortIndexHoldsTheProtectionAndTheMark) {
    const QString photos = QStringLiteral("Photos");
    // The sort index of one field.
    const auto index = [&](const QString& champ = QStringLiteral("Titre")) {
        QStringList trouves;
        for (const db::Value& v : Base_Courante.queryColumn(QStringLiteral(
                 "select sql from sqlite_schema where substr(name, 1, 9) = 'orv$sort_'"))) {
            if (v.toString().contains(QStringLiteral("(\"") + champ + QLatin1Char('"')))
                trouves << v.toString();
        }
        return trouves.size() == 1 ? trouves[0] : QString::number(trouves.size());
    };
    Base_Courante.createSortIndex(photos, QStringLiteral("Titre"));
    EXPECT_FALSE(index().contains(QLatin1String("stock$Protection")));
    Indexer_Tri(photos, QStringLiteral("[Titre] DESC,[stock$cpt] ASC  "));
    const QString tenu = index();
    EXPECT_TRUE(
        tenu.endsWith(QLatin1String("(\"Titre\" COLLATE ORVTEXT, \"stock$cpt\" DESC, "
                                    "\"stock$Protection\", \"stock$mark\")")))
        << tenu.toStdString();
    EXPECT_EQ(Base_Courante.sortIndexFields(photos), QStringList{"Titre"});
    Indexer_Tri(photos, QStringLiteral("[stock$Protection] ASC  "));
    const QString protection = index(QStringLiteral("stock$Protection"));
    EXPECT_TRUE(protection.endsWith(QLatin1String("(\"stock$Protection\", \"stock$mark\")")))
        << protection.toStdString();
}

}  // namespace
