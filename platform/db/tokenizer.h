#pragma once

#include <QString>
#include <vector>

// The tokens of a statement, shared by the dialect translator and the record
// sets (which look for the base table of a query in them).
namespace platform::db::sql {

enum class TokenKind {
    Space,
    Word,    // keyword or plain name, as written
    Name,    // a quoted name; text holds the bare name
    String,  // a text literal; text holds the bare text
    Number,
    Date,    // a #...# literal; text holds what stands between the marks
    Param,   // ?
    Symbol,  // operators and punctuation
};

struct Token {
    TokenKind kind;
    QString text;
    int depth = 0;  // parenthesis depth at the token

    bool isWord(const char* word) const;
    bool isSymbol(const char* symbol) const;
};

// Splits a statement of the dialect. Throws platform::Error 3075 for an
// unterminated literal or name.
std::vector<Token> tokenize(const QString& sql);

// Writes tokens out as SQLite reads them.
QString render(const std::vector<Token>& tokens);

// The dialect's tokens rewritten into SQLite's (names, dates, booleans,
// operators, function names).
std::vector<Token> translate(std::vector<Token> tokens);

}  // namespace platform::db::sql
