/*
 * Builds pieces of SQL text from raw names and texts by doubling the closing delimiter, so that a
 * name or text cannot end its own quotes early. Values stay out of the insert statement, which has
 * marks for them instead.
 */
#include "platform/db/sqltext.h"

#include <QStringList>

#include "platform/db/errors.h"
#include "platform/db/insert.h"
#include "platform/db/schema.h"

namespace platform::db {

QString quoteIdentifier(const QString& name) {
    if (name.isEmpty()) throw makeError(kInvalidArgument);
    // Inside brackets a doubled "]" stands for one, as a doubled apostrophe
    // does inside a text literal.
    QString quoted = name;
    quoted.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + quoted + QLatin1Char(']');
}

QString quoteSqliteIdentifier(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// For table T with fields a and b this gives: insert into [T] ([a],[b]) values (?,?). Values must
// be bound in the order of def.fields.
QString insertStatement(const TableDef& def) {
    QStringList names;
    QStringList marks;
    for (const FieldDef& f : def.fields) {
        names << quoteIdentifier(f.name);
        marks << QStringLiteral("?");
    }
    // One arg call with three texts fills the places in a single pass, so a "%2" inside a table
    // name stays as it is.
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(quoteIdentifier(def.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString quoteText(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A single pass, so the added brackets are not escaped again: a*b[1] becomes a[*]b[[]1].
QString likeLiteral(const QString& text) {
    QString piece;
    piece.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            piece += QLatin1Char('[') + c + QLatin1Char(']');
        } else {
            piece += c;
        }
    }
    return piece;
}

}  // namespace platform::db
