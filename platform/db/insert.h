#pragma once

#include <QString>

namespace platform::db {

struct TableDef;

// The statement that adds one row to the table `def` names, a "?" mark for
// each of its fields in their order.
QString insertStatement(const TableDef& def);

}  // namespace platform::db
