#pragma once

#include <vector>

#include "platform/db/tokenizer.h"

// The part of the translation that knows the fields' types (see translate()).
namespace platform::db::sql {

// Rewrites translated tokens so that values keep the meaning of the fields
// they meet:
// - a value written into a Boolean, Byte, Integer, Long or ten-thousandths
//   Currency field (update ... set, insert ... values, insert ... select) goes
//   through orv_field(), which converts it as a field would (2.5 into a Long
//   is 2, 1 into a Boolean is True, a Currency exact or refused with 6);
// - a Currency field kept in ten-thousandths stays as it is stored where that
//   keeps its meaning and its index: sorted or grouped on, read as a field of
//   the statement's result, copied into another such field, or compared with
//   a number, a text or a parameter (which are then scaled: 10.5 becomes
//   105000, ? becomes orv_scaled(?)) or with another such field; anywhere
//   else it reads as the amount, (x/10000.0), a floating number. sum(), min()
//   and max() of it are taken on the stored integers, exactly (6 when a sum
//   overflows), and then read as the amount the same way.
// Fields are looked for in the tables the statement names (and the schema's
// implicit ones); a name found in none, and Currency fields kept in whole
// units, are left as they are.
std::vector<Token> applyFieldTypes(std::vector<Token> tokens, const Schema& schema);

// A number literal times 10000, written exactly ("10.5" gives "105000",
// "1.00005" gives "10000.5", "2e3" gives "2e7").
QString scaledLiteral(const QString& number);

}  // namespace platform::db::sql
