#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "platform/db/value.h"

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

// What the translation knows of a database's fields. A Currency field is kept
// either in ten-thousandths (`scaled`) or, in tables of earlier versions, in
// whole units with decimals as floating numbers.
struct Column {
    QString name;
    FieldType type = FieldType::Text;
    bool scaled = false;
};

struct Schema {
    // The fields of a table in their order; empty for an unknown table.
    std::function<std::vector<Column>(const QString& table)> columns;
    // Tables whose fields an expression names without a from clause (the
    // criteria of a find).
    std::vector<QString> implicitTables;
};

// The dialect's tokens rewritten into SQLite's (names, dates, booleans,
// operators, function names). With a schema, values also keep the meaning of
// the fields they meet: what is written into a Boolean, Byte, Integer, Long
// or Currency field is converted as a field converts it, and a Currency
// field kept in ten-thousandths reads as the amount it holds.
std::vector<Token> translate(std::vector<Token> tokens, const Schema* schema = nullptr);

}  // namespace platform::db::sql
