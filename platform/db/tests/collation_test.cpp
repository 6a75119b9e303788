#include <gtest/gtest.h>

#include "dbtest.h"
#include "platform/db/collation.h"

namespace db = platform::db;

namespace {

// The order the catalogue sorts in: case ignored, accents right after their
// base letter, ligatures as their letters.
TEST(Collation, SortsAsTheCatalogueDoes) {
    const char* ordered[] = {"",        "1",      "a",        "B",     "cote",  "Coté",
                             "côte",    "e",      "é",        "è",     "ê",     "ë",
                             "ea",      "éa",     "eb",       "f",     "Mœurs", "moeus",
                             "strasse", "Straße", "strasses", "Zèbre", "zèbres"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        const QString a = QString::fromUtf8(ordered[i]);
        const QString b = QString::fromUtf8(ordered[i + 1]);
        EXPECT_LT(db::compareText(a, b), 0) << ordered[i] << " < " << ordered[i + 1];
        EXPECT_GT(db::compareText(b, a), 0) << ordered[i + 1] << " > " << ordered[i];
    }
}

TEST(Collation, EqualIgnoresCaseNotAccents) {
    EXPECT_EQ(db::compareText(QStringLiteral("ÉCOLE"), QStringLiteral("école")), 0);
    EXPECT_NE(db::compareText(QStringLiteral("ecole"), QStringLiteral("école")), 0);
}

class CollationDb : public dbtest::DbTest {};

TEST_F(CollationDb, AppliesToEqualityOrderAndLikeInQueries) {
    addCards({{"zèbre", 1}, {"Été", 2}, {"ete", 3}, {"été", 4}, {"Etre", 5}, {"f", 6}, {"E", 7}});
    EXPECT_EQ(column("select * from [Cartes] order by [Titre], [Annee]"),
              (QStringList{"E", "ete", "Été", "été", "Etre", "f", "zèbre"}));
    EXPECT_EQ(column("select * from [Cartes] where [Titre] = 'ÉTÉ' order by [Annee]"),
              (QStringList{"Été", "été"}));
    EXPECT_EQ(column("select * from [Cartes] where [Titre] < 'F' order by [Annee]"),
              (QStringList{"Été", "ete", "été", "Etre", "E"}));
    EXPECT_EQ(column("select * from [Cartes] where [Titre] Like 'e*' order by [Annee]"),
              (QStringList{"ete", "Etre", "E"}));
    EXPECT_EQ(column("select * from [Cartes] where [Titre] Not Like '[e-f]*' order by [Annee]"),
              (QStringList{"zèbre"}));
    // Été and été are one value for Distinct.
    const QStringList distinct =
        column("select Distinct [Titre] from [Cartes] where [Titre] Like '?t?'");
    EXPECT_EQ(distinct.size(), 2);
    EXPECT_TRUE(distinct.contains(QStringLiteral("ete")));
}

}  // namespace
