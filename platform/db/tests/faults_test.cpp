// The layer under faults: a writer killed inside a transaction, a commit
// refused while another connection reads, a damaged page, a killed
// compaction, a field deleted under an open set.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "dbtest.h"
#include "platform/db/collation.h"

namespace db = platform::db;
using dbtest::errorOf;

namespace {

constexpr int kRows = 20000;

class Faults : public dbtest::DbTest {
  protected:
    void TearDown() override {
        db::Database::setBusyTimeout(3000);
        for (pid_t child : children) {
            if (child <= 0) continue;  // never 0 or -1: that would kill the test run itself
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
    }

    void fill(int rows) {
        base.begin();
        auto rs = base.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Table);
        for (int i = 0; i < rows; ++i) {
            rs.addNew();
            rs.setField("Titre", db::Value(QStringLiteral("carte %1").arg(i)));
            rs.setField("Annee", 1);
            rs.setField("Note", db::Value(QStringLiteral("note %1").arg(i)));
            rs.update();
        }
        base.commit();
    }

    // A second process that opens the file with a small page cache, so that
    // its changes reach the file before they are committed, sets every
    // Annee to 9999 inside a transaction and then waits with the
    // transaction open until it is killed.
    pid_t startWriter(const QString& file) {
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        const QByteArray name = QFile::encodeName(file);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            sqlite3* h = nullptr;
            sqlite3_open_v2(name.constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            db::registerTextFunctions(h);
            const int rc =
                sqlite3_exec(h, "PRAGMA cache_size = 5; BEGIN; UPDATE Cartes SET Annee = 9999",
                             nullptr, nullptr, nullptr);
            const char state = rc == SQLITE_OK ? 'w' : 'x';
            if (::write(ready[1], &state, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        children.push_back(pid);
        char state = 0;
        const bool got = ::read(ready[0], &state, 1) == 1;
        ::close(ready[0]);
        return got && state == 'w' ? pid : -1;
    }

    void killChild(pid_t pid) {
        ASSERT_GT(pid, 0);  // 0 or -1 would kill the test run itself
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        children.erase(std::remove(children.begin(), children.end(), pid), children.end());
    }

    static qint64 count(db::Database& d, const char* where) {
        auto rs = d.openRecordset(
            QStringLiteral("select count(*) as n from Cartes where %1").arg(QLatin1String(where)),
            db::RecordsetType::Snapshot);
        return rs.field("n").toLong();
    }

    std::vector<pid_t> children;
};

TEST_F(Faults, AReadOnlyOpenAfterAKilledWriterSeesOnlyCommittedRows) {
    fill(kRows);
    base.close();
    const pid_t writer = startWriter(path);
    ASSERT_GT(writer, 0);
    killChild(writer);
    ASSERT_TRUE(QFile::exists(path + QStringLiteral("-journal")));

    auto ro = db::Database::open(path, db::OpenMode::Shared, true);
    EXPECT_EQ(count(ro, "Annee = 9999"), 0);
    EXPECT_EQ(count(ro, "Annee = 1"), kRows);
}

TEST_F(Faults, ARefusedCommitKeepsTheTransactionToRetryOrUndo) {
    db::Database::setBusyTimeout(50);
    base.close();
    base = db::Database::open(path);
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    auto holdReadLock = [&] {
        ASSERT_EQ(
            sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Cartes", nullptr, nullptr, nullptr),
            SQLITE_OK);
    };
    auto releaseReadLock = [&] { sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr); };

    // Retried once the reader has gone.
    base.begin();
    addCards({{"kept", 1}});
    holdReadLock();
    EXPECT_EQ(errorOf([&] { base.commit(); }), db::kLocked);
    EXPECT_EQ(base.transactionDepth(), 1);
    releaseReadLock();
    EXPECT_EQ(errorOf([&] { base.commit(); }), 0);
    EXPECT_EQ(base.transactionDepth(), 0);

    // Undone instead.
    base.begin();
    addCards({{"undone", 2}});
    holdReadLock();
    EXPECT_EQ(errorOf([&] { base.commit(); }), db::kLocked);
    EXPECT_EQ(errorOf([&] { base.rollback(); }), 0);
    releaseReadLock();

    // A scoped transaction whose commit is refused undoes its work at the end of its scope.
    {
        db::Transaction t(base);
        addCards({{"scoped", 3}});
        holdReadLock();
        EXPECT_EQ(errorOf([&] { t.commit(); }), db::kLocked);
    }
    releaseReadLock();
    EXPECT_EQ(base.transactionDepth(), 0);
    EXPECT_EQ(errorOf([&] { base.begin(); }), 0);
    EXPECT_EQ(errorOf([&] { base.commit(); }), 0);
    sqlite3_close_v2(reader);

    // Another connection sees exactly what was committed.
    auto other = db::Database::open(path);
    EXPECT_EQ(count(other, "1 = 1"), 1);
    EXPECT_EQ(count(other, "Titre = 'kept'"), 1);
}

// A commit made on another thread while the caller waits: the same
// outcomes, and the database usable from the waiting (its calls wait for the
// commit).
TEST_F(Faults, ACommitMadeAsideEndsAsACommitAndServesCallsMadeMeanwhile) {
    db::Database::setBusyTimeout(50);
    base.close();
    base = db::Database::open(path);
    int attentes = 0;
    std::vector<qint64> lus;
    const db::Database::Waiting lire_en_attendant = [&](const std::function<bool()>& fini) {
        ++attentes;
        lus.push_back(count(base, "1 = 1"));
        while (!fini()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // What another connection sees.
    const auto vu = [&](const char* where) {
        db::Database autre = db::Database::open(path);
        return count(autre, where);
    };

    base.begin();
    addCards({{"kept", 1}, {"also", 2}});
    base.commit(lire_en_attendant);
    EXPECT_EQ(attentes, 1);
    EXPECT_EQ(lus, std::vector<qint64>{2});
    EXPECT_EQ(base.transactionDepth(), 0);
    EXPECT_EQ(vu("1 = 1"), 2);

    // A level inside is released as commit() does, without waiting.
    base.begin();
    base.begin();
    addCards({{"inner", 3}});
    base.commit(lire_en_attendant);
    EXPECT_EQ(attentes, 1);
    EXPECT_EQ(base.transactionDepth(), 1);
    base.commit(lire_en_attendant);
    EXPECT_EQ(vu("1 = 1"), 3);

    // Refused while another user reads: still open, to be retried.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &reader, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Cartes", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        db::Transaction t(base);
        addCards({{"retried", 4}});
        EXPECT_EQ(errorOf([&] { t.commit(lire_en_attendant); }), db::kLocked);
        EXPECT_EQ(base.transactionDepth(), 1);
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        EXPECT_EQ(errorOf([&] { t.commit(lire_en_attendant); }), 0);
    }
    sqlite3_close_v2(reader);
    EXPECT_EQ(base.transactionDepth(), 0);
    EXPECT_EQ(vu("Titre = 'retried'"), 1);

    // A waiting that fails leaves the state as the commit ended.
    base.begin();
    addCards({{"interrupted", 5}});
    EXPECT_THROW(base.commit([](const std::function<bool()>&) { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(base.transactionDepth(), 0);
    EXPECT_EQ(vu("Titre = 'interrupted'"), 1);
}

TEST_F(Faults, AScopedTransactionCommitsOnlyWhenAskedAndInnerLevelsStayApart) {
    {
        db::Transaction outer(base);
        addCards({{"outer", 1}});
        {
            db::Transaction inner(base);
            addCards({{"inner", 2}});
        }  // left without commit: only the inner work is undone
        outer.commit();
    }
    try {
        db::Transaction t(base);
        addCards({{"thrown", 3}});
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(column(QStringLiteral("select Titre from Cartes")), QStringList{"outer"});
    EXPECT_EQ(base.transactionDepth(), 0);
}

TEST_F(Faults, ACopyNeverHoldsAnotherProcessesUncommittedRows) {
    fill(kRows);
    base.close();
    db::Database::setBusyTimeout(50);
    const QString copy = folders.path("copie.mdb");
    const pid_t writer = startWriter(path);
    ASSERT_GT(writer, 0);
    // While the writer holds the file the copy waits, then gives up.
    EXPECT_EQ(errorOf([&] { db::copyDatabase(path, copy); }), db::kFileInUse);
    EXPECT_FALSE(QFile::exists(copy));
    // Once it died, its half-done work is undone before the copy is read.
    killChild(writer);
    ASSERT_EQ(errorOf([&] { db::copyDatabase(path, copy); }), 0);
    auto copied = db::Database::open(copy);
    EXPECT_EQ(count(copied, "Annee = 9999"), 0);
    EXPECT_EQ(count(copied, "Annee = 1"), kRows);
    EXPECT_EQ(copied.tableDef("Cartes").fields[0].size, 30);
}

// The byte offset of a leaf page of table rows halfway through the file.
qint64 leafPageInTheMiddle(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = f.read(100);
    int pageSize =
        (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
    if (pageSize == 1) pageSize = 65536;
    const qint64 pages = f.size() / pageSize;
    for (qint64 page = pages / 2; page < pages; ++page) {
        f.seek(page * pageSize);
        if (f.read(1) == QByteArray(1, '\x0d')) return page * pageSize;
    }
    return -1;
}

TEST_F(Faults, RepairGoesOnPastADamagedPage) {
    fill(kRows);
    base.close();
    const qint64 at = leafPageInTheMiddle(path);
    ASSERT_GT(at, 0);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(at);
        f.write(QByteArray(512, '\x5a'));
    }
    EXPECT_FALSE(db::repairDatabase(path));
    auto repaired = db::Database::open(path);
    const qint64 kept = count(repaired, "1 = 1");
    EXPECT_LT(kept, kRows);  // the damaged page's rows are gone
    EXPECT_GT(kept, kRows - 300);
    // The rows after the damage are kept, with their values.
    auto rs = repaired.openRecordset(QStringLiteral("select * from Cartes where Ref = ?"),
                                     db::RecordsetType::Dynaset, {db::Value(kRows)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("carte %1").arg(kRows - 1));
    repaired.close();
    EXPECT_TRUE(db::repairDatabase(path));
}

TEST_F(Faults, LeftoversOfAKilledCompactionGoAtTheNextOpen) {
    // Big enough for the compaction to take a while.
    base.begin();
    base.execute(QStringLiteral("insert into Cartes (Titre, Note) values ('x', ?)"),
                 {db::Value(QString(200000, QLatin1Char('n')))});
    for (int i = 0; i < 7; ++i) {
        base.execute(
            QStringLiteral("insert into Cartes (Titre, Note) select Titre, Note from Cartes"));
    }
    base.commit();
    base.close();
    const QString other = folders.path(".base.mdb.a-file-of-someone-else.tmp");
    QFile(other).open(QIODevice::WriteOnly);

    auto leftovers = [&] {
        QStringList found;
        for (const QString& name :
             QDir(folders.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (name.startsWith(QLatin1String(".base.mdb.")) &&
                name != QLatin1String(".base.mdb.a-file-of-someone-else.tmp")) {
                found << name;
            }
        }
        return found;
    };
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        try {
            db::compactDatabase(path, path);
        } catch (...) {
        }
        for (;;) ::pause();
    }
    children.push_back(pid);
    QElapsedTimer clock;
    clock.start();
    while (leftovers().isEmpty() && clock.elapsed() < 10000) QThread::usleep(100);
    killChild(pid);
    ASSERT_FALSE(leftovers().isEmpty());

    auto reopened = db::Database::open(path);
    EXPECT_EQ(leftovers(), QStringList{});
    EXPECT_TRUE(QFile::exists(other));
    EXPECT_EQ(count(reopened, "1 = 1"), 128);
}

TEST_F(Faults, AFieldDeletedUnderAnOpenSetIsReadByNameOrRefused) {
    addCards({{"a", 1}, {"b", 2}});
    base.execute(QStringLiteral("update Cartes set Note = 'note ' & Titre"));
    for (const bool sameConnection : {true, false}) {
        SCOPED_TRACE(sameConnection);
        auto rs = base.openRecordset(QStringLiteral("Cartes"), db::RecordsetType::Dynaset);
        EXPECT_EQ(rs.field("Note").toString(), QStringLiteral("note a"));
        {
            db::Database second;
            if (!sameConnection) second = db::Database::open(path);
            db::Database& changer = sameConnection ? base : second;
            changer.deleteField(QStringLiteral("Cartes"),
                                sameConnection ? QStringLiteral("Annee") : QStringLiteral("Note"));
        }
        rs.moveNext();
        EXPECT_EQ(rs.field("Titre").toString(), QStringLiteral("b"));
        if (sameConnection) {
            EXPECT_EQ(rs.field("Note").toString(), QStringLiteral("note b"));
            EXPECT_EQ(errorOf([&] { rs.field("Annee"); }), db::kObjectClosed);
        } else {
            EXPECT_EQ(errorOf([&] { rs.field("Note"); }), db::kObjectClosed);
        }
        EXPECT_FALSE(rs.field("stock$mark").toBool());
    }
}

}  // namespace
