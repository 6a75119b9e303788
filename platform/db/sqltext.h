#pragma once

#include <QString>

namespace platform::db {

// Every identifier that goes into SQL text goes through here: [name] in the
// engine's dialect (the form Database::execute and openRecordset take).
// A "]" inside the name is doubled, as the dialect reads it back; an empty
// name throws platform::Error 3001.
QString quoteIdentifier(const QString& name);

// The same name quoted for SQLite itself ("name", quotes doubled).
QString quoteSqliteIdentifier(const QString& name);

// A text literal: 'text' with apostrophes doubled.
QString quoteText(const QString& text);

// A text that a Like pattern matches only as it stands: each of the
// pattern's wildcards (* ? # [) put in brackets. The result is a pattern
// piece, to be quoted or bound like any text.
QString likeLiteral(const QString& text);

}  // namespace platform::db
