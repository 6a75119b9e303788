/*
 * Runs open, create, compact, copy and repair against real files in a test folder, checking both
 * the error raised and what is left on disk. Each test starts with base already open on path, so
 * that connection counts as an opener until base.close(). Tests that need the file free close it
 * first, while the idle-opener test keeps it open on purpose. Inner blocks end the life of further
 * connections, so their closing brace is part of the sequence being tested.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "dbtest.h"
#include "platform/db/presence.h"

namespace db = platform::db;
using dbtest::errorOf;

namespace {

class Files : public dbtest::DbTest {};

TEST_F(Files, OpenErrors) {
    QFile text(folders.path("texte.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file must have content, since SQLite takes an empty file for a new, empty database.
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_EQ(errorOf([&] { db::Database::open(QString()); }), db::kInvalidPath);
    EXPECT_EQ(errorOf([&] { db::Database::open(folders.path("absent.mdb")); }), db::kFileNotFound);
    EXPECT_EQ(errorOf([&] { db::Database::open(folders.path("texte.mdb")); }), db::kNotADatabase);
    EXPECT_EQ(errorOf([&] { db::Database::open(folders.root()); }), db::kInvalidPath);
    EXPECT_EQ(errorOf([&] { db::Database::create(path); }), db::kDatabaseExists);
    EXPECT_EQ(errorOf([&] { db::Database::create(folders.path("nul/part.mdb")); }),
              db::kInvalidPath);
}

TEST_F(Files, SharedOpensKeepARollbackJournal) {
    // WAL mode is recorded in the file itself and outlasts the connection, so the next open finds
    // it and has to switch the journal back.
    base.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    base.close();
    auto shared = db::Database::open(path);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(shared.handle(), "PRAGMA journal_mode", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before the finalize frees it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "delete");
    sqlite3_finalize(s);
}

TEST_F(Files, ExclusiveOpenKeepsOthersOut) {
    base.close();
    // The timeout is static, not tied to one connection: it is shortened so the refusal comes
    // quickly, and set to 3000 again at the end for whatever opens next.
    db::Database::setBusyTimeout(100);
    {
        auto only = db::Database::open(path, db::OpenMode::Exclusive);
        EXPECT_EQ(errorOf([&] { db::Database::open(path); }), db::kFileInUse);
    }
    EXPECT_NO_THROW(db::Database::open(path));
    db::Database::setBusyTimeout(3000);
}

// SQLite alone would let these through while the other opener is idle; the
// other workstation's later writes would then go to a file that was replaced.
TEST_F(Files, AnIdleOpenerIsSeenByExclusiveOpensCompactionAndCopies) {
    addCards({{"a", 1}});
    // The bytes are taken before the refused calls, to show afterwards that none of them altered
    // the file.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    EXPECT_EQ(errorOf([&] { db::Database::open(path, db::OpenMode::Exclusive); }), db::kFileInUse);
    EXPECT_EQ(errorOf([&] { db::compactDatabase(path, path); }), db::kFileInUse);
    EXPECT_EQ(errorOf([&] { db::compactDatabase(path, folders.path("c.mdb")); }), db::kFileInUse);
    EXPECT_FALSE(QFile::exists(folders.path("c.mdb")));
    { auto other = db::Database::create(folders.path("other.mdb")); }
    // Here the file in use is the destination; in the compactions above it was the source.
    EXPECT_EQ(errorOf([&] { db::copyDatabase(folders.path("other.mdb"), path); }), db::kFileInUse);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // Windows does not let a file be replaced while a handle is open on it, and the compaction
    // below replaces this one.
    f.close();

    // Two shared openers live together, and once all have closed the file is free again.
    {
        auto second = db::Database::open(path);
        EXPECT_EQ(second.openRecordset(QStringLiteral("Cartes")).recordCount(), 1);
    }
    base.close();
    EXPECT_NO_THROW(db::compactDatabase(path, path));
    EXPECT_NO_THROW(db::Database::open(path, db::OpenMode::Exclusive));
    EXPECT_FALSE(QFile::exists(db::PresenceLock::lockPath(path)));
}

TEST_F(Files, ReadOnlyOpenReadsAndRefusesWrites) {
    addCards({{"a", 1}});
    base.close();
    auto ro = db::Database::open(path, db::OpenMode::Shared, true);
    auto rs = ro.openRecordset(QStringLiteral("select * from Cartes"));
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("a"));
    EXPECT_FALSE(rs.updatable());
    EXPECT_EQ(errorOf([&] { rs.edit(); }), db::kReadOnly);
    EXPECT_EQ(errorOf([&] { ro.execute(QStringLiteral("delete * from Cartes")); }), db::kReadOnly);
}

TEST_F(Files, CompactReplacesAStaleDestinationAndKeepsTheData) {
    addCards({{"a", 1}, {"b", 2}});
    base.close();
    const QString dst = folders.path("compact.mdb");
    QFile stale(dst);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left by a failed run");
    stale.close();
    db::compactDatabase(path, dst);
    auto copy = db::Database::open(dst);
    EXPECT_EQ(copy.tableDef(QStringLiteral("Cartes")).recordCount, 2);
    EXPECT_EQ(copy.tableDef(QStringLiteral("Cartes")).fields[0].size, 30);
    // QDir::Hidden is needed for a leftover temporary file that is hidden to be counted too.
    EXPECT_EQ(QDir(folders.root())
                  .entryList(QStringList{QStringLiteral("*.tmp")}, QDir::Hidden | QDir::Files)
                  .size(),
              0);
    EXPECT_EQ(errorOf([&] { db::compactDatabase(folders.path("absent.mdb"), dst); }),
              db::kFileNotFound);
    EXPECT_TRUE(QFile::exists(dst));  // a failed compaction leaves the destination alone
}

TEST_F(Files, CopyAndRepair) {
    addCards({{"a", 1}, {"b", 2}});
    base.close();
    const QString copy = folders.path("copie.mdb");
    db::copyDatabase(path, copy);
    EXPECT_TRUE(db::repairDatabase(copy));

    // Damage the file past its first pages: the check fails and the readable rows are recovered.
    {
        auto big = db::Database::open(copy);
        // One transaction spares a separate commit for each of the 2000 rows.
        big.begin();
        auto rs = big.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Table);
        for (int i = 0; i < 2000; ++i) {
            rs.addNew();
            rs.setField("Titre", db::Value(QStringLiteral("carte %1").arg(i)));
            rs.update();
        }
        big.commit();
    }
    QFile f(copy);
    // ReadWrite keeps the content, where WriteOnly alone would truncate the file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    // Overwrites 4096 bytes starting 12288 before the end, so the length and the SQLite header at
    // the start stay intact and the file can still be opened.
    f.seek(size - 3 * 4096);
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    EXPECT_FALSE(db::repairDatabase(copy));
    auto repaired = db::Database::open(copy);
    const qint64 kept = repaired.tableDef(QStringLiteral("Cartes")).recordCount;
    EXPECT_GT(kept, 0);
    // At most the 2 first cards and the 2000 added ones can come back.
    EXPECT_LE(kept, 2002);
    {
        // The auto-number counter survives: lost cards give their numbers to nobody.
        auto rs = repaired.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Table);
        rs.addNew();
        rs.setField("Titre", db::Value(QStringLiteral("nouvelle")));
        rs.update();
        // Adding a record does not make it current, so its bookmark leads to it.
        rs.setBookmark(rs.lastModified());
        // Numbers up to 2002 were given out before the damage; a counter restarted from the
        // highest surviving row could fall below that.
        EXPECT_GT(rs.field("Ref").toLong(), 2002);
    }
    repaired.close();
    EXPECT_TRUE(db::repairDatabase(copy));
}

}  // namespace
