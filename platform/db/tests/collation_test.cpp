/*
 * Checks how texts compare, first straight through db::compareText and then through queries, where
 * equality, order, Like and Distinct have to agree with it. The direct tests walk pairs that must
 * be equal or lists that must rise strictly, and judge the sign of the result. The query tests
 * fill Cartes with numbered cards, so that sorting on Annee gives a fixed order to compare with.
 */
#include <gtest/gtest.h>

#include "dbtest.h"
#include "platform/db/collation.h"

namespace db = platform::db;

namespace {

// The order the catalogue sorts in: case ignored, accents right after their
// base letter, ligatures as their letters.
TEST(Collation, SortsAsTheCatalogueDoes) {
    // Letters are weighed over the whole text before accents: éa stands before eb because a
    // against b decides first. Where the letters are the same, the leftmost accent decides, so
    // Coté comes before côte. Mœurs reads as moeurs and so precedes moeus.
    const char* ordered[] = {"",        "1",      "a",        "B",     "cote",  "Coté",
                             "côte",    "e",      "é",        "è",     "ê",     "ë",
                             "ea",      "éa",     "eb",       "f",     "Mœurs", "moeus",
                             "strasse", "Straße", "strasses", "Zèbre", "zèbres"};
    // Just neighbours are compared, so a new text must go in at its sorted place.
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

// File names from some systems carry accents as combining marks after the
// letter; letters past the Latin ones fold case as Unicode folds them, and
// their accented forms sort beside their base letter.
TEST(Collation, DecomposedAccentsAndOtherAlphabets) {
    const char* equal[][2] = {
        {"e\u0301", "é"},
        {"E\u0301COLE", "école"},
        {"e\u0323\u0302", "ệ"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"ς", "σ"},
        {"Ế", "ế"},
        {"ẞ", "ß"},
        {"ЖУК", "жук"},
        {"Ǆ", "ǆ"},
        {"a\u030A", "å"},
    };
    for (const auto& [a, b] : equal) {
        EXPECT_EQ(db::compareText(QString::fromUtf8(a), QString::fromUtf8(b)), 0)
            << a << " = " << b;
    }
    // Composed and decomposed forms are mixed here; even ệ, with two marks, stays before eb.
    const char* ordered[] = {"e", "e\u0301", "è", "ế", "ệ", "eb", "f", "α", "ά", "β"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(db::compareText(QString::fromUtf8(ordered[i]), QString::fromUtf8(ordered[i + 1])),
                  0)
            << ordered[i] << " < " << ordered[i + 1];
    }
    EXPECT_NE(db::compareText(QStringLiteral("e"), QString::fromUtf8("e\u0301")), 0);
}

class CollationDb : public dbtest::DbTest {};

TEST_F(CollationDb, DecomposedAccentsInQueries) {
    addCards({{QString::fromUtf8("E\u0301cole"), 1},
              {QStringLiteral("école"), 2},
              {QStringLiteral("ecole"), 3},
              {QString::fromUtf8("Ɛcole"), 4}});
    EXPECT_EQ(column("select * from [Cartes] where [Titre] = 'École' order by [Annee]").size(), 2);
    EXPECT_EQ(column("select * from [Cartes] where [Titre] Like 'é*' order by [Annee]").size(), 2);
    // The ? has to take E and its combining mark as one character, or the first card would be
    // missed.
    EXPECT_EQ(column("select * from [Cartes] where [Titre] Like '?cole' order by [Annee]").size(),
              4);
}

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
    // The range takes in Été and été, which sort between e and f, though 'e*' above does not match
    // them.
    EXPECT_EQ(column("select * from [Cartes] where [Titre] Not Like '[e-f]*' order by [Annee]"),
              (QStringList{"zèbre"}));
    // Été and été are one value for Distinct.
    const QStringList distinct =
        column("select Distinct [Titre] from [Cartes] where [Titre] Like '?t?'");
    // The pattern takes three-letter titles, so Etre is out. Either spelling may stand for the
    // pair, hence the check on the count and on ete alone.
    EXPECT_EQ(distinct.size(), 2);
    EXPECT_TRUE(distinct.contains(QStringLiteral("ete")));
}

}  // namespace
