#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace platform::db {

// Field type codes as the catalogue code stores them in its field definitions.
enum class FieldType {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

// One field value as the engine hands it out: Null or a typed value. A Null
// may still carry the type of the field it came from.
class Value {
  public:
    Value() = default;  // Null
    Value(bool v);
    Value(int v);  // Long
    Value(qint64 v);
    Value(long v);  // Long; spares callers the ambiguity of long arguments
    Value(double v);
    Value(const QString& v);
    Value(const char* v);
    Value(const QDateTime& v);
    Value(const QDate& v);

    static Value null(FieldType type = FieldType::Text);
    static Value byte(int v);
    static Value integer(int v);
    static Value single(float v);
    // Currency from a count of ten-thousandths (exact, four decimals).
    static Value currency(qint64 tenThousandths);
    static Value memo(const QString& v);
    // A date from milliseconds since 12/30/1899 0:00 (the engine's day zero).
    static Value date(qint64 milliseconds);

    // The value as a field of the given type receives it: text into a number,
    // a date text into a date, a number into text. Throws platform::Error 13
    // (type mismatch) when the value cannot be converted, 6 on overflow.
    static Value convert(const Value& v, FieldType type);

    bool isNull() const { return null_; }
    FieldType type() const { return type_; }

    // Null gives "", 0, false or an invalid date.
    QString toString() const;
    int toInt() const;
    qint64 toLong() const;
    double toDouble() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    qint64 toCurrency() const;  // ten-thousandths
    qint64 toDateMs() const;    // milliseconds since 12/30/1899 0:00

    // Same type class and same content; Null equals Null.
    bool operator==(const Value& other) const;

  private:
    FieldType type_ = FieldType::Text;
    bool null_ = true;
    qint64 i_ = 0;  // Boolean (-1/0), Byte, Integer, Long, Currency (x10000), Date (ms)
    double d_ = 0;  // Single, Double
    QString s_;     // Text, Memo
};

// A date as the engine reads it: m/d/yyyy or m/d/yy with an optional time
// h:mm[:ss] [AM|PM], or yyyy-mm-dd[ hh:mm:ss]. Two-digit years 30 to 99 are
// 1930 to 1999, 00 to 29 are 2000 to 2029. nullopt when it is no date.
std::optional<QDateTime> parseDate(const QString& text);
std::optional<qint64> parseDateMs(const QString& text);  // as Value::date() takes it

// The text a Date is stored as: "yyyy-MM-dd HH:mm:ss", which sorts and
// compares in date order.
QString dateStorageText(const QDateTime& t);
QString dateStorageText(qint64 milliseconds);
// The same text as characters (no terminator), for years 0 to 9999; false
// outside them.
inline constexpr int kDateStorageLength = 19;
bool dateStorageChars(qint64 milliseconds, char* out);
// A date read from text of exactly that form, nullopt for any other text.
std::optional<qint64> parseStorageDate(const char* text, int length);

}  // namespace platform::db
