/*
 * Converts between bytes and UTF-16 one unit at a time. Codes outside 0x80 to 0x9F equal their
 * Unicode values and a table covers that range, so each of the 256 byte values survives decoding
 * and encoding again.
 */
#include "platform/profile/codepage.h"

#include <array>

namespace platform::codepage {

namespace {

// 0x80 to 0x9F; 0 marks the five codes the code page leaves undefined, which
// are passed through as the C1 control of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QChar windows1252Char(unsigned char code) {
    if (code >= 0x80 && code <= 0x9F && kHigh[code - 0x80] != 0) {
        return QChar(kHigh[code - 0x80]);
    }
    return QChar(static_cast<char16_t>(code));
}

int windows1252Code(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // A character of code 0 has already returned, so the zeros that mark undefined codes cannot
    // match here. U+20AC is found at index 0 and gives 0x80.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == u) return static_cast<int>(0x80 + i);
    }
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0) return u;
    return -1;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(windows1252Char(static_cast<unsigned char>(b)));
    return out;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int code = windows1252Code(c);
        out.append(code < 0 ? '?' : static_cast<char>(code));
    }
    return out;
}

}  // namespace platform::codepage
