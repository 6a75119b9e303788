#include "platform/db/tests/dbtest.h"

namespace {

using namespace dbtest;

class Batch : public DbTest {};

TEST_F(Batch, KeyTableSelectsByKeyAndOpenSetsKeepTheirRows) {
    std::vector<std::pair<QString, int>> cards;
    for (int i = 1; i <= 1200; ++i) cards.emplace_back(QStringLiteral("c%1").arg(i), i);
    addCards(cards);
    // Keys in any order, one twice.
    std::vector<qint64> keys;
    for (qint64 k = 1199; k >= 1; k -= 2) keys.push_back(k);
    keys.push_back(1);
    base.fillKeyTable(QStringLiteral("orv$cles"), keys);
    const QString requete = QStringLiteral(
        "select * from [Cartes] where ([Cartes].Ref in (select ref from [orv$cles])) order by "
        "Annee desc");
    auto ouvert = base.openRecordset(requete);
    ouvert.moveLast();
    EXPECT_EQ(ouvert.recordCount(), 600);
    ouvert.moveFirst();
    EXPECT_EQ(ouvert.field(QStringLiteral("Annee")).toInt(), 1199);

    // Filled again: the open set keeps its cards, a new one sees the new keys.
    base.fillKeyTable(QStringLiteral("orv$cles"), {5, 7});
    ouvert.moveLast();
    EXPECT_EQ(ouvert.recordCount(), 600);
    EXPECT_EQ(column(requete), (QStringList{QStringLiteral("c7"), QStringLiteral("c5")}));
    base.fillKeyTable(QStringLiteral("orv$cles"), {});
    EXPECT_TRUE(column(requete).isEmpty());

    // Only names of our own: a user table cannot be emptied through it.
    EXPECT_EQ(errorOf([&] { base.fillKeyTable(QStringLiteral("Cartes"), {1}); }),
              db::kInvalidArgument);
    EXPECT_EQ(base.tableDef(QStringLiteral("Cartes")).recordCount, 1200);
    // The key table is no table of the file.
    for (const db::TableDef& t : base.tableDefs()) {
        EXPECT_NE(t.name, QStringLiteral("orv$cles"));
    }
}

TEST_F(Batch, ColumnAndBatchRunsInOrderAllOrNothing) {
    addCards({{QStringLiteral("a"), 3}, {QStringLiteral("b"), 1}, {QStringLiteral("c"), 2}});
    const auto annees =
        base.queryColumn(QStringLiteral("select Annee from [Cartes] order by Titre"));
    ASSERT_EQ(annees.size(), 3u);
    EXPECT_EQ(annees[0].toInt(), 3);
    EXPECT_EQ(annees[2].toInt(), 2);
    EXPECT_EQ(base.queryColumn(QStringLiteral("select Titre from [Cartes] where Annee = ?"), {1})
                  .at(0)
                  .toString(),
              QStringLiteral("b"));

    EXPECT_EQ(base.executeBatch(QStringLiteral("insert into [Cartes] (Titre, Annee) values (?, ?)"),
                                {{QStringLiteral("d"), 4}, {QStringLiteral("e"), 5}}),
              2);
    EXPECT_EQ(base.tableDef(QStringLiteral("Cartes")).recordCount, 5);
    // A title past its 30 characters fails the second run: the first is undone.
    const int erreur = errorOf([&] {
        base.executeBatch(QStringLiteral("insert into [Cartes] (Titre, Annee) values (?, ?)"),
                          {{QStringLiteral("f"), 6}, {QString(31, QLatin1Char('x')), 7}});
    });
    EXPECT_NE(erreur, 0);
    EXPECT_EQ(base.tableDef(QStringLiteral("Cartes")).recordCount, 5);
}

TEST_F(Batch, AnIndexIsMadeOnceAndFollowsARenamedTable) {
    const auto indexes = [&](const char* table) {
        QStringList noms;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(base.handle(),
                           "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, table, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) {
            noms << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        }
        sqlite3_finalize(s);
        return noms;
    };
    base.ensureIndex(QStringLiteral("Cartes"), QStringLiteral("annee"));
    base.ensureIndex(QStringLiteral("cartes"), QStringLiteral("Annee"));
    EXPECT_EQ(indexes("Cartes").size(), 1);
    base.renameTable(QStringLiteral("Cartes"), QStringLiteral("Fiches"));
    EXPECT_EQ(indexes("Fiches").size(), 1);
    // A new table of the old name gets an index of its own.
    db::TableDef t;
    t.name = QStringLiteral("Cartes");
    t.fields = {field("Annee", db::FieldType::Long)};
    base.createTable(t);
    base.ensureIndex(QStringLiteral("Cartes"), QStringLiteral("Annee"));
    EXPECT_EQ(indexes("Cartes").size(), 1);
    EXPECT_EQ(indexes("Fiches").size(), 1);
    EXPECT_EQ(errorOf([&] { base.ensureIndex(QStringLiteral("Cartes"), QStringLiteral("Non")); }),
              db::kItemNotFound);
}

// A sort index serves sets sorted on its field in the catalogue's text
// order, stays apart from other indexes, and travels with compaction and copies.
TEST_F(Batch, SortIndexesServeSortedSetsAndTravelWithTheFile) {
    addCards({{"eau", 1}, {"Été", 2}, {"ete", 3}, {"Ecole", 4}, {"zoo", 5}, {"été", 6}});
    const QString sorted = QStringLiteral("select * from [Cartes] order by [Titre], [Annee]");
    const QStringList before = column(sorted);
    const char* keys = "SELECT \"Cartes\".rowid FROM \"Cartes\" ORDER BY \"Titre\"";
    EXPECT_TRUE(queryPlan(base.handle(), keys).contains(QLatin1String("TEMP B-TREE")));

    sqlite3_exec(base.handle(), "CREATE INDEX mine ON Cartes (Annee)", nullptr, nullptr, nullptr);
    base.createSortIndex(QStringLiteral("cartes"), QStringLiteral("titre"));
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
    EXPECT_EQ(base.sortIndexFields(QStringLiteral("Cartes")), QStringList{"Titre"});
    const QString plan = queryPlan(base.handle(), keys);
    EXPECT_TRUE(plan.contains(QLatin1String("orv$sort_Cartes_Titre"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    EXPECT_EQ(column(sorted), before);
    // Kept by a set's own changes.
    base.execute(QStringLiteral("insert into [Cartes] ([Titre], [Annee]) values ('Eau', 7)"));
    EXPECT_EQ(column(sorted).indexOf(QStringLiteral("Eau")), 1);

    base.close();
    for (const QString& other : {folders.path("copie.mdb"), folders.path("compacte.mdb")}) {
        if (other.endsWith(QLatin1String("copie.mdb"))) {
            db::copyDatabase(path, other);
        } else {
            db::compactDatabase(path, other);
        }
        db::Database d = db::Database::open(other);
        EXPECT_EQ(d.sortIndexFields(QStringLiteral("Cartes")), QStringList{"Titre"});
    }
    base = db::Database::open(path);
    base.dropSortIndex(QStringLiteral("Cartes"), QStringLiteral("TITRE"));
    base.dropSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
    EXPECT_TRUE(base.sortIndexFields(QStringLiteral("Cartes")).isEmpty());
    // The other index is no sort index and stays.
    base.dropSortIndex(QStringLiteral("Cartes"), QStringLiteral("Annee"));
    EXPECT_TRUE(queryPlan(base.handle(), "SELECT * FROM Cartes WHERE Annee = 3")
                    .contains(QLatin1String("mine")));
    EXPECT_EQ(
        errorOf([&] { base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Non")); }),
        db::kItemNotFound);
    EXPECT_EQ(errorOf([&] { base.sortIndexFields(QStringLiteral("Absente")); }), db::kItemNotFound);
}

// A sort index holding further fields serves sets sorted on its field and
// filtered on those from the index alone; it takes the place of the field's
// index on other fields (one of an older file) and keeps its name.
TEST_F(Batch, SortIndexesHoldFurtherFieldsAndReplaceTheFieldsOlderIndex) {
    addCards({{"été", 3}, {"Eau", 1}, {"zoo", 2}, {"Ecole", 3}, {"arbre", 5}});
    base.execute(QStringLiteral("update [Cartes] set [stock$mark] = true where Annee > 2"));
    const auto schema = [&] {
        QStringList sql;
        for (const db::Value& v : base.queryColumn(QStringLiteral(
                 "select sql from sqlite_schema where substr(name, 1, 9) = 'orv$sort_'"))) {
            sql << v.toString();
        }
        return sql;
    };
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
    const QStringList old = schema();
    ASSERT_EQ(old.size(), 1);
    const char* filtered =
        "SELECT \"Cartes\".rowid FROM \"Cartes\" WHERE (Annee <> 3) ORDER BY \"Titre\"";
    EXPECT_FALSE(queryPlan(base.handle(), filtered).contains(QLatin1String("COVERING")));

    base.createSortIndex(
        QStringLiteral("cartes"), QStringLiteral("TITRE"),
        {QStringLiteral("annee"), QStringLiteral("stock$mark"), QStringLiteral("Titre")});
    const QStringList now = schema();
    ASSERT_EQ(now.size(), 1) << now.join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(now, old);
    EXPECT_TRUE(now[0].startsWith(QLatin1String("CREATE INDEX \"orv$sort_Cartes_Titre\"")));
    EXPECT_EQ(base.sortIndexFields(QStringLiteral("Cartes")), QStringList{"Titre"});
    for (const char* sql :
         {filtered,
          "SELECT \"Cartes\".rowid FROM \"Cartes\" WHERE (\"stock$mark\" = 1) AND "
          "(Annee <> 3) ORDER BY \"Titre\" DESC"}) {
        const QString plan = queryPlan(base.handle(), sql);
        EXPECT_TRUE(plan.contains(QLatin1String("COVERING INDEX orv$sort_Cartes_Titre")))
            << plan.toStdString();
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("select * from [Cartes] where Annee <> 3 order by [Titre]")),
              (QStringList{"arbre", "Eau", "zoo"}));
    EXPECT_EQ(column(QStringLiteral("select * from [Cartes] where [stock$mark] = true and "
                                    "Annee <> 3 order by [Titre] desc")),
              QStringList{"arbre"});

    // The same again changes nothing; an unknown further field, nothing either.
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"),
                         {QStringLiteral("Annee"), QStringLiteral("stock$mark")});
    EXPECT_EQ(schema(), now);
    EXPECT_EQ(errorOf([&] {
                  base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"),
                                       {QStringLiteral("Non")});
              }),
              db::kItemNotFound);
    EXPECT_EQ(schema(), now);

    // A further field held in descending order: an order of mixed directions
    // is the index's own, walked either way; a change of direction makes
    // the index again, the same direction keeps it.
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"),
                         {QStringLiteral("Annee desc"), QStringLiteral("stock$mark")});
    const QStringList descending = schema();
    ASSERT_EQ(descending.size(), 1);
    EXPECT_TRUE(descending[0].contains(QLatin1String("\"Annee\" DESC, \"stock$mark\")")))
        << descending[0].toStdString();
    for (const char* sql : {"SELECT \"Cartes\".rowid FROM \"Cartes\" ORDER BY \"Titre\" COLLATE "
                            "ORVTEXT DESC, Annee",
                            "SELECT \"Cartes\".rowid FROM \"Cartes\" ORDER BY \"Titre\" COLLATE "
                            "ORVTEXT, Annee DESC"}) {
        const QString plan = queryPlan(base.handle(), sql);
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE"))) << plan.toStdString();
    }
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"),
                         {QStringLiteral("Annee DESC"), QStringLiteral("stock$mark")});
    EXPECT_EQ(schema(), descending);
    base.dropSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
    EXPECT_TRUE(schema().isEmpty());
}

// A filtered set whose condition the sort index does not hold is read by
// sorting the rows found rather than walking the whole index with a lookup
// per row; its order stays the catalogue's, every level and direction kept.
TEST_F(Batch, FilteredSetsTheSortIndexCannotAnswerSortTheRowsFound) {
    addCards({{"eau", 1},
              {"Été", 2},
              {"ete", 3},
              {"Ecole", 4},
              {"zoo", 5},
              {"été", 6},
              {"Arbre", 7},
              {"ecole", 8}});
    // Orders that a plain comparison of the texts, or a lost direction,
    // would change.
    const std::vector<const char*> cas = {
        "select * from [Cartes] where Annee > 1 order by [Titre]",
        "select * from [Cartes] where (Annee > 1) and (Annee < 8) order by [Titre] desc, Annee",
        "select * from [Cartes] where Annee <> 4 order by [Cartes].[Titre] asc, [Annee] desc",
    };
    const auto ordres = [&] {
        std::vector<QStringList> lus;
        for (const char* requete : cas) lus.push_back(column(QString::fromUtf8(requete)));
        return lus;
    };
    const std::vector<QStringList> sans_index = ordres();
    base.createSortIndex(QStringLiteral("Cartes"), QStringLiteral("Titre"));
    // The statements the sets run, caught as they run.
    std::vector<std::string> lances;
    sqlite3_trace_v2(
        base.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* lances, void* st, void*) {
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(st)))
                static_cast<std::vector<std::string>*>(lances)->push_back(sql);
            return 0;
        },
        &lances);
    const std::vector<QStringList> avec_index = ordres();
    sqlite3_trace_v2(base.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(avec_index, sans_index);
    EXPECT_EQ(sans_index[0].size(), 7);
    int cles = 0;
    for (const std::string& sql : lances) {
        if (sql.find("SELECT \"Cartes\".rowid") != 0) continue;
        ++cles;
        const QString plan = queryPlan(base.handle(), sql.c_str());
        EXPECT_FALSE(plan.contains(QLatin1String("USING INDEX orv$sort_"))) << sql;
    }
    EXPECT_GE(cles, static_cast<int>(cas.size()));
    // A set the index answers alone still walks it.
    EXPECT_TRUE(
        queryPlan(base.handle(), "SELECT \"Cartes\".rowid FROM \"Cartes\" ORDER BY \"Titre\"")
            .contains(QLatin1String("COVERING INDEX orv$sort_Cartes_Titre")));
}

}  // namespace
