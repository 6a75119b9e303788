/*
 * Checks the text side of the database layer without opening a database: turning dialect
 * statements into SQLite's, matching Like patterns, and quoting names and texts. The first two
 * work from tables of cases, so a new rule is mostly a new row. Translation is compared character
 * by character, blanks included. The quoting helpers are also checked against the matcher, since a
 * quoted piece is right only if it matches its own text.
 */
#include <gtest/gtest.h>

#include "platform/db/dialect.h"
#include "platform/db/errors.h"
#include "platform/db/sqltext.h"

namespace db = platform::db;

namespace {

// A statement and the exact text expected for it. Blanks are kept, so "delete * from" becomes
// "delete  from" with two of them. A minus before a negative value gets a blank, as in 1- -1,
// because "--" would start a comment in SQLite.
struct TranslationCase {
    const char* dialect;
    const char* sqlite;
};

// The statements as the catalogue code writes them, and what SQLite is given.
const TranslationCase kTranslations[] = {
    {"select * from [Voyages]", "select * from \"Voyages\""},
    {"select count(*) from [a]]b] where [a]]b].stock$mark = True",
     "select count(*) from \"a]b\" where \"a]b\".\"stock$mark\" = -1"},
    {"select * from 20vetrask where (NomCatalogue = 'l''été')",
     "select * from \"20vetrask\" where (NomCatalogue = 'l''été')"},
    {"select * from [Voyages] where ([Voyages].stock$mark = true)",
     "select * from \"Voyages\" where (\"Voyages\".\"stock$mark\" = -1)"},
    {"SELECT * FROM [T]where stock$mark= False", "SELECT * FROM \"T\"where \"stock$mark\"= 0"},
    {"select * from [Mes photos d'été]", "select * from \"Mes photos d'été\""},
    {"select [a \"b\"] from [T]", "select \"a \"\"b\"\"\" from \"T\""},
    {"select * from [T] where [Date] = #12/25/2024#",
     "select * from \"T\" where \"Date\" = '2024-12-25 00:00:00'"},
    {"select * from [T] where D < #1/2/99 1:05:09 PM#",
     "select * from \"T\" where D < '1999-01-02 13:05:09'"},
    {"select * from [T] where [Titre] Like 'ab*' and [Titre] Not Like '?[!x-z]#'",
     "select * from \"T\" where \"Titre\" Like 'ab*' and \"Titre\" Not Like '?[!x-z]#'"},
    {"select [A] & ' - ' & [B] from [T]", "select orv_concat(\"A\" , ' - ' , \"B\") from \"T\""},
    {"select 'a' & 1 + 2 as x from [T] where [A] & 'b' = 'xb' or not [B]&[C] like 'y*'",
     "select orv_concat('a' , 1 + 2) as x from \"T\" where orv_concat(\"A\" , 'b') = 'xb' or not "
     "orv_concat(\"B\",\"C\") like 'y*'"},
    {"select * from [T] where [N] = 1--1 and [M] = 2-True",
     "select * from \"T\" where \"N\" = 1- -1 and \"M\" = 2- -1"},
    {"select Distinct [Ville] from [T]  where ([T].stock$Protection <> 3) order by [Ville]",
     "select Distinct \"Ville\" from \"T\"  where (\"T\".\"stock$Protection\" <> 3) order by "
     "\"Ville\""},
    {"select all [Note] from [T]", "select all \"Note\" from \"T\""},
    {"delete * from [Voyages_paniers1] where ([Voyages_paniers1].ref = 12)",
     "delete  from \"Voyages_paniers1\" where (\"Voyages_paniers1\".ref = 12)"},
    {"select * from [T] where \"it's\" = [x]", "select * from \"T\" where 'it''s' = \"x\""},
    {"select * from [T] where [True] = 'True'", "select * from \"T\" where \"True\" = 'True'"},
    {"select * from [T] where UCase([a]) = LCase(Mid([b], 2, 3))",
     "select * from \"T\" where upper(\"a\") = lower(substr(\"b\", 2, 3))"},
    {"select * from [T] where x = 1.5e3 and y = ?",
     "select * from \"T\" where x = 1.5e3 and y = ?"},
    {"select * from [T] where '#1/1/2000#' = '[x]'",
     "select * from \"T\" where '#1/1/2000#' = '[x]'"},
};

// Among the rules in the table: True is -1, dates are read month first, and & binds more loosely
// than +, so 'a' & 1 + 2 joins 'a' with the sum. Words inside quotes or brackets stay untouched.
TEST(Dialect, TranslatesTheStatementsOfTheCatalogue) {
    for (const auto& c : kTranslations) {
        EXPECT_EQ(db::translateSql(QString::fromUtf8(c.dialect)), QString::fromUtf8(c.sqlite))
            << c.dialect;
    }
}

TEST(Dialect, RefusesUnterminatedLiteralsNamesAndDates) {
    // Beside the unclosed forms these hold a date that can't be read, a comment, and an & lacking
    // its right or its left operand.
    for (const char* bad :
         {"select * from [T", "select 'abc", "select #1/2/2000", "x = #nodate#",
          "select * from [T] /* comment */", "select 1 & from [T]", "select & 1 from [T]"}) {
        try {
            db::translateSql(QString::fromUtf8(bad));
            // Reached when nothing was thrown; it records the failure and lets the remaining
            // statements run.
            ADD_FAILURE() << bad;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), db::kSyntaxError) << bad;
        }
    }
}

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

// A pattern must cover the whole text, so "ab*" refuses "cab". Case is ignored for accented
// letters too, yet a plain "e" doesn't match "é", while the range [e-f] does take it in. A
// wildcard in brackets stands for itself, and SQL's own % and _ are ordinary characters here.
const LikeCase kLikes[] = {
    {"ab*", "Abbaye", true},
    {"ab*", "cab", false},
    {"*été*", "Un ÉTÉ chaud", true},
    {"*ete*", "Un été chaud", false},
    {"?at", "Cat", true},
    {"?at", "at", false},
    {"#3", "13", true},
    {"#3", "a3", false},
    {"[a-c]*", "Bonjour", true},
    {"[!a-c]*", "Bonjour", false},
    {"[*]*", "*star", true},
    {"a[?]", "a?", true},
    {"*", "", true},
    {"a*b*c", "axxbyyc", true},
    {"a*b*c", "axxbyy", false},
    {"[e-f]", "é", true},
    {"100%", "100%", true},
    {"a_b", "axb", false},
};

TEST(Dialect, LikeTakesTheEnginesWildcards) {
    for (const auto& c : kLikes) {
        EXPECT_EQ(db::likeMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " / " << c.text;
    }
}

TEST(Dialect, QuotingHelpers) {
    // Each kind of quoting doubles its own closing mark: ' in texts, ] in dialect names and " in
    // SQLite names.
    EXPECT_EQ(db::quoteText(QStringLiteral("l'été")), QStringLiteral("'l''été'"));
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("stock$mark")), QStringLiteral("[stock$mark]"));
    EXPECT_EQ(db::quoteSqliteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    EXPECT_EQ(db::quoteIdentifier(QStringLiteral("a]b")), QStringLiteral("[a]]b]"));
    // An empty name is refused, not quoted as [].
    EXPECT_THROW(db::quoteIdentifier(QString()), platform::Error);
}

// A literal piece matches its own text and nothing its wildcards would.
TEST(Dialect, LikeLiteralsMatchOnlyThemselves) {
    // Together these hold each wildcard and bracket character the matcher knows, and the empty
    // text, whose piece must match emptiness.
    const char* textes[] = {"c:\\photos [2]\\a*b?.jpg", "#1 l'été", "x[!a]y", ""};
    for (const char* t : textes) {
        const QString texte = QString::fromUtf8(t);
        const QString piece = db::likeLiteral(texte);
        EXPECT_TRUE(db::likeMatch(piece, texte)) << t;
        // The piece must also work inside a larger pattern, where its neighbours are real
        // wildcards.
        EXPECT_TRUE(db::likeMatch(QLatin1Char('*') + piece + QLatin1Char('*'),
                                  QStringLiteral("avant ") + texte + QStringLiteral(" après")))
            << t;
    }
    // Taken as wildcards this would match: * takes "xx", ? takes "z" and # takes "1". The next
    // line does the same for a set, where [ab] would accept "a".
    EXPECT_FALSE(db::likeMatch(db::likeLiteral(QStringLiteral("a*b?#")), QStringLiteral("axxbz1")));
    EXPECT_FALSE(db::likeMatch(db::likeLiteral(QStringLiteral("[ab]")), QStringLiteral("a")));
}

}  // namespace
