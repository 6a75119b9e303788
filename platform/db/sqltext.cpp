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

}  // namespace platform::db
