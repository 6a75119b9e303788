#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <cstdio>

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/presence.h"
#include "platform/db/sqltext.h"

namespace platform::db {

namespace {

// A file name beside `target` that no one else uses.
QString tempBeside(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

void replaceFile(const QString& temp, const QString& target) {
    // rename() replaces the target in one step: readers see the old or the new file.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(temp);
        throw makeError(kInvalidPath, target);
    }
}

}  // namespace

void compactDatabase(const QString& src, const QString& dst) {
    if (!QFileInfo(dst).absoluteDir().exists()) throw makeError(kInvalidPath, dst);
    const QString temp = tempBeside(dst);
    try {
        Database db = Database::open(src, OpenMode::Exclusive, false);
        const QByteArray sql = QStringLiteral("VACUUM INTO %1").arg(quoteText(temp)).toUtf8();
        char* error = nullptr;
        const int rc = sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK) raiseSqlite(db.handle(), rc);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    replaceFile(temp, dst);
}

bool repairDatabase(const QString& path) {
    QStringList problems;
    {
        Database db = Database::open(path, OpenMode::Exclusive, false);
        sqlite3* h = db.handle();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                problems << QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            }
        } else {
            problems << QStringLiteral("unreadable");
        }
        sqlite3_finalize(s);
        if (problems == QStringList{QStringLiteral("ok")}) return true;
    }
    // Recovery: every table's definition, then each of its rows that can be read.
    const QString temp = tempBeside(path);
    try {
        sqlite3* from = nullptr;
        sqlite3* to = nullptr;
        auto closeBoth = [&] {
            sqlite3_close_v2(from);
            sqlite3_close_v2(to);
        };
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &from, SQLITE_OPEN_READONLY,
                            nullptr) != SQLITE_OK ||
            sqlite3_open_v2(QFile::encodeName(temp).constData(), &to,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            closeBoth();
            throw makeError(kNotADatabase, path);
        }
        registerTextFunctions(from);
        registerTextFunctions(to);
        sqlite3_exec(to, "PRAGMA journal_mode = OFF; BEGIN", nullptr, nullptr, nullptr);
        std::vector<std::pair<QString, QString>> tables;
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(from,
                               "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND sql "
                               "IS NOT NULL AND name NOT LIKE 'sqlite_%'",
                               -1, &s, nullptr);
            while (s && sqlite3_step(s) == SQLITE_ROW) {
                tables.emplace_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
            }
            sqlite3_finalize(s);
        }
        for (const auto& [name, createSql] : tables) {
            if (sqlite3_exec(to, createSql.toUtf8().constData(), nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
                continue;
            }
            const QString t = quoteSqliteIdentifier(name);
            sqlite3_stmt* read = nullptr;
            sqlite3_stmt* write = nullptr;
            sqlite3_prepare_v2(
                from, QStringLiteral("SELECT rowid, * FROM %1").arg(t).toUtf8().constData(), -1,
                &read, nullptr);
            if (read) {
                const int n = sqlite3_column_count(read);
                QStringList marks;
                for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
                sqlite3_prepare_v2(to,
                                   QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)")
                                       .arg(t, marks.mid(1).join(QLatin1Char(',')))
                                       .toUtf8()
                                       .constData(),
                                   -1, &write, nullptr);
                // Rows past a damaged page are lost; those before it are kept.
                while (write && sqlite3_step(read) == SQLITE_ROW) {
                    for (int i = 1; i < n; ++i)
                        sqlite3_bind_value(write, i, sqlite3_column_value(read, i));
                    sqlite3_step(write);
                    sqlite3_reset(write);
                }
            }
            sqlite3_finalize(read);
            sqlite3_finalize(write);
        }
        // Indexes once the rows are in (a damaged index is rebuilt from them).
        {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(
                from, "SELECT sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL", -1,
                &s, nullptr);
            while (s && sqlite3_step(s) == SQLITE_ROW) {
                sqlite3_exec(to, reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), nullptr,
                             nullptr, nullptr);
            }
            sqlite3_finalize(s);
        }
        // The auto-number counters, so that no number comes back.
        sqlite3_stmt* seq = nullptr;
        sqlite3_prepare_v2(from, "SELECT name, seq FROM sqlite_sequence", -1, &seq, nullptr);
        // True when the counter needs nothing more: a row changed, or no
        // statement can be made on the counters at all.
        const auto writeCounter = [&](const char* sql) {
            sqlite3_stmt* w = nullptr;
            sqlite3_prepare_v2(to, sql, -1, &w, nullptr);
            if (!w) return true;
            sqlite3_bind_value(w, 1, sqlite3_column_value(seq, 0));
            sqlite3_bind_value(w, 2, sqlite3_column_value(seq, 1));
            sqlite3_step(w);
            sqlite3_finalize(w);
            return sqlite3_changes(to) > 0;
        };
        while (seq && sqlite3_step(seq) == SQLITE_ROW) {
            if (!writeCounter("UPDATE sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"))
                writeCounter("INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)");
        }
        sqlite3_finalize(seq);
        const int rc = sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
        closeBoth();
        if (rc != SQLITE_OK) throw makeError(kDiskError);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    replaceFile(temp, path);
    QFile::remove(path + QStringLiteral("-journal"));
    return false;
}

void copyDatabase(const QString& src, const QString& dst) {
    if (!QFileInfo::exists(src)) throw makeError(kFileNotFound, src);
    if (!QFileInfo(dst).absoluteDir().exists()) throw makeError(kInvalidPath, dst);
    // Copying over a database that someone holds open would lose their later writes.
    PresenceLock dstLock;
    if (!dstLock.acquire(dst, PresenceLock::Kind::Exclusive)) throw makeError(kFileInUse, dst);
    const QString temp = tempBeside(dst);
    if (!QFile::copy(src, temp)) {
        QFile::remove(temp);
        throw makeError(kDiskFull);
    }
    replaceFile(temp, dst);
}

}  // namespace platform::db
