#pragma once

#include <QString>

namespace platform::db {

// Translates a statement of the engine's dialect into SQLite's: [names] and
// [T].name qualified names, #m/d/yyyy# dates, True and False, Like patterns
// (kept for our like() function), & concatenation, "select all". Works on
// tokens, so text inside literals is never touched. Throws platform::Error
// 3075 for an unterminated literal, name or date.
QString translateSql(const QString& sql);

// A Like pattern of the dialect (*, ?, #, [...]) matched against a text,
// without regard to case and with accents significant.
bool likeMatch(const QString& pattern, const QString& text);

}  // namespace platform::db
