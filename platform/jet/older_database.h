#pragma once

// A database of the older version opened to be read from: a Jet file is read
// whole into a temporary file of our own format, which the rest of the
// program then reads through the database engine layer like any other; a
// file of our own format is opened as it is.

#include <QString>
#include <memory>

#include "platform/db/database.h"

class QTemporaryDir;

namespace platform::jet {

class JetFile;

class OlderDatabase {
  public:
    // Opens `path`, exclusively and read-only: nothing is ever written into
    // it. 3024 when it is missing, 3049 when it is neither a Jet file nor a
    // database of our own format, 3045 when another user holds it; what the
    // engine layer refuses while copying a Jet file goes to the caller.
    explicit OlderDatabase(const QString& path);
    ~OlderDatabase();
    OlderDatabase(const OlderDatabase&) = delete;
    OlderDatabase& operator=(const OlderDatabase&) = delete;

    platform::db::Database& database() { return base_; }
    // True when the file was a Jet database.
    bool fromJet() const { return temporary_ != nullptr; }

  private:
    std::unique_ptr<QTemporaryDir> temporary_;
    platform::db::Database base_;
};

// Creates each user table of `jet` in `target` with its fields (tableDef) and
// copies its rows, in the order of the Jet file's catalogue. A table with no
// field that can be carried is left out. Each table is written in one
// transaction; failures go to the caller.
void copyJetTables(const JetFile& jet, platform::db::Database& target);

}  // namespace platform::jet
