#pragma once

#include <QByteArray>
#include <QString>

namespace platform::db {

// Every program that opens a database file holds a lock on a small file
// beside it ("<file>-lock") for as long as the database stays open: shared
// for a shared open, exclusive for an exclusive one. SQLite locks the file
// only while a statement runs, so without this an exclusive open, a
// compaction or a copy over the file would not see the other workstations
// that merely hold it open, and their later writes would be lost.
class PresenceLock {
  public:
    enum class Kind { Shared, Exclusive };

    PresenceLock() = default;
    ~PresenceLock() { release(); }
    PresenceLock(const PresenceLock&) = delete;
    PresenceLock& operator=(const PresenceLock&) = delete;

    // False when another opener holds a lock that conflicts with this one.
    // Where the lock file can be neither opened nor made (read-only media),
    // nobody can be told apart and the lock is taken as granted.
    bool acquire(const QString& databasePath, Kind kind);
    void release();

    static QString lockPath(const QString& databasePath);

  private:
    int fd_ = -1;
    QByteArray name_;
};

}  // namespace platform::db
