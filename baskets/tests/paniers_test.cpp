#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

#include "baskets/paniers.h"
#include "baskets/tests/paniers_fixture.h"
#include "core/session.h"
#include "platform/db/db.h"
#include "search/tests/cartes_fixture.h"

namespace db = platform::db;

namespace {

class PaniersTest : public CartesTest {
  protected:
    void Catalogue(const QString& nom) {
        Creer_Catalogue(nom, {{QStringLiteral("Titre"), 10, 50, -1}});
    }

    // Cards titled by the texts, in that order; their references.
    std::vector<int> Fiches(const QStringList& titres) {
        std::vector<int> refs;
        for (const QString& t : titres)
            refs.push_back(Ajouter_Fiche({{QStringLiteral("Titre"), t}}));
        return refs;
    }

    // n cards titled by their number, added in one run.
    void Beaucoup_De_Fiches(int n) {
        std::vector<std::vector<db::Value>> lignes;
        for (int i = 1; i <= n; ++i) lignes.push_back({db::Value(QString::number(i))});
        Base_Courante.executeBatch(
            QStringLiteral(
                "insert into %1 (Titre, stock$Protection, stock$mark) values (?, 0, false)")
                .arg(db::quoteIdentifier(Catalogue_Courant)),
            lignes);
    }

    static std::vector<qint64> Contenu_Panier(const QString& table) {
        return Contenu_Table_Panier(table);
    }

    QString T(int n) const { return Table_Panier(Catalogue_Courant, n); }
};

std::vector<qint64> L(std::initializer_list<int> refs) { return {refs.begin(), refs.end()}; }

TEST_F(PaniersTest, TheConditionSelectsTheBasketsCardsWhateverTheCatalogueName) {
    for (const char* nom : {"Voyages", "l'été", "a]b", "Taux %2"}) {
        Catalogue(QString::fromUtf8(nom));
        const std::vector<int> r = Fiches({"c", "a", "d", "b"});
        EXPECT_EQ(Critere_Panier(Catalogue_Courant, 1), QString()) << nom;
        Remplir_Panier(1, {r[3], r[0], r[2]});
        Remplir_Panier(2, {r[1]});
        const QString c1 = Critere_Panier(Catalogue_Courant, 1);
        ASSERT_TRUE(c1.startsWith(QLatin1Char(' '))) << nom;
        EXPECT_FALSE(c1.contains(QLatin1String("where"), Qt::CaseInsensitive));
        const QString t = db::quoteIdentifier(Catalogue_Courant);
        // As the views and the print paste it: straight after "where", and
        // followed by " and …" or " order by …".
        EXPECT_EQ(Colonne(QStringLiteral("select * from ") + t + QStringLiteral(" where") + c1 +
                              QStringLiteral(" order by [Titre]"),
                          QStringLiteral("Titre")),
                  (QStringList{"b", "c", "d"}))
            << nom;
        EXPECT_EQ(
            Colonne(QStringLiteral("select * from ") + t + QStringLiteral(" where (") + c1 +
                        QStringLiteral(") and (") + t + QStringLiteral(".stock$Protection <> 3)"),
                    QStringLiteral("Titre")),
            (QStringList{"c", "d", "b"}))
            << nom;
        EXPECT_EQ(Colonne(QStringLiteral("select * from ") + t + QStringLiteral(" where") +
                              Critere_Panier(Catalogue_Courant, 2),
                          QStringLiteral("Titre")),
                  (QStringList{"a"}))
            << nom;
    }
}

TEST_F(PaniersTest, ABasketOfThousandsOfCardsKeepsAShortConditionAndOpenSetsKeepTheirCards) {
    Catalogue(QStringLiteral("Grand"));
    Beaucoup_De_Fiches(6000);
    std::vector<std::vector<db::Value>> lignes;
    // Every other card, backwards: 3,000 references, past the engine's limit
    // of terms in one expression.
    for (int r = 6000; r >= 1; r -= 2) lignes.push_back({db::Value(r)});
    Base_Paniers.executeBatch(QStringLiteral("insert into [Grand_paniers1] (ref) values (?)"),
                              lignes);
    Remplir_Panier(2, {5});
    const QString court = Critere_Panier(Catalogue_Courant, 2);
    const QString critere = Critere_Panier(Catalogue_Courant, 1);
    EXPECT_EQ(critere.size(), court.size());

    db::Recordset rs = Base_Courante.openRecordset(QStringLiteral("select * from [Grand] where") +
                                                   critere + QStringLiteral(" order by [Titre]"));
    rs.moveLast();
    EXPECT_EQ(rs.recordCount(), 3000);
    // Sorted by the text of the title, as any set.
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("10"));
    rs.moveLast();
    EXPECT_EQ(rs.field(QStringLiteral("Titre")).toString(), QStringLiteral("998"));
    // Unsorted, the cards come in the catalogue's order.
    db::Recordset brut =
        Base_Courante.openRecordset(QStringLiteral("select * from [Grand] where") + critere);
    EXPECT_EQ(brut.field(QStringLiteral("Titre")).toString(), QStringLiteral("2"));

    // Another basket's condition refills nothing this set holds.
    (void)Critere_Panier(Catalogue_Courant, 2);
    Enlever_Fiche_Panier(T(1), 2);
    (void)Critere_Panier(Catalogue_Courant, 1);
    brut.moveLast();
    EXPECT_EQ(brut.recordCount(), 3000);
    brut.moveFirst();
    EXPECT_EQ(brut.field(QStringLiteral("Titre")).toString(), QStringLiteral("2"));
}

TEST_F(PaniersTest, AddingCardsAndSetsAddsEachMissingCardOnceInOrder) {
    Catalogue(QStringLiteral("Voyages"));
    const std::vector<int> r = Fiches({"a", "b", "c", "d", "e"});
    // c marked, d of level 3.
    Base_Courante.execute(
        QStringLiteral("update [Voyages] set stock$mark = true where stock$Refunique = ?"), {r[2]});
    Base_Courante.execute(
        QStringLiteral("update [Voyages] set stock$Protection = 3 where stock$Refunique = ?"),
        {r[3]});

    Ajouter_Fiche_Panier(r[4], T(1));
    Ajouter_Fiche_Panier(r[4], T(1));
    Ajouter_Fiche_Panier(r[4], T(2));
    EXPECT_EQ(Contenu_Panier(T(1)), L({r[4]}));
    EXPECT_EQ(Contenu_Panier(T(2)), L({r[4]}));

    // After the rows already there, in the catalogue's order.
    Ajouter_Toutes_Panier(T(1));
    EXPECT_EQ(Contenu_Panier(T(1)), L({r[4], r[0], r[1], r[2], r[3]}));
    Ajouter_Toutes_Panier(T(1));
    EXPECT_EQ(Contenu_Panier(T(1)).size(), 5u);

    Ajouter_Marquees_Panier(T(2));
    EXPECT_EQ(Contenu_Panier(T(2)), L({r[4], r[2]}));
    // A level-3 card is added like any other.
    Ajouter_Recherche_Panier(T(3), QStringLiteral("[Titre] >= 'd'"));
    EXPECT_EQ(Contenu_Panier(T(3)), L({r[3], r[4]}));
    // Nothing matches, nothing marked: nothing added, no error.
    Ajouter_Recherche_Panier(T(3), QStringLiteral("[Titre] = 'z'"));
    Base_Courante.execute(QStringLiteral("update [Voyages] set stock$mark = false"));
    Ajouter_Marquees_Panier(T(3));
    EXPECT_EQ(Contenu_Panier(T(3)), L({r[3], r[4]}));

    // A merge adds the source's missing references and leaves the source.
    Fusionner_Paniers(T(3), T(2));
    EXPECT_EQ(Contenu_Panier(T(2)), L({r[4], r[2], r[3]}));
    EXPECT_EQ(Contenu_Panier(T(3)), L({r[3], r[4]}));

    EXPECT_FALSE(Panier_Vide(T(3)));
    Vider_Panier(T(3));
    EXPECT_TRUE(Panier_Vide(T(3)));
    Enlever_Fiche_Panier(T(2), r[2]);
    Enlever_Fiche_Panier(T(2), 999);
    EXPECT_EQ(Contenu_Panier(T(2)), L({r[4], r[3]}));
    // A basket that is not there is an engine error for the caller.
    EXPECT_THROW(Ajouter_Fiche_Panier(r[0], QStringLiteral("Autre_paniers1")), platform::Error);
}

// Thousands of references, some already in the target and some twice in the
// source: the target's rows, then each missing one once, in the source's order.
TEST_F(PaniersTest, ALongMergeKeepsTheSourcesOrderAndAddsEachMissingReferenceOnce) {
    Catalogue(QStringLiteral("Voyages"));
    std::vector<std::vector<db::Value>> lignes;
    for (int r = 4000; r >= 1; --r) lignes.push_back({db::Value(r % 3 == 0 ? r + 1 : r)});
    Base_Paniers.executeBatch(QStringLiteral("insert into [Voyages_paniers1] (ref) values (?)"),
                              lignes);
    Remplir_Panier(2, {2, 4001, 10});
    std::vector<qint64> attendu = {2, 4001, 10};
    std::set<qint64> vues(attendu.begin(), attendu.end());
    for (int r = 4000; r >= 1; --r) {
        const qint64 ref = r % 3 == 0 ? r + 1 : r;
        if (vues.insert(ref).second) attendu.push_back(ref);
    }
    Fusionner_Paniers(T(1), T(2));
    EXPECT_EQ(Contenu_Panier(T(2)), attendu);
    EXPECT_EQ(Contenu_Panier(T(1)).size(), 4000u);
}

TEST_F(PaniersTest, ArchivesCopyABasketAndBelongToTheCatalogueOfTheirFirstRow) {
    Catalogue(QStringLiteral("Voyages"));
    Remplir_Panier(1, {7, 3, 9});
    EXPECT_FALSE(Archive_Existe(QStringLiteral("Voyages")));
    Creer_Archive(T(1), QStringLiteral("panier$_Été"), QStringLiteral("Voyages"));
    {
        db::Recordset rs =
            Base_Paniers.openRecordset(QStringLiteral("panier$_Été"), db::RecordsetType::Table);
        std::vector<qint64> refs;
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_EQ(rs.field(QStringLiteral("NomCata")).toString(), QStringLiteral("Voyages"));
            refs.push_back(rs.field(QStringLiteral("ref")).toLong());
        }
        EXPECT_EQ(refs, L({7, 3, 9}));
    }
    EXPECT_TRUE(Archive_Existe(QStringLiteral("Voyages")));
    // Letter case counts; an empty archive or another catalogue's is no one's.
    EXPECT_FALSE(Archive_Existe(QStringLiteral("voyages")));
    Creer_Archive(T(2), QStringLiteral("panier$_vide"), QStringLiteral("Autre"));
    EXPECT_FALSE(Archive_Existe(QStringLiteral("Autre")));

    // Merged back into a basket whose table is gone: made again, then filled.
    Remplir_Panier(3, {9});
    Base_Paniers.deleteTable(T(2));
    Fusionner_Archive(QStringLiteral("panier$_Été"), T(2), QStringLiteral("Voyages"));
    EXPECT_EQ(Contenu_Panier(T(2)), L({7, 3, 9}));
    Fusionner_Archive(QStringLiteral("panier$_Été"), T(3), QStringLiteral("Voyages"));
    EXPECT_EQ(Contenu_Panier(T(3)), L({9, 7, 3}));
    // A missing archive: every failing step is passed over.
    EXPECT_NO_THROW(Fusionner_Archive(QStringLiteral("panier$_rien"), T(3), QString()));
    EXPECT_EQ(Contenu_Panier(T(3)).size(), 3u);
}

TEST_F(PaniersTest, OpeningTheBasketDatabaseIndexesEveryBasketOnce) {
    Catalogue(QStringLiteral("Voyages"));
    Catalogue(QStringLiteral("Autres"));
    const auto index_sur_ref = [](const QString& table) {
        int n = 0;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            Base_Paniers.handle(),
            "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?", -1, &s,
            nullptr);
        const QByteArray nom = table.toUtf8();
        sqlite3_bind_text(s, 1, nom.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return n;
    };
    Remplir_Panier(1, {1});
    Creer_Archive(T(1), QStringLiteral("panier$_a"), Catalogue_Courant);
    Indexer_Paniers(Base_Paniers);
    Indexer_Paniers(Base_Paniers);
    for (const char* nom : {"Voyages", "Autres"}) {
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(index_sur_ref(Table_Panier(QString::fromUtf8(nom), n)), 1) << nom << n;
        }
    }
    EXPECT_EQ(index_sur_ref(QStringLiteral("panier$_a")), 0);
}

// The tables of a basket database, sorted and joined by blanks; the
// database layer's own tables left out.
std::string Tables(const db::Database& base) {
    QStringList noms;
    for (const db::TableDef& t : base.tablesFields()) {
        if (!t.name.startsWith(QLatin1String("orv$"))) noms.push_back(t.name);
    }
    noms.sort();
    return noms.join(QLatin1Char(' ')).toStdString();
}

// Renaming catalogue A to B renames A's three baskets, cards kept; the
// baskets of a catalogue named AB, and every archive, stay as they were. The
// session's basket database is used when one is open, the file otherwise.
TEST_F(PaniersTest, RenamingACatalogueRenamesItsThreeBasketsOnly) {
    Catalogue(QStringLiteral("AB"));
    Remplir_Panier(1, {5});
    Catalogue(QStringLiteral("A"));
    Remplir_Panier(1, {7, 3});
    Remplir_Panier(3, {9});
    Creer_Archive_Essai(QStringLiteral("Été"), {{QStringLiteral("A"), 7}});
    const auto tables = [](const char* nom) {
        QStringList t;
        for (const char* catalogue : {"AB", nom}) {
            for (int n = 1; n <= 3; ++n) t.push_back(Table_Panier(QString::fromUtf8(catalogue), n));
        }
        t.push_back(QStringLiteral("panier$_Été"));
        t.sort();
        return t.join(QLatin1Char(' ')).toStdString();
    };

    Renommer_Paniers(QStringLiteral("B"), QStringLiteral("A"));
    EXPECT_EQ(Tables(Base_Paniers), tables("B"));
    EXPECT_EQ(Contenu_Panier(QStringLiteral("B_paniers1")), L({7, 3}));
    EXPECT_EQ(Contenu_Panier(QStringLiteral("B_paniers3")), L({9}));
    EXPECT_EQ(Contenu_Panier(QStringLiteral("AB_paniers1")), L({5}));
    EXPECT_TRUE(Archive_Existe(QStringLiteral("A")));
    // The old name is matched with its letter case.
    Renommer_Paniers(QStringLiteral("C"), QStringLiteral("b"));
    EXPECT_EQ(Tables(Base_Paniers), tables("B"));

    // Without a session the file is opened here, and closed again.
    Base_Paniers.close();
    Renommer_Paniers(QStringLiteral("A"), QStringLiteral("B"));
    Base_Paniers = db::Database::open(Chemin_Paniers());
    EXPECT_EQ(Tables(Base_Paniers), tables("A"));
    EXPECT_EQ(Contenu_Panier(QStringLiteral("A_paniers1")), L({7, 3}));
}

// Deleting a catalogue deletes its three baskets and exactly the archives
// whose first row names it (letter case counting), wherever they are
// listed; when its first basket is missing nothing is deleted.
TEST_F(PaniersTest, DeletingACatalogueDeletesItsBasketsAndTheArchivesItsFirstRowsName) {
    Catalogue(QStringLiteral("Autre"));
    Catalogue(QStringLiteral("Voyages"));
    Remplir_Panier(1, {1});
    Creer_Archive_Essai(QStringLiteral("v1"),
                        {{QStringLiteral("Voyages"), 1}, {QStringLiteral("Autre"), 2}});
    Creer_Archive_Essai(QStringLiteral("v2"),
                        {{QStringLiteral("Autre"), 1}, {QStringLiteral("Voyages"), 2}});
    Creer_Archive_Essai(QStringLiteral("v3"), {{QStringLiteral("Voyages"), 3}});
    Creer_Archive_Essai(QStringLiteral("v4"), {{QStringLiteral("voyages"), 3}});
    Creer_Archive_Essai(QStringLiteral("v5"), {});
    const std::string restent =
        "Autre_paniers1 Autre_paniers2 Autre_paniers3 panier$_v2 panier$_v4 panier$_v5";

    // The first basket missing: the other two and the archives stay.
    Base_Paniers.deleteTable(QStringLiteral("Voyages_paniers1"));
    Supprimer_Paniers(QStringLiteral("Voyages"));
    EXPECT_EQ(Tables(Base_Paniers),
              "Autre_paniers1 Autre_paniers2 Autre_paniers3 Voyages_paniers2 Voyages_paniers3 "
              "panier$_v1 panier$_v2 panier$_v3 panier$_v4 panier$_v5");

    // Through the file, without a session.
    Base_Paniers.execute(QStringLiteral("create table [Voyages_paniers1] (ref integer)"));
    Base_Paniers.close();
    Supprimer_Paniers(QStringLiteral("Voyages"));
    Base_Paniers = db::Database::open(Chemin_Paniers());
    EXPECT_EQ(Tables(Base_Paniers), restent);
    EXPECT_EQ(Contenu_Panier(QStringLiteral("panier$_v2")), L({1, 2}));
}

}  // namespace
