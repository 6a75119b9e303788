/*
 * Checks how values convert between field types, compare, and turn into stored text and back.
 * Value::convert is run through a table of inputs, each with the error number or the text it must
 * give. The remaining tests look at the representations underneath: currency as a whole number of
 * ten-thousandths, and dates as milliseconds counted from 30 December 1899. Dates are also taken
 * through dateStorageText and parseStorageDate, which must be exact inverses.
 */
#include <gtest/gtest.h>

#include "dbtest.h"
#include "platform/db/value.h"

namespace db = platform::db;
using db::FieldType;
using db::Value;

namespace {

// One row of the conversion table. For a row that expects an error the text is not looked at,
// because convert throws before it could be compared.
struct ConversionCase {
    Value in;
    FieldType to;
    int error;         // 0 when it converts
    const char* text;  // the converted value as text
};

// What a field of each type makes of what is written into it.
TEST(Value, ConvertsAsAFieldReceivesIt) {
    // Failures are of two kinds: text that cannot be read as the type is a mismatch, and a number
    // outside its range is an overflow, such as 256 for a Byte. An empty text is a mismatch and
    // not 0. Dates are read month first, and the year 99 means 1999. Currency rounds to four
    // decimals, so 0.1 + 0.2 gives 0.3. True becomes -1 as a number.
    const ConversionCase cases[] = {
        {Value("42"), FieldType::Long, 0, "42"},
        {Value(" -7 "), FieldType::Long, 0, "-7"},
        {Value("2.5"), FieldType::Long, 0, "2"},  // half to even
        {Value("3,5"), FieldType::Double, 0, "3.5"},
        {Value("abc"), FieldType::Long, db::kTypeMismatch, ""},
        {Value(""), FieldType::Integer, db::kTypeMismatch, ""},
        {Value(40000), FieldType::Integer, db::kOverflow, ""},
        {Value(256), FieldType::Byte, db::kOverflow, ""},
        {Value(255), FieldType::Byte, 0, "255"},
        {Value(3000000000.0), FieldType::Long, db::kOverflow, ""},
        {Value("12/25/2024"), FieldType::Date, 0, "12/25/2024"},
        {Value("1/2/99 1:05:09 PM"), FieldType::Date, 0, "1/2/1999 1:05:09 PM"},
        {Value("2024-02-30"), FieldType::Date, db::kTypeMismatch, ""},
        {Value("not a date"), FieldType::Date, db::kTypeMismatch, ""},
        {Value("True"), FieldType::Boolean, 0, "True"},
        {Value("0"), FieldType::Boolean, 0, "False"},
        {Value(5), FieldType::Boolean, 0, "True"},
        {Value("peut-être"), FieldType::Boolean, db::kTypeMismatch, ""},
        {Value("12.34567"), FieldType::Currency, 0, "12.3457"},
        {Value("0.1"), FieldType::Currency, 0, "0.1"},
        {Value(0.1 + 0.2), FieldType::Currency, 0, "0.3"},
        {Value("-1.5"), FieldType::Currency, 0, "-1.5"},
        {Value(12), FieldType::Text, 0, "12"},
        {Value(true), FieldType::Long, 0, "-1"},
        {Value(), FieldType::Long, 0, ""},
    };
    for (const auto& c : cases) {
        const int error = dbtest::errorOf([&] {
            const Value v = Value::convert(c.in, c.to);
            EXPECT_EQ(v.toString(), QString::fromUtf8(c.text)) << c.in.toString().toStdString();
            // A Null input converts without an error and gives an empty text; what type it then
            // carries is left open here.
            if (!c.in.isNull()) {
                EXPECT_EQ(v.type(), c.to);
            }
        });
        EXPECT_EQ(error, c.error) << c.in.toString().toStdString();
    }
}

TEST(Value, CurrencyIsExactToFourDecimals) {
    // Each 0.1 is held as 1000 ten-thousandths, so ten of them make exactly 10000. Adding ten
    // doubles of 0.1 would end just below 1.
    Value sum = Value::currency(0);
    for (int i = 0; i < 10; ++i) {
        sum = Value::currency(sum.toCurrency() +
                              Value::convert(Value("0.1"), FieldType::Currency).toCurrency());
    }
    EXPECT_EQ(sum.toCurrency(), 10000);
    EXPECT_EQ(sum.toString(), QStringLiteral("1"));
}

TEST(Value, NullReadsAsEmptyAndZero) {
    const Value n = Value::null(FieldType::Long);
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.toString(), QString());
    EXPECT_EQ(n.toInt(), 0);
    EXPECT_FALSE(n.toBool());
    EXPECT_FALSE(n.toDateTime().isValid());
    // Nulls are equal whatever type they were made for, but a Null is not equal to 0 even though
    // toInt reads it as 0.
    EXPECT_EQ(n, Value());
    EXPECT_FALSE(n == Value(0));
}

TEST(Value, DatesAndNumbersMeet) {
    const Value d = Value::convert(Value("1/1/1900"), FieldType::Date);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2. The fraction is the time of day,
    // which makes 2.5 noon on that date.
    EXPECT_DOUBLE_EQ(d.toDouble(), 2.0);
    EXPECT_EQ(Value::convert(Value(2.5), FieldType::Date).toDateTime(),
              QDateTime(QDate(1900, 1, 1), QTime(12, 0)));
    EXPECT_EQ(Value(1) == Value::integer(1), true);
    EXPECT_EQ(Value(1.5).toString(), QStringLiteral("1.5"));
    // A C++ long has 64 bits on some platforms, yet it must still make a value of the Long field
    // type.
    EXPECT_EQ(Value(16L).type(), FieldType::Long);
}

// A day is that day at 0:00, also where the local clock went from 0:00 to
// 1:00 that day (São Paulo, 4 November 2018).
TEST(Value, ADayIsItsMidnightWhereTheClockSkippedIt) {
    // The zone object lives only while the value is made, so the zone is in force for the
    // constructor and not for the checks.
    const Value skipped = [] {
        const testsupport::LocalTimeZone saoPaulo("America/Sao_Paulo");
        return Value(QDate(2018, 11, 4));
    }();
    ASSERT_FALSE(skipped.isNull());
    EXPECT_EQ(skipped.type(), FieldType::Date);
    // Whole days times the milliseconds of a day: 43408 days here. An hour gained or lost by going
    // through local time would break the equality.
    EXPECT_EQ(skipped.toDateMs(),
              (QDate(2018, 11, 4).toJulianDay() - QDate(1899, 12, 30).toJulianDay()) * 86400000LL);
    // An invalid date becomes Null, not day 0.
    EXPECT_TRUE(Value(QDate()).isNull());
}

// Dates are stored as text and read back from it on every row: each day of
// years 1 to 9999 (in steps) with a time of day makes the text the calendar
// gives and comes back the same.
TEST(Value, StoredDatesRoundTrip) {
    const QDate zero(1899, 12, 30);
    for (qint64 day = QDate(1, 1, 1).toJulianDay(); day <= QDate(9999, 12, 31).toJulianDay();
         day += 997) {
        const QDate date = QDate::fromJulianDay(day);
        // Each step of 997 days also moves the time by 997 seconds, wrapping at a full day, so the
        // times vary along with the dates.
        const int second = static_cast<int>(day % 86400);
        // Negative for the days before 30 December 1899, so the conversion has to divide correctly
        // below zero too.
        const qint64 ms = (day - zero.toJulianDay()) * 86400000LL + second * 1000LL;
        const QString text = db::dateStorageText(ms);
        // Qt's own calendar supplies the expected text. The assertion stops at the first wrong day
        // and does not report thousands.
        ASSERT_EQ(text, date.toString(QStringLiteral("yyyy-MM-dd ")) +
                            QTime(0, 0).addSecs(second).toString(QStringLiteral("HH:mm:ss")));
        const QByteArray chars = text.toLatin1();
        ASSERT_EQ(db::parseStorageDate(chars.constData(), static_cast<int>(chars.size())), ms)
            << chars.constData();
    }
    // Each text breaks the format in one place: no such day, no such month, a T for the space,
    // hour 24, a month of one digit, and no time at all.
    for (const char* other : {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01T00:00:00",
                              "2024-01-01 24:00:00", "2024-1-01 00:00:00", "2024-01-01"}) {
        EXPECT_FALSE(db::parseStorageDate(other, static_cast<int>(qstrlen(other))).has_value())
            << other;
    }
    // 19 is the length of a complete date and time, and this leap day is the valid counterpart of
    // the 2023 one above.
    EXPECT_TRUE(db::parseStorageDate("2024-02-29 23:59:59", 19).has_value());
}

}  // namespace
