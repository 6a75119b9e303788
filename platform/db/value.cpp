/*
 * Holds field values as Null or typed content and converts between the types, with dates and
 * amounts counted in 64-bit integers. Text goes through the parsers at the top, which return
 * nullopt for text they cannot read. Value::convert turns that into a type mismatch, while the
 * to... accessors turn it into zero, false or an invalid date. Dates are milliseconds from
 * 1899-12-30 0:00 and Currency is ten-thousandths, so both share one integer member with the
 * whole-number types, and type_ decides how it is read. The storage-text functions do their own
 * calendar arithmetic on plain characters, using the same day zero.
 */
#include "platform/db/value.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/db/errors.h"

namespace platform::db {

namespace {

// The types whose i_ is the number itself. Currency and Date also live in i_ but on another scale,
// so callers must handle them apart.
bool isIntegral(FieldType t) {
    return t == FieldType::Boolean || t == FieldType::Byte || t == FieldType::Integer ||
           t == FieldType::Long;
}

bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

constexpr qint64 kDayMs = 86400000;
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();

// Division rounded down, where C++ rounds toward zero. One millisecond before day zero must fall
// on day -1, not day 0, so that the time left over within the day is not negative.
qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

qint64 msOf(const QDate& d, int msOfDay) {
    return (d.toJulianDay() - kEpochJulianDay) * kDayMs + msOfDay;
}

// With the day rounded down, the remainder lies between 0 and 86399999: -1 gives day -1 and
// 86399999, which is 1899-12-29 23:59:59.999.
QDateTime dateTimeOf(qint64 ms) {
    const qint64 day = floorDiv(ms, kDayMs);
    return QDateTime(QDate::fromJulianDay(kEpochJulianDay + day),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - day * kDayMs)));
}

// Days and fractions of a day on one straight scale, before day zero too: 1899-12-29 18:00 is
// -0.25.
double toOleDate(qint64 ms) { return static_cast<double>(ms) / static_cast<double>(kDayMs); }

// Rounds to the nearest millisecond, since most times of day have no exact binary fraction and
// cutting off could lose one.
qint64 fromOleDate(double d) { return std::llround(d * static_cast<double>(kDayMs)); }

// A number written in a text, with "." or "," as the decimal mark.
std::optional<double> parseNumber(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// The largest amount a Currency holds, in ten-thousandths, and the magnitude
// of the smallest (one more, as for any 64-bit integer).
constexpr quint64 kCurrencyMax = static_cast<quint64>(std::numeric_limits<qint64>::max());

// A signed amount from its magnitude; 6 when it does not fit.
qint64 signedCurrency(quint64 magnitude, bool negative) {
    if (magnitude > kCurrencyMax + (negative ? 1 : 0)) throw makeError(kOverflow);
    if (!negative) return static_cast<qint64>(magnitude);
    // The smallest amount is returned by name because its magnitude does not fit a qint64 and so
    // cannot be negated.
    return magnitude == kCurrencyMax + 1 ? std::numeric_limits<qint64>::min()
                                         : -static_cast<qint64>(magnitude);
}

// Ten-thousandths of a number of whole units; 6 when they do not fit.
qint64 unitsToCurrency(qint64 units) {
    qint64 r = 0;
    // 922337203685477 units is the largest count that fits; one more overflows.
    if (__builtin_mul_overflow(units, qint64{10000}, &r)) throw makeError(kOverflow);
    return r;
}

// Ten-thousandths of a floating amount, rounded half away from zero; 6 when
// they do not fit.
qint64 doubleToCurrency(double d) {
    const double scaled = std::round(d * 10000.0);
    // 2^63 is exact as a double; every double below it converts safely.
    if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0 ||
        scaled < -9223372036854775808.0) {
        throw makeError(kOverflow);
    }
    return static_cast<qint64>(scaled);
}

// An exact currency amount from its decimal text (a fifth decimal rounds the
// fourth half away from zero); 6 when it does not fit.
std::optional<qint64> parseCurrency(const QString& text) {
    // Plain decimal text is taken digit by digit, so the amount does not pass through a double and
    // lose its last places.
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
    const auto m = re.match(text);
    // Other forms, such as "1e3", and a lone sign or mark come here. The first is read as a
    // floating number, giving 10000000; the others fail in parseNumber too.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        const auto d = parseNumber(text);
        if (!d) return std::nullopt;
        return doubleToCurrency(*d);
    }
    QString frac = m.captured(3);
    quint64 extra = 0;
    if (frac.size() > 4) {
        // The fifth decimal alone decides the rounding: "1.23455" keeps "2345" and adds 1, giving
        // 12346. The addition below also carries into the units, so "0.99999" becomes 10000.
        extra = frac.at(4).digitValue() >= 5 ? 1 : 0;
        frac.truncate(4);
    }
    // Padding on the right gives the decimals their place value: "1.5" has "5000", hence 15000.
    frac = frac.leftJustified(4, QLatin1Char('0'));
    // Whole units beyond this many cannot be held whatever the decimals.
    const QString digits = m.captured(2);
    quint64 whole = 0;
    for (const QChar c : digits) {
        whole = whole * 10 + static_cast<quint64>(c.digitValue());
        // Tested after each digit, so whole cannot wrap however long the text is. The limit also
        // keeps the sum below within 64 unsigned bits; signedCurrency then settles the last few
        // amounts at the edge.
        if (whole > kCurrencyMax / 10000) throw makeError(kOverflow);
    }
    const quint64 magnitude = whole * 10000 + frac.toULongLong() + extra;
    return signedCurrency(magnitude, m.captured(1) == QLatin1String("-"));
}

// Accepts English and French words in either case, then numbers, where anything but zero is true.
// Other text, empty text included, gives nullopt.
std::optional<bool> parseBool(const QString& text) {
    const QString t = text.trimmed();
    for (const char* s : {"true", "vrai", "yes", "oui", "on"}) {
        if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    }
    for (const char* s : {"false", "faux", "no", "non", "off"}) {
        if (t.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return false;
    }
    if (const auto d = parseNumber(t)) return *d != 0;
    return std::nullopt;
}

qint64 checkedRange(double d, double lo, double hi) {
    const double r = std::nearbyint(d);  // round half to even, as the engine does
    // The limits apply to the rounded number: for a Byte 255.4 passes as 255, while 255.5 rounds
    // to 256 and overflows.
    if (r < lo || r > hi) throw makeError(kOverflow);
    return static_cast<qint64>(r);
}

QString numberText(double d, int digits) {
    // Whole numbers are written as integers because the 'g' format would turn to an exponent once
    // they have more digits than asked for: a Single of 12345678 would print as 1.234568e+07.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', digits);
}

}  // namespace

namespace {

// Reads the digits at p; returns how many there were.
int readNumber(const QChar*& p, const QChar* end, int& value) {
    // Stops after nine digits so that value fits an int. A tenth digit is left at p, where the
    // caller's next check fails on it. The count returned lets callers tell "05" from "5" and a
    // missing number from zero.
    int n = 0;
    value = 0;
    while (p < end && p->isDigit() && n < 9) {
        value = value * 10 + p->digitValue();
        ++p;
        ++n;
    }
    return n;
}

void skipSpaces(const QChar*& p, const QChar* end) {
    while (p < end && p->isSpace()) ++p;
}

// Moves p past the character when it matches and leaves p alone otherwise, so callers can try one
// form after another.
bool accept(const QChar*& p, const QChar* end, char c) {
    if (p < end && *p == QLatin1Char(c)) {
        ++p;
        return true;
    }
    return false;
}

// h:mm[:ss] [AM|PM], the hour already read.
bool readTime(const QChar*& p, const QChar* end, int hour, int& ms) {
    int minute = 0, second = 0;
    // Minutes and seconds need exactly two digits; the hour, read by the caller, may have one.
    if (!accept(p, end, ':') || readNumber(p, end, minute) != 2) return false;
    if (accept(p, end, ':') && readNumber(p, end, second) != 2) return false;
    skipSpaces(p, end);
    if (p + 1 < end && (p[1] == QLatin1Char('M') || p[1] == QLatin1Char('m'))) {
        const QChar c = p->toUpper();
        if (c != QLatin1Char('A') && c != QLatin1Char('P')) return false;
        if (hour < 1 || hour > 12) return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and
        // 1 PM is 13.
        hour = hour % 12 + (c == QLatin1Char('P') ? 12 : 0);
        p += 2;
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    ms = ((hour * 60 + minute) * 60 + second) * 1000;
    return true;
}

}  // namespace

std::optional<qint64> parseDateMs(const QString& text) {
    const QChar* p = text.constData();
    const QChar* end = p + text.size();
    skipSpaces(p, end);
    int a = 0, b = 0, c = 0, hour = 0, ms = 0;
    // The number of leading digits and the mark after them choose the form: four and "-" for year
    // first, one or two and "/" for month first, one or two and ":" for a time alone.
    const int digits = readNumber(p, end, a);
    if (digits == 0) return std::nullopt;
    int year = 0, month = 0, day = 0;
    if (digits == 4 && accept(p, end, '-')) {
        year = a;
        if (readNumber(p, end, month) == 0 || !accept(p, end, '-') ||
            readNumber(p, end, day) == 0) {
            return std::nullopt;
        }
        if (p < end && (*p == QLatin1Char('T') || p->isSpace())) {
            ++p;
            skipSpaces(p, end);
            if (readNumber(p, end, hour) == 0 || !readTime(p, end, hour, ms)) return std::nullopt;
        }
    } else if (digits <= 2 && accept(p, end, '/')) {
        month = a;
        if (readNumber(p, end, b) == 0 || !accept(p, end, '/')) return std::nullopt;
        day = b;
        const int yearDigits = readNumber(p, end, c);
        if (yearDigits == 0 || yearDigits > 4) return std::nullopt;
        // One-digit years follow the same rule as two-digit ones: 5 is 2005, 29 is 2029, 30 is
        // 1930. Three or four digits are taken as written.
        year = yearDigits <= 2 ? c + (c < 30 ? 2000 : 1900) : c;
        skipSpaces(p, end);
        if (p < end) {
            if (readNumber(p, end, hour) == 0 || !readTime(p, end, hour, ms)) return std::nullopt;
        }
    } else if (digits <= 2 && p < end && *p == QLatin1Char(':')) {
        // A time alone is placed on day zero, so its value is just the time of day: "7:30" gives
        // 27000000. The colon is still unread here because readTime expects it.
        year = 1899;
        month = 12;
        day = 30;
        if (!readTime(p, end, a, ms)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    skipSpaces(p, end);
    // Text left over makes the whole date unreadable, and isValid refuses days such as 2/30 that
    // the digit reading let through.
    if (p != end || !QDate::isValid(year, month, day)) return std::nullopt;
    return msOf(QDate(year, month, day), ms);
}

std::optional<QDateTime> parseDate(const QString& text) {
    const auto ms = parseDateMs(text);
    if (!ms) return std::nullopt;
    return dateTimeOf(*ms);
}

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
qint64 daysFromCivil(qint64 y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end of the year. January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // An era is 400 years, or 146097 days, after which the calendar repeats. It is rounded down so
    // that the year within it stays between 0 and 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // Day of the year from March 1 as 0; the 153 and 5 reproduce the run of 30 and 31 day months.
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1899-12-30 the era is 4 and the
    // day in it 109511, so 584388 + 109511 - 719468 = -25569, the value of kEpochDays.
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, qint64& y, int& m, int& d) {
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // The terms take out the leap days before dividing by 365, so the last day of a leap cycle
    // does not spill into the next year.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month counted from March as 0; the lines below turn 10 and 11 back into January and February
    // and move them to the following calendar year.
    const qint64 mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Day zero of the engine, 1899-12-30, in days since 1970-01-01.
constexpr qint64 kEpochDays = -25569;

// Gives -1 at the first character that is no digit, a value that fails the lower bounds
// parseStorageDate checks.
int digitsAt(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Fills from the right with leading zeros, so v must not be negative and must fit in n digits.
void putDigits(char* p, qint64 v, int n) {
    for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
}

}  // namespace

bool dateStorageChars(qint64 milliseconds, char* out) {
    const qint64 day = floorDiv(milliseconds, kDayMs);
    // Whole seconds only: milliseconds are dropped, not rounded.
    const int rest = static_cast<int>((milliseconds - day * kDayMs) / 1000);
    qint64 y = 0;
    int m = 0, d = 0;
    civilFromDays(day + kEpochDays, y, m, d);
    // Checked before anything is written, so out is untouched on false. On true, exactly
    // kDateStorageLength characters are filled, and the caller provides the room.
    if (y < 1 || y > 9999) return false;
    putDigits(out, y, 4);
    out[4] = '-';
    putDigits(out + 5, m, 2);
    out[7] = '-';
    putDigits(out + 8, d, 2);
    out[10] = ' ';
    putDigits(out + 11, rest / 3600, 2);
    out[13] = ':';
    putDigits(out + 14, rest / 60 % 60, 2);
    out[16] = ':';
    putDigits(out + 17, rest % 60, 2);
    return true;
}

std::optional<qint64> parseStorageDate(const char* p, int n) {
    // The length is tested first, which keeps the reads of the fixed positions inside the text.
    if (n != kDateStorageLength || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' ||
        p[16] != ':') {
        return std::nullopt;
    }
    const int y = digitsAt(p, 4), m = digitsAt(p + 5, 2), d = digitsAt(p + 8, 2);
    const int h = digitsAt(p + 11, 2), mi = digitsAt(p + 14, 2), s = digitsAt(p + 17, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
        s < 0 || s > 59) {
        return std::nullopt;
    }
    static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table allows 29 days in February for every year, so common years are refused separately.
    if (d > kMonthDays[m - 1] || (m == 2 && d == 29 && !leap)) return std::nullopt;
    // "1900-01-01 00:00:01" is two days and one second after day zero: 172801000.
    return (daysFromCivil(y, m, d) - kEpochDays) * kDayMs + ((h * 60 + mi) * 60 + s) * 1000LL;
}

QString dateStorageText(qint64 milliseconds) {
    // The quick path writes into a fixed buffer; years it refuses are formatted below through
    // QDate, where the year may take more than four places.
    char buffer[kDateStorageLength];
    if (dateStorageChars(milliseconds, buffer)) {
        return QString::fromLatin1(buffer, kDateStorageLength);
    }
    const qint64 day = floorDiv(milliseconds, kDayMs);
    const int rest = static_cast<int>((milliseconds - day * kDayMs) / 1000);
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(kEpochJulianDay + day).getDate(&y, &m, &d);
    char wide[48];
    std::snprintf(wide, sizeof wide, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, rest / 3600,
                  rest / 60 % 60, rest % 60);
    return QString::fromLatin1(wide);
}

QString dateStorageText(const QDateTime& t) {
    return dateStorageText(msOf(t.date(), t.time().msecsSinceStartOfDay()));
}

// True is -1, so it converts to the number -1 and equals a Long of -1.
Value::Value(bool v) : type_(FieldType::Boolean), null_(false), i_(v ? -1 : 0) {}
Value::Value(int v) : type_(FieldType::Long), null_(false), i_(v) {}
Value::Value(qint64 v) : type_(FieldType::Long), null_(false), i_(v) {}
Value::Value(long v) : type_(FieldType::Long), null_(false), i_(v) {}
Value::Value(double v) : type_(FieldType::Double), null_(false), d_(v) {}
Value::Value(const QString& v) : type_(FieldType::Text), null_(false), s_(v) {}
// Without this overload a string literal would become a Boolean, since a pointer converts to bool
// ahead of any conversion to QString.
Value::Value(const char* v) : Value(QString::fromUtf8(v)) {}
// An invalid date becomes a Null that keeps the Date type.
Value::Value(const QDateTime& v) : type_(FieldType::Date), null_(!v.isValid()) {
    if (!null_) i_ = msOf(v.date(), v.time().msecsSinceStartOfDay());
}
// The day itself at 0:00, where the local clock skipped midnight too.
Value::Value(const QDate& v) : type_(FieldType::Date), null_(!v.isValid()) {
    if (!null_) i_ = msOf(v, 0);
}

Value Value::null(FieldType type) {
    Value v;
    v.type_ = type;
    return v;
}

// Like integer(), this relabels a whole number without testing its range; convert() is where
// ranges are checked.
Value Value::byte(int v) {
    Value r(v);
    r.type_ = FieldType::Byte;
    return r;
}

Value Value::integer(int v) {
    Value r(v);
    r.type_ = FieldType::Integer;
    return r;
}

Value Value::single(float v) {
    Value r(static_cast<double>(v));
    r.type_ = FieldType::Single;
    return r;
}

Value Value::currency(qint64 tenThousandths) {
    Value r(tenThousandths);
    r.type_ = FieldType::Currency;
    return r;
}

Value Value::date(qint64 milliseconds) {
    Value r;
    r.type_ = FieldType::Date;
    r.null_ = false;
    r.i_ = milliseconds;
    return r;
}

Value Value::memo(const QString& v) {
    Value r(v);
    r.type_ = FieldType::Memo;
    return r;
}

Value Value::convert(const Value& v, FieldType type) {
    // Null passes into any type, taking on the type of the target field, before any mismatch can
    // arise.
    if (v.isNull()) return null(type);
    switch (type) {
        case FieldType::Boolean: {
            if (v.type_ == FieldType::Date) throw makeError(kTypeMismatch);
            if (isText(v.type_)) {
                const auto b = parseBool(v.s_);
                if (!b) throw makeError(kTypeMismatch);
                return Value(*b);
            }
            return Value(v.toDouble() != 0);
        }
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            double d = 0;
            if (isText(v.type_)) {
                const auto n = parseNumber(v.s_);
                if (!n) throw makeError(kTypeMismatch);
                d = *n;
            } else if (v.type_ == FieldType::Date) {
                d = toOleDate(v.i_);
            } else if (isIntegral(v.type_)) {
                d = static_cast<double>(v.i_);
            } else {
                d = v.toDouble();
            }
            Value r;
            r.null_ = false;
            r.type_ = type;
            if (type == FieldType::Byte) r.i_ = checkedRange(d, 0, 255);
            if (type == FieldType::Integer) r.i_ = checkedRange(d, -32768, 32767);
            if (type == FieldType::Long) r.i_ = checkedRange(d, -2147483648.0, 2147483647.0);
            return r;
        }
        case FieldType::Currency: {
            if (isText(v.type_)) {
                const auto c = parseCurrency(v.s_);
                if (!c) throw makeError(kTypeMismatch);
                return currency(*c);
            }
            if (v.type_ == FieldType::Currency) return v;
            // Multiplied as integers, so whole numbers reach Currency exactly or overflow.
            if (isIntegral(v.type_)) return currency(unitsToCurrency(v.i_));
            // Only Date, Single and Double are left at this point, which is why d_ can be read
            // directly.
            return currency(doubleToCurrency(v.type_ == FieldType::Date ? toOleDate(v.i_) : v.d_));
        }
        case FieldType::Single:
        case FieldType::Double: {
            double d = 0;
            if (isText(v.type_)) {
                const auto n = parseNumber(v.s_);
                if (!n) throw makeError(kTypeMismatch);
                d = *n;
            } else if (v.type_ == FieldType::Date) {
                d = toOleDate(v.i_);
            } else {
                d = v.toDouble();
            }
            if (type == FieldType::Single) {
                // Tested before the cast, because a double beyond the range of a float has no
                // defined result there.
                if (std::fabs(d) > std::numeric_limits<float>::max()) throw makeError(kOverflow);
                return single(static_cast<float>(d));
            }
            return Value(d);
        }
        case FieldType::Date: {
            if (v.type_ == FieldType::Date) return v;
            if (isText(v.type_)) {
                const auto t = parseDateMs(v.s_);
                if (!t) throw makeError(kTypeMismatch);
                return date(*t);
            }
            if (v.type_ == FieldType::Boolean) throw makeError(kTypeMismatch);
            // A number counts days from day zero: 1.5 is 1899-12-31 12:00, or 129600000
            // milliseconds.
            return date(fromOleDate(v.toDouble()));
        }
        case FieldType::Text:
            return Value(v.toString());
        case FieldType::Memo:
            return memo(v.toString());
    }
    throw makeError(kTypeMismatch);
}

QString Value::toString() const {
    if (null_) return {};
    switch (type_) {
        case FieldType::Boolean:
            return i_ ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            return QString::number(i_);
        case FieldType::Currency: {
            // The magnitude unsigned: the smallest amount has no positive counterpart.
            const quint64 a = i_ < 0 ? 0 - static_cast<quint64>(i_) : static_cast<quint64>(i_);
            QString t = QString::number(a / 10000);
            if (const qint64 frac = a % 10000) {
                // The zeros on the left are part of the amount and those on the right are not:
                // 10050 has the fraction 50, padded to "0050" and cut to "005", giving "1.005".
                QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
                while (f.endsWith(QLatin1Char('0'))) f.chop(1);
                t += QLatin1Char('.') + f;
            }
            return i_ < 0 ? QLatin1Char('-') + t : t;
        }
        case FieldType::Single:
            // Narrowed to float and written with seven digits, so 0.1 held as a Single reads "0.1"
            // and not the longer tail of its double.
            return numberText(static_cast<float>(d_), 7);
        case FieldType::Double:
            return numberText(d_, 15);
        case FieldType::Date: {
            const QDateTime t = dateTimeOf(i_);
            // Midnight is tested before day zero, so the value 0 shows as the date 12/30/1899 and
            // not as a time.
            if (t.time() == QTime(0, 0)) return t.toString(QStringLiteral("M/d/yyyy"));
            if (t.date() == QDate(1899, 12, 30)) return t.toString(QStringLiteral("h:mm:ss AP"));
            return t.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
        }
        case FieldType::Text:
        case FieldType::Memo:
            return s_;
    }
    return {};
}

qint64 Value::toLong() const {
    if (null_) return 0;
    if (isIntegral(type_)) return i_;
    if (type_ == FieldType::Currency) {
        // Halves go to the even number: 25000, or 2.5, gives 2, and 35000 gives 4.
        return static_cast<qint64>(std::nearbyint(static_cast<double>(i_) / 10000.0));
    }
    if (isText(type_)) {
        const auto d = parseNumber(s_);
        return d ? static_cast<qint64>(std::nearbyint(*d)) : 0;
    }
    return static_cast<qint64>(std::nearbyint(toDouble()));
}

int Value::toInt() const { return static_cast<int>(toLong()); }

double Value::toDouble() const {
    if (null_) return 0;
    if (isIntegral(type_)) return static_cast<double>(i_);
    if (type_ == FieldType::Currency) return static_cast<double>(i_) / 10000.0;
    if (type_ == FieldType::Date) return toOleDate(i_);
    // Unreadable text counts as 0 here; use convert() where it must be an error.
    if (isText(type_)) return parseNumber(s_).value_or(0);
    return d_;
}

bool Value::toBool() const {
    if (null_) return false;
    if (isText(type_)) return parseBool(s_).value_or(false);
    if (isIntegral(type_) || type_ == FieldType::Currency) return i_ != 0;
    // Date, Single and Double end here, so a Date is false just at day zero, 0:00.
    return toDouble() != 0;
}

QDateTime Value::toDateTime() const {
    if (null_) return {};
    if (type_ == FieldType::Date) return dateTimeOf(i_);
    if (isText(type_)) return parseDate(s_).value_or(QDateTime());
    return dateTimeOf(fromOleDate(toDouble()));
}

qint64 Value::toDateMs() const {
    if (null_) return 0;
    if (type_ == FieldType::Date) return i_;
    // Unreadable text gives 0, which is also the moment 1899-12-30 0:00; parseDateMs keeps the two
    // apart.
    if (isText(type_)) return parseDateMs(s_).value_or(0);
    return fromOleDate(toDouble());
}

// Unlike the other accessors of numbers, this one can throw: the fallback to 0 covers unreadable
// text, while an amount too large for Currency raises the overflow error from the helpers.
qint64 Value::toCurrency() const {
    if (null_) return 0;
    if (type_ == FieldType::Currency) return i_;
    if (isIntegral(type_)) return unitsToCurrency(i_);
    if (isText(type_)) return parseCurrency(s_).value_or(0);
    return doubleToCurrency(toDouble());
}

bool Value::operator==(const Value& other) const {
    if (null_ || other.null_) return null_ == other.null_;
    if (isText(type_) || isText(other.type_)) {
        // Text and Memo compare by content, with case counting. A text does not equal a number,
        // even when it spells the same one.
        return isText(type_) && isText(other.type_) && s_ == other.s_;
    }
    if (type_ == FieldType::Date || other.type_ == FieldType::Date) {
        // A Date equals another Date alone, not the number of days it stands for.
        return type_ == other.type_ && i_ == other.i_;
    }
    if ((isIntegral(type_) || type_ == FieldType::Currency) &&
        (isIntegral(other.type_) || other.type_ == FieldType::Currency)) {
        // A whole number meets an amount without whole numbers made
        // ten-thousandths (which may not fit).
        if ((type_ == FieldType::Currency) == (other.type_ == FieldType::Currency)) {
            return i_ == other.i_;
        }
        const qint64 amount = type_ == FieldType::Currency ? i_ : other.i_;
        const qint64 whole = type_ == FieldType::Currency ? other.i_ : i_;
        // The amount is divided rather than the whole number multiplied: 20000 equals 2, while
        // 25000 leaves 5000 over and does not.
        return amount % 10000 == 0 && amount / 10000 == whole;
    }
    // At least one side is Single or Double here. A Single was widened from float, so 0.1 as a
    // Single differs from 0.1 as a Double.
    return toDouble() == other.toDouble();
}

}  // namespace platform::db
