// The copy of a Jet file's tables into a database of our own format, run
// inside the contained reader program.

#include "platform/db/errors.h"
#include "platform/db/insert.h"
#include "platform/db/sqltext.h"
#include "platform/jet/older_database.h"
#include "platform/jet/reader.h"

namespace platform::jet {

namespace db = platform::db;

namespace {

// Texts up to this size are read on a second try.
constexpr size_t kLongTextLimit = 16 * 1024 * 1024;

void copyTable(const JetFile& jet, const db::TableDef& def, db::Database& target,
               size_t textLimit) {
    const QString& name = def.name;
    db::Transaction transaction(target);
    target.createTable(def);
    const QString insert = db::insertStatement(def);
    jet.readRows(
        name, [&](const std::vector<db::Value>& row) { target.execute(insert, row); }, textLimit);
    transaction.commit();
}

}  // namespace

void copyJetTables(const JetFile& jet, db::Database& target) {
    for (const QString& name : jet.tableNames()) {
        const db::TableDef def = jet.tableDef(name);
        if (def.fields.empty()) continue;
        try {
            copyTable(jet, def, target, JetFile::kTextLimit);
        } catch (const platform::Error& e) {
            // A rare long memo: the table again, with room for it (slower).
            if (e.number() != db::kFieldTooSmall) throw;
            copyTable(jet, def, target, kLongTextLimit);
        }
    }
}

}  // namespace platform::jet
