#include "platform/db/sqltext.h"

#include "platform/db/errors.h"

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

QString quoteText(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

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
