/*
 * Turns a statement of the dialect into SQLite's SQL in three passes (tokens, translation, text)
 * and gives a connection two SQL functions that work on values while a statement runs. orv_field
 * converts a value to the whole number that a field type holds, and orv_scaled multiplies a value
 * by 10000 so that it compares with amounts counted in ten-thousandths. Both answer through the
 * SQLite context, Null for Null.
 */
#include "platform/db/dialect.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/db/errors.h"
#include "platform/db/tokenizer.h"
#include "platform/db/value.h"

namespace platform::db {

QString translateSql(const QString& sql) { return sql::render(sql::translate(sql::tokenize(sql))); }

namespace {

Value argument(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return Value();
        case SQLITE_INTEGER:
            return Value(static_cast<qint64>(sqlite3_value_int64(v)));
        case SQLITE_FLOAT:
            return Value(sqlite3_value_double(v));
        default:
            // The text is copied because SQLite's buffer does not outlive the call; the byte count
            // keeps any zero characters inside it. Blobs come this way too, read as UTF-8.
            return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                           sqlite3_value_bytes(v)));
    }
}

// SQLite carries only a message back from a function, so the error number travels inside it: 3421
// becomes "orv3421:".
void fail(sqlite3_context* ctx, int number) {
    const QByteArray message = "orv" + QByteArray::number(number) + ':';
    sqlite3_result_error(ctx, message.constData(), static_cast<int>(message.size()));
}

void fieldFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto type = static_cast<FieldType>(sqlite3_value_int(argv[1]));
    // Currency is left out because a whole number must still be scaled for it, which the
    // conversion below does.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && type != FieldType::Currency) {
        // A whole number as it is (the field's own rule checks its range),
        // a Boolean True for any but 0.
        if (type != FieldType::Boolean) return sqlite3_result_value(ctx, argv[0]);
        return sqlite3_result_int(ctx, sqlite3_value_int64(argv[0]) != 0 ? -1 : 0);
    }
    const Value v = argument(argv[0]);
    if (v.isNull()) return sqlite3_result_null(ctx);
    // An exception must not pass through SQLite's C code, so it ends here as an SQL error.
    try {
        const Value stored = Value::convert(v, type);
        sqlite3_result_int64(ctx,
                             type == FieldType::Currency ? stored.toCurrency() : stored.toLong());
    } catch (const platform::Error& e) {
        fail(ctx, e.number());
    }
}

// A whole number of ten-thousandths when the value has one exactly, else the
// value times 10000 as a floating number (which still compares rightly).
void scaledResult(sqlite3_context* ctx, double d) {
    const double r = std::nearbyint(d * 10000.0);
    // The bound keeps the cast within 64 bits. Dividing back tests exactness: 1.25 gives 12500,
    // while 0.00001 rounds to 0, fails the test and stays the floating number 0.1.
    if (std::fabs(r) < 9.2e18 && r / 10000.0 == d) {
        return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(r));
    }
    sqlite3_result_double(ctx, d * 10000.0);
}

void scaledFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
        case SQLITE_NULL:
            return sqlite3_result_null(ctx);
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = sqlite3_value_int64(argv[0]);
            sqlite3_int64 r = 0;
            if (__builtin_mul_overflow(i, sqlite3_int64{10000}, &r)) {
                return sqlite3_result_double(ctx, static_cast<double>(i) * 10000.0);
            }
            return sqlite3_result_int64(ctx, r);
        }
        case SQLITE_FLOAT:
            return scaledResult(ctx, sqlite3_value_double(argv[0]));
        default: {
            const QString text = argument(argv[0]).toString().trimmed();
            // At most four decimals, so scaling loses no digit; "12,34567" has five and goes on as
            // 123456.7.
            static const QRegularExpression exact(QStringLiteral("^[-+]?\\d*([.,]\\d{0,4})?$"));
            if (exact.match(text).hasMatch()) {
                try {
                    return sqlite3_result_int64(
                        ctx, Value::convert(Value(text), FieldType::Currency).toCurrency());
                } catch (const platform::Error&) {
                    // Beyond a Currency's range: compared as a floating number below.
                }
            }
            QString number = text;
            if (!number.contains(QLatin1Char('.')))
                number.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = number.toDouble(&ok);
            // A text that is no number compares as the text it is.
            if (!ok) return sqlite3_result_value(ctx, argv[0]);
            return scaledResult(ctx, d);
        }
    }
}

}  // namespace

void registerValueFunctions(sqlite3* connection) {
    // Deterministic lets SQLite reuse results and accept the functions in index expressions, so
    // they must depend on their arguments alone.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(connection, "orv_field", 2, kFlags, nullptr, fieldFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_scaled", 1, kFlags, nullptr, scaledFunction, nullptr,
                            nullptr);
}

}  // namespace platform::db
