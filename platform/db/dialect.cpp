#include "platform/db/dialect.h"

#include "platform/db/tokenizer.h"

namespace platform::db {

QString translateSql(const QString& sql) { return sql::render(sql::translate(sql::tokenize(sql))); }

}  // namespace platform::db
