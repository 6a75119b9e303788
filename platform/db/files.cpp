#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>
#include <cstdio>
#include <limits>

#include "platform/db/collation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/presence.h"
#include "platform/db/sqltext.h"

namespace platform::db {

namespace {

constexpr int kTempIdLength = 32;

// A file name beside `target` that no one else uses: ".<name>.<id>.tmp".
QString tempBeside(const QString& target) {
    const QFileInfo info(target);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

bool isHex(const QString& text) {
    for (const QChar c : text) {
        if (!c.isDigit() && (c.toLower() < QLatin1Char('a') || c.toLower() > QLatin1Char('f'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

void removeLeftovers(const QString& databasePath) {
    const QFileInfo info(databasePath);
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    const QDir dir = info.absoluteDir();
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.startsWith(prefix)) continue;
        QString rest = name.mid(prefix.size());
        for (const char* tail : {".tmp", ".tmp-journal"}) {
            if (rest.endsWith(QLatin1String(tail)) &&
                rest.size() == kTempIdLength + static_cast<int>(qstrlen(tail)) &&
                isHex(rest.left(kTempIdLength))) {
                QFile::remove(dir.filePath(name));
                break;
            }
        }
    }
}

namespace {

void replaceFile(const QString& temp, const QString& target) {
    // rename() replaces the target in one step: readers see the old or the new file.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(temp);
        throw makeError(kInvalidPath, target);
    }
}

bool samePath(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return ca == cb;
}

// Holds the presence lock of a destination other than the source (whose own
// open already holds it), so that nobody has it open while it is replaced.
void lockDestination(PresenceLock& lock, const QString& src, const QString& dst) {
    if (samePath(src, dst)) return;
    if (!lock.acquire(dst, PresenceLock::Kind::Exclusive)) throw makeError(kFileInUse, dst);
}

}  // namespace

void compactDatabase(const QString& src, const QString& dst) {
    if (!QFileInfo(dst).absoluteDir().exists()) throw makeError(kInvalidPath, dst);
    PresenceLock dstLock;
    const QString temp = tempBeside(dst);
    try {
        Database db = Database::open(src, OpenMode::Exclusive, false);
        lockDestination(dstLock, src, dst);
        removeLeftovers(dst);
        const QByteArray sql = QStringLiteral("VACUUM INTO %1").arg(quoteText(temp)).toUtf8();
        char* error = nullptr;
        const int rc = sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK) raiseSqlite(db.handle(), rc);
        // The file is written anew: Currency of an earlier version with it.
        convertWholeUnitAmounts(temp);
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
    QFile::remove(temp + QStringLiteral("-journal"));
    replaceFile(temp, dst);
}

namespace {

// Copies the rows of one table that can be read. A damaged page stops a
// scan; the scan then goes on from the first row past it that can be reached.
void recoverRows(sqlite3* from, sqlite3* to, const QString& table) {
    const QString t = quoteSqliteIdentifier(table);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_stmt* probe = nullptr;
    sqlite3_prepare_v2(from,
                       QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid >= ? ORDER BY rowid")
                           .arg(t)
                           .toUtf8()
                           .constData(),
                       -1, &read, nullptr);
    sqlite3_prepare_v2(
        from,
        QStringLiteral("SELECT rowid FROM %1 WHERE rowid >= ? ORDER BY rowid LIMIT 1")
            .arg(t)
            .toUtf8()
            .constData(),
        -1, &probe, nullptr);
    if (read) {
        const int n = sqlite3_column_count(read);
        QStringList marks;
        for (int i = 1; i < n; ++i) marks << QStringLiteral("?");
        sqlite3_prepare_v2(to,
                           QStringLiteral("INSERT OR IGNORE INTO %1 VALUES (%2)")
                               .arg(t, marks.join(QLatin1Char(',')))
                               .toUtf8()
                               .constData(),
                           -1, &write, nullptr);
    }
    // Where a seek to rowid >= from succeeds: 1 when a row is found, 0 past
    // the last, -1 when the seek meets damage.
    auto reachable = [&](qint64 at, qint64& found) {
        sqlite3_reset(probe);
        sqlite3_bind_int64(probe, 1, at);
        const int rc = sqlite3_step(probe);
        if (rc == SQLITE_ROW) found = sqlite3_column_int64(probe, 0);
        return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
    };
    qint64 next = std::numeric_limits<qint64>::min();
    while (read && write && probe) {
        sqlite3_reset(read);
        sqlite3_bind_int64(read, 1, next);
        int rc;
        while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
            next = sqlite3_column_int64(read, 0);
            for (int i = 1; i < sqlite3_column_count(read); ++i)
                sqlite3_bind_value(write, i, sqlite3_column_value(read, i));
            sqlite3_step(write);
            sqlite3_reset(write);
        }
        if (rc == SQLITE_DONE) break;
        // Damage: find the first reachable row past the last one read, by
        // steps that double, then halve back towards the damage.
        qint64 bad = next, step = 1, found = 0;
        int state = -1;
        qint64 good = 0;
        while (step > 0 && bad <= std::numeric_limits<qint64>::max() - step) {
            state = reachable(bad + step, found);
            if (state >= 0) {
                good = bad + step;
                break;
            }
            bad += step;
            step *= 2;
        }
        if (state < 0) break;  // nothing readable after the damage
        while (good - bad > 1) {
            const qint64 mid = bad + (good - bad) / 2;
            if (reachable(mid, found) >= 0) {
                good = mid;
            } else {
                bad = mid;
            }
        }
        if (reachable(good, found) <= 0) break;
        next = found;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_finalize(probe);
}

}  // namespace

bool repairDatabase(const QString& path) {
    // The exclusive open keeps everyone out until the repaired file is in place.
    Database db = Database::open(path, OpenMode::Exclusive, false);
    removeLeftovers(path);
    sqlite3* from = db.handle();
    QStringList problems;
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(from, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK) {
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
        sqlite3* to = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(temp).constData(), &to,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(to);
            throw makeError(kNotADatabase, path);
        }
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
            if (sqlite3_exec(to, createSql.toUtf8().constData(), nullptr, nullptr, nullptr) ==
                SQLITE_OK) {
                recoverRows(from, to, name);
            }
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
        sqlite3_close_v2(to);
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
    if (samePath(src, dst)) return;
    // Copying over a database that someone holds open would lose their later writes.
    PresenceLock dstLock;
    lockDestination(dstLock, src, dst);
    removeLeftovers(dst);
    // The copy is read under the source's read lock, as a reader of the
    // database would: a transaction another user has under way is never
    // copied half done, and one a crash left behind is undone first.
    Database source = Database::open(src, OpenMode::Shared, true);
    const QString temp = tempBeside(dst);
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temp).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(to, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", source.handle(), "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        } else {
            rc = sqlite3_errcode(to);
        }
    }
    sqlite3_close_v2(to);
    source.close();
    if (rc != SQLITE_DONE) {
        QFile::remove(temp);
        const int base = rc & 0xFF;
        if (base == SQLITE_BUSY || base == SQLITE_LOCKED) throw makeError(kLocked);
        if (base == SQLITE_FULL) throw makeError(kDiskFull);
        if (base == SQLITE_NOTADB || base == SQLITE_CORRUPT) throw makeError(kNotADatabase, src);
        throw makeError(kDiskError);
    }
    replaceFile(temp, dst);
}

}  // namespace platform::db
