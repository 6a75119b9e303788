#pragma once

#include <QString>

struct sqlite3;

namespace platform::db {

// Translates a statement of the engine's dialect into SQLite's: [names] and
// [T].name qualified names, #m/d/yyyy# dates, True and False, Like patterns
// (kept for our like() function), & concatenation, "select all". Works on
// tokens, so text inside literals is never touched. Throws platform::Error
// 3075 for an unterminated literal, name or date. Without the tables of a
// database it cannot know the fields' types: statements run on a database
// are translated by the database (see Connection::translate).
QString translateSql(const QString& sql);

// A Like pattern of the dialect (*, ?, #, [...]) matched against a text,
// without regard to case and with accents significant.
bool likeMatch(const QString& pattern, const QString& text);

// Registers on a connection the functions the translation uses for the
// fields' types: orv_field(value, type code), the value a field of that type
// receives (as Value::convert gives it, a Currency in ten-thousandths),
// failing with "orv<error number>:" as a field would; orv_scaled(value), a
// number in ten-thousandths for comparing it with a stored Currency (exact
// when it has at most four decimals).
void registerValueFunctions(sqlite3* connection);

}  // namespace platform::db
