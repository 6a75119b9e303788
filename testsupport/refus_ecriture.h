#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace testsupport {

// Every later update of `table`'s rows refused by the engine, as a row that
// cannot be written: the way tests make a card's write fail.
inline ::testing::AssertionResult refuseUpdates(sqlite3* base, const char* table) {
    const std::string sql = std::string("create trigger refus before update on \"") + table +
                            "\" begin select raise(abort, 'ligne en lecture seule'); end";
    if (sqlite3_exec(base, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << sqlite3_errmsg(base);
}

}  // namespace testsupport
