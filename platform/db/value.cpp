#include "platform/db/value.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/db/errors.h"

namespace platform::db {

namespace {

const QDateTime kOleEpoch(QDate(1899, 12, 30), QTime(0, 0));

bool isIntegral(FieldType t) {
    return t == FieldType::Boolean || t == FieldType::Byte || t == FieldType::Integer ||
           t == FieldType::Long;
}

bool isText(FieldType t) { return t == FieldType::Text || t == FieldType::Memo; }

double toOleDate(const QDateTime& t) {
    const qint64 ms = kOleEpoch.msecsTo(t);
    return static_cast<double>(ms) / 86400000.0;
}

QDateTime fromOleDate(double d) {
    return kOleEpoch.addMSecs(static_cast<qint64>(std::llround(d * 86400000.0)));
}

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

// An exact currency amount from its decimal text.
std::optional<qint64> parseCurrency(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        const auto d = parseNumber(text);
        if (!d) return std::nullopt;
        return std::llround(*d * 10000.0);
    }
    QString frac = m.captured(3);
    qint64 extra = 0;
    if (frac.size() > 4) {
        extra = frac.at(4).digitValue() >= 5 ? 1 : 0;
        frac.truncate(4);
    }
    frac = frac.leftJustified(4, QLatin1Char('0'));
    bool ok = true;
    const qint64 whole = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
    if (!ok || whole > 922337203685477LL) throw makeError(kOverflow);
    const qint64 v = whole * 10000 + frac.toLongLong() + extra;
    return m.captured(1) == QLatin1String("-") ? -v : v;
}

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
    if (r < lo || r > hi) throw makeError(kOverflow);
    return static_cast<qint64>(r);
}

QString numberText(double d, int digits) {
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', digits);
}

}  // namespace

std::optional<QDateTime> parseDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        "^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    static const QRegularExpression us(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?"
        "\\s*([AaPp][Mm])?)?\\s*$"));
    static const QRegularExpression timeOnly(
        QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    QString ampm;
    if (auto m = iso.match(text); m.hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
        h = m.captured(4).toInt();
        mi = m.captured(5).toInt();
        s = m.captured(6).toInt();
    } else if (auto m2 = us.match(text); m2.hasMatch()) {
        mo = m2.captured(1).toInt();
        d = m2.captured(2).toInt();
        y = m2.captured(3).toInt();
        if (m2.captured(3).size() <= 2) y += y < 30 ? 2000 : 1900;
        h = m2.captured(4).toInt();
        mi = m2.captured(5).toInt();
        s = m2.captured(6).toInt();
        ampm = m2.captured(7);
    } else if (auto m3 = timeOnly.match(text); m3.hasMatch()) {
        y = 1899;
        mo = 12;
        d = 30;
        h = m3.captured(1).toInt();
        mi = m3.captured(2).toInt();
        s = m3.captured(3).toInt();
        ampm = m3.captured(4);
    } else {
        return std::nullopt;
    }
    if (!ampm.isEmpty()) {
        if (h < 1 || h > 12) return std::nullopt;
        const bool pm = ampm.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        h = (h % 12) + (pm ? 12 : 0);
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

QString dateStorageText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Value::Value(bool v) : type_(FieldType::Boolean), null_(false), i_(v ? -1 : 0) {}
Value::Value(int v) : type_(FieldType::Long), null_(false), i_(v) {}
Value::Value(qint64 v) : type_(FieldType::Long), null_(false), i_(v) {}
Value::Value(double v) : type_(FieldType::Double), null_(false), d_(v) {}
Value::Value(const QString& v) : type_(FieldType::Text), null_(false), s_(v) {}
Value::Value(const char* v) : Value(QString::fromUtf8(v)) {}
Value::Value(const QDateTime& v) : type_(FieldType::Date), null_(!v.isValid()), t_(v) {}
Value::Value(const QDate& v) : Value(QDateTime(v, QTime(0, 0))) {}

Value Value::null(FieldType type) {
    Value v;
    v.type_ = type;
    return v;
}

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

Value Value::memo(const QString& v) {
    Value r(v);
    r.type_ = FieldType::Memo;
    return r;
}

Value Value::convert(const Value& v, FieldType type) {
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
                d = toOleDate(v.t_);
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
            if (isIntegral(v.type_)) return currency(v.i_ * 10000);
            const double d = v.type_ == FieldType::Date ? toOleDate(v.t_) : v.d_;
            if (std::fabs(d) > 922337203685477.0) throw makeError(kOverflow);
            return currency(std::llround(d * 10000.0));
        }
        case FieldType::Single:
        case FieldType::Double: {
            double d = 0;
            if (isText(v.type_)) {
                const auto n = parseNumber(v.s_);
                if (!n) throw makeError(kTypeMismatch);
                d = *n;
            } else if (v.type_ == FieldType::Date) {
                d = toOleDate(v.t_);
            } else {
                d = v.toDouble();
            }
            if (type == FieldType::Single) {
                if (std::fabs(d) > std::numeric_limits<float>::max()) throw makeError(kOverflow);
                return single(static_cast<float>(d));
            }
            return Value(d);
        }
        case FieldType::Date: {
            if (v.type_ == FieldType::Date) return v;
            if (isText(v.type_)) {
                const auto t = parseDate(v.s_);
                if (!t) throw makeError(kTypeMismatch);
                return Value(*t);
            }
            if (v.type_ == FieldType::Boolean) throw makeError(kTypeMismatch);
            return Value(fromOleDate(v.toDouble()));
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
            const qint64 a = i_ < 0 ? -i_ : i_;
            QString t = QString::number(a / 10000);
            if (const qint64 frac = a % 10000) {
                QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
                while (f.endsWith(QLatin1Char('0'))) f.chop(1);
                t += QLatin1Char('.') + f;
            }
            return i_ < 0 ? QLatin1Char('-') + t : t;
        }
        case FieldType::Single:
            return numberText(static_cast<float>(d_), 7);
        case FieldType::Double:
            return numberText(d_, 15);
        case FieldType::Date:
            if (t_.time() == QTime(0, 0)) return t_.toString(QStringLiteral("M/d/yyyy"));
            if (t_.date() == QDate(1899, 12, 30)) return t_.toString(QStringLiteral("h:mm:ss AP"));
            return t_.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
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
    if (type_ == FieldType::Date) return toOleDate(t_);
    if (isText(type_)) return parseNumber(s_).value_or(0);
    return d_;
}

bool Value::toBool() const {
    if (null_) return false;
    if (isText(type_)) return parseBool(s_).value_or(false);
    if (isIntegral(type_) || type_ == FieldType::Currency) return i_ != 0;
    return toDouble() != 0;
}

QDateTime Value::toDateTime() const {
    if (null_) return {};
    if (type_ == FieldType::Date) return t_;
    if (isText(type_)) return parseDate(s_).value_or(QDateTime());
    return fromOleDate(toDouble());
}

qint64 Value::toCurrency() const {
    if (null_) return 0;
    if (type_ == FieldType::Currency) return i_;
    if (isIntegral(type_)) return i_ * 10000;
    if (isText(type_)) return parseCurrency(s_).value_or(0);
    return std::llround(toDouble() * 10000.0);
}

bool Value::operator==(const Value& other) const {
    if (null_ || other.null_) return null_ == other.null_;
    if (isText(type_) || isText(other.type_)) {
        return isText(type_) && isText(other.type_) && s_ == other.s_;
    }
    if (type_ == FieldType::Date || other.type_ == FieldType::Date) {
        return type_ == other.type_ && t_ == other.t_;
    }
    if ((isIntegral(type_) || type_ == FieldType::Currency) &&
        (isIntegral(other.type_) || other.type_ == FieldType::Currency)) {
        return toCurrency() == other.toCurrency();
    }
    return toDouble() == other.toDouble();
}

}  // namespace platform::db
