#include "platform/dbase/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <vector>

#include "platform/db/errors.h"

namespace platform::dbase {

namespace db = platform::db;

namespace {

struct Driver {
    unsigned char id;
    const char* codePage;
};

// Language-driver bytes as dBASE and the tools after it write them.
constexpr Driver kDrivers[] = {
    {0x01, "CP437"},  {0x02, "CP850"},  {0x03, "CP1252"}, {0x04, "MACINTOSH"}, {0x08, "CP865"},
    {0x09, "CP437"},  {0x0A, "CP850"},  {0x0B, "CP437"},  {0x0D, "CP437"},     {0x0E, "CP850"},
    {0x0F, "CP437"},  {0x10, "CP850"},  {0x11, "CP437"},  {0x12, "CP850"},     {0x13, "CP932"},
    {0x14, "CP850"},  {0x15, "CP437"},  {0x16, "CP850"},  {0x17, "CP865"},     {0x18, "CP437"},
    {0x19, "CP437"},  {0x1A, "CP850"},  {0x1B, "CP437"},  {0x1C, "CP863"},     {0x1D, "CP850"},
    {0x1F, "CP852"},  {0x22, "CP852"},  {0x23, "CP852"},  {0x24, "CP860"},     {0x25, "CP850"},
    {0x26, "CP866"},  {0x37, "CP850"},  {0x40, "CP852"},  {0x4D, "CP936"},     {0x4E, "CP949"},
    {0x4F, "CP950"},  {0x50, "CP874"},  {0x57, "CP1252"}, {0x58, "CP1252"},    {0x59, "CP1252"},
    {0x64, "CP852"},  {0x65, "CP866"},  {0x66, "CP865"},  {0x67, "CP861"},     {0x6A, "CP737"},
    {0x6B, "CP857"},  {0x78, "CP950"},  {0x79, "CP949"},  {0x7A, "CP936"},     {0x7B, "CP932"},
    {0x7C, "CP874"},  {0x86, "CP737"},  {0x87, "CP852"},  {0x88, "CP857"},     {0xC8, "CP1250"},
    {0xC9, "CP1251"}, {0xCA, "CP1254"}, {0xCB, "CP1253"}, {0xCC, "CP1257"},
};

// ".cpg" files name a code page by number ("1252", "ANSI 1252", "88591") or
// by a name iconv knows ("UTF-8", "ISO-8859-1").
QString cpgName(const QByteArray& cpg) {
    QString name = QString::fromLatin1(cpg).trimmed();
    if (name.startsWith(QLatin1String("ANSI "), Qt::CaseInsensitive)) name = name.mid(5).trimmed();
    bool digits = !name.isEmpty();
    for (const QChar c : name) digits = digits && c.isDigit();
    if (!digits) return name;
    if (name.startsWith(QLatin1String("8859")) && name.size() > 4) {
        return QStringLiteral("ISO-8859-") + name.mid(4);
    }
    return QStringLiteral("CP") + name;
}

}  // namespace

QString codePageName(const QByteArray& cpg, unsigned char languageDriver) {
    if (!cpg.isNull()) return cpgName(cpg);
    for (const Driver& d : kDrivers) {
        if (d.id == languageDriver) return QString::fromLatin1(d.codePage);
    }
    return QStringLiteral("CP1252");
}

struct Decoder::State {
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    // A code page of one byte a character that combines nothing: each
    // byte's character, looked up instead of asking iconv for every text.
    bool byByte = false;
    std::array<char16_t, 256> characters{};

    ~State() {
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
    }

    // Fills the table when every byte alone gives one character of the
    // basic plane, or none (unmapped, U+FFFD), and no character is a mark
    // that iconv would combine with the one before it.
    void tabulate() {
        for (int b = 0; b < 256; ++b) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char byte = static_cast<char>(b);
            char* in = &byte;
            size_t inLeft = 1;
            char out[16];
            char* to = out;
            size_t toLeft = sizeof out;
            if (iconv(cd, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
                if (errno != EILSEQ) return;  // the start of a longer sequence
                characters[static_cast<size_t>(b)] = 0xFFFD;
                continue;
            }
            if (iconv(cd, nullptr, nullptr, &to, &toLeft) == static_cast<size_t>(-1)) return;
            const QString c = QString::fromUtf8(out, to - out);
            if (c.size() != 1 || c[0].isSurrogate() || c[0].isMark()) return;
            characters[static_cast<size_t>(b)] = c[0].unicode();
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        byByte = true;
    }
};

Decoder::Decoder(const QString& codePage) : s(std::make_unique<State>()) {
    const QByteArray name = codePage.toLatin1();
    if (codePage.isEmpty() || name.contains('/')) {
        throw db::makeError(db::kNotInExpectedFormat, codePage);
    }
    s->cd = iconv_open("UTF-8", name.constData());
    if (s->cd == reinterpret_cast<iconv_t>(-1)) {
        throw db::makeError(db::kNotInExpectedFormat,
                            QStringLiteral("unknown code page ") + codePage);
    }
    s->tabulate();
}

Decoder::~Decoder() = default;
Decoder::Decoder(Decoder&&) noexcept = default;
Decoder& Decoder::operator=(Decoder&&) noexcept = default;

QString Decoder::decode(const char* bytes, qsizetype length) const {
    if (length <= 0) return {};
    if (s->byByte) {
        QString text(length, Qt::Uninitialized);
        QChar* to = text.data();
        for (qsizetype i = 0; i < length; ++i) {
            to[i] = QChar(s->characters[static_cast<unsigned char>(bytes[i])]);
        }
        return text;
    }
    iconv(s->cd, nullptr, nullptr, nullptr, nullptr);
    // Four bytes of UTF-8 at most for each byte read, and room for U+FFFD.
    std::vector<char> out(static_cast<size_t>(length) * 4 + 4);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = static_cast<size_t>(length);
    char* to = out.data();
    size_t toLeft = out.size();
    QString text;
    while (inLeft > 0) {
        if (iconv(s->cd, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) break;  // cannot happen with the room given
        // A byte the code page does not map, or a sequence cut short.
        text += QString::fromUtf8(out.data(), to - out.data());
        text += QChar(0xFFFD);
        to = out.data();
        toLeft = out.size();
        ++in;
        --inLeft;
        iconv(s->cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv(s->cd, nullptr, nullptr, &to, &toLeft);
    text += QString::fromUtf8(out.data(), to - out.data());
    return text;
}

}  // namespace platform::dbase
