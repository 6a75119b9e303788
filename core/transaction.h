#pragma once

// A write of several statements as one: begun when the object is made, undone
// when it goes out of scope (an error, an early return) unless Valider() was
// called.

#include "platform/db/database.h"

class Transaction {
  public:
    explicit Transaction(platform::db::Database& base) : transaction_(base) {}

    // Commits; a refused commit throws and leaves the work to be undone.
    void Valider() { transaction_.commit(); }

  private:
    platform::db::Transaction transaction_;
};
