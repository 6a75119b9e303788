/*
 * Gives each database test a fresh file with one table in it, and short ways to describe fields,
 * add rows and read a column back. DbTest creates the file in SetUp(), so a fixture that overrides
 * it must call it before touching base. Tests expect failures by number, which errorOf() takes
 * from the platform::Error thrown.
 */
#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/db/db.h"
#include "testsupport/testsupport.h"

namespace dbtest {

namespace db = platform::db;

inline db::FieldDef field(const char* name, db::FieldType type, int size = 0,
                          bool allowZeroLength = false, long attributes = 0) {
    db::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.allowZeroLength = allowZeroLength;
    f.attributes = attributes;
    return f;
}

// The error number an action raises, 0 when it raises none.
inline int errorOf(const std::function<void()>& action) {
    // Other exception types aren't caught here and reach the test itself.
    try {
        action();
    } catch (const platform::Error& e) {
        return e.number();
    }
    return 0;
}

// The plan SQLite makes for a query, one line a step.
inline QString queryPlan(sqlite3* h, const char* sql) {
    QString plan;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, (std::string("EXPLAIN QUERY PLAN ") + sql).c_str(), -1, &s, nullptr);
    // If the prepare fails, s is null: the loop is skipped, the plan stays empty, and finalizing
    // null does nothing.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of the step.
        plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 3))) +
                QLatin1Char('\n');
    }
    sqlite3_finalize(s);
    return plan;
}

// A fresh database with a small card table "Cartes": Titre (Text 30), Annee
// (Long), Note (Memo, zero-length allowed), mark (Boolean) and Ref (auto-number).
class DbTest : public testsupport::FolderTest {
  protected:
    QString path = folders.path("base.mdb");
    db::Database base;

    void SetUp() override {
        base = db::Database::create(path);
        db::TableDef t;
        t.name = QStringLiteral("Cartes");
        t.fields = {field("Titre", db::FieldType::Text, 30), field("Annee", db::FieldType::Long),
                    field("Note", db::FieldType::Memo, 0, true),
                    field("stock$mark", db::FieldType::Boolean),
                    field("Ref", db::FieldType::Long, 0, false, db::kAutoIncrField)};
        base.createTable(t);
    }

    // Ref isn't set, so the engine numbers the cards in the order given, from 1 in a fresh table.
    void addCards(const std::vector<std::pair<QString, int>>& cards) {
        auto rs = base.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Table);
        for (const auto& [titre, annee] : cards) {
            rs.addNew();
            rs.setField(QStringLiteral("Titre"), titre);
            rs.setField(QStringLiteral("Annee"), annee);
            rs.update();
        }
    }

    // Null and empty text both come out as an empty string. The query must return the column
    // called name.
    QStringList column(const QString& sql, const char* name = "Titre") {
        QStringList out;
        auto rs = base.openRecordset(sql, db::RecordsetType::Snapshot);
        while (!rs.eof()) {
            out << rs.field(QString::fromUtf8(name)).toString();
            rs.moveNext();
        }
        return out;
    }
};

}  // namespace dbtest
