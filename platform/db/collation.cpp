/*
 * Gives an SQLite connection the text order, the Like matching and the text functions of the
 * dialect, and offers the same comparison and matching to C++ callers. Characters are reduced to a
 * Key in which case is gone and accents are a separate rank. For sorting, KeyReader draws
 * characters from Utf8Reader and compareUtf8 lets the first differing base letter decide, with
 * accents kept for a tie. Like patterns are instead parsed into items and matched one whole
 * character at a time, so there an accent always counts. The state behind it is a fixed key table
 * built on first use and a cache per thread.
 */
#include "platform/db/collation.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QList>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/value.h"

namespace platform::db {

namespace {

// The sort key of one character: up to two primary units (a ligature gives
// two) and an accent rank that only breaks ties between equal primaries: the
// rank of its accent, plus kInner times that of a second accent under it
// (ế, e with circumflex and acute).
struct Key {
    // Holds the case-folded base letter, so E, e, É and é share the same value here.
    char32_t p1 = 0;
    // 0 means that the character has a single unit.
    char32_t p2 = 0;
    // 0 means no accent. For ế it is 1 + 32 * 3 = 97: the acute on the outside, the circumflex
    // under it.
    std::uint16_t rank = 0;
};

// Covers the Latin blocks up to U+024F, so ordinary French text is keyed by an array lookup.
constexpr char32_t kTableSize = 0x250;
// Must stay above every single rank, of which the highest is 30, so that an outer and an inner
// accent cannot run into each other in the sum.
constexpr std::uint16_t kInner = 32;

// The rank of a character made of a base and accents, outermost first.
std::uint16_t marksRank(std::uint16_t outer, std::uint16_t inner) {
    return static_cast<std::uint16_t>(outer + kInner * inner);
}

std::uint16_t markRank(char16_t mark) {
    // French dictionary order of the accents: é before è before ê before ë.
    static const char16_t kMarks[] = {0x301, 0x300, 0x302, 0x308, 0x303, 0x30A, 0x327,
                                      0x30C, 0x304, 0x306, 0x328, 0x307, 0x30B};
    for (std::uint16_t i = 0; i < std::size(kMarks); ++i) {
        if (kMarks[i] == mark) return static_cast<std::uint16_t>(i + 1);
    }
    // Marks outside the list share one rank above the 13 listed ones, so two of them tie with each
    // other.
    return 20;
}

std::array<Key, kTableSize> buildTable() {
    std::array<Key, kTableSize> table{};
    for (char32_t cp = 0; cp < kTableSize; ++cp) {
        Key k;
        char32_t base = cp;
        std::uint16_t marks[2] = {0, 0};
        int level = 0;
        QChar ch(static_cast<char16_t>(cp));
        // Each turn peels off one accent and goes on with what is left. ǖ (U+01D6) gives first the
        // macron, rank 9, then the diaeresis of ü, rank 4, and ends at u with rank 9 + 32 * 4 =
        // 137. A third accent would not be recorded.
        while (ch.decompositionTag() == QChar::Canonical) {
            const QString dec = ch.decomposition();
            if (level < 2 && dec.size() > 1) marks[level++] = markRank(dec.at(1).unicode());
            base = dec.at(0).unicode();
            ch = QChar(static_cast<char16_t>(base));
        }
        k.p1 = QChar::toCaseFolded(base);
        k.rank = marksRank(marks[0], marks[1]);
        table[cp] = k;
    }
    // Overrides letters that Unicode does not decompose and that would otherwise sort by code
    // point, after z. Their ranks 21 and 30 lie above what markRank returns and below kInner, so
    // "œ" sorts as "oe" but after it when all else is equal.
    auto set = [&](char32_t cp, char32_t p1, char32_t p2, std::uint16_t rank) {
        table[cp] = Key{p1, p2, rank};
    };
    set(0xC6, 'a', 'e', 30);  // Æ
    set(0xE6, 'a', 'e', 30);
    set(0x152, 'o', 'e', 30);  // Œ
    set(0x153, 'o', 'e', 30);
    set(0xDF, 's', 's', 30);  // ß
    set(0xD8, 'o', 0, 21);    // Ø
    set(0xF8, 'o', 0, 21);
    set(0x110, 'd', 0, 21);  // Đ
    set(0x111, 'd', 0, 21);
    set(0x141, 'l', 0, 21);  // Ł
    set(0x142, 'l', 0, 21);
    return table;
}

const std::array<Key, kTableSize>& table() {
    // A local static is initialized once even when several threads arrive together, and it is not
    // written to afterwards, so the reference can be shared.
    static const std::array<Key, kTableSize> t = buildTable();
    return t;
}

// Beyond the table: a letter with accents sorts beside its base letter as
// in the table, and case folds as Unicode folds it (a fold that lands in the
// table, ẞ to ß, takes the table's key).
Key keyBeyondTable(char32_t cp) {
    Key k;
    char32_t base = cp;
    std::uint16_t marks[2] = {0, 0};
    int level = 0;
    for (;;) {
        if (QChar::decompositionTag(base) != QChar::Canonical) break;
        const QList<uint> parts = QChar::decomposition(base).toUcs4();
        if (parts.isEmpty()) break;
        // Some characters decompose to a single other one, as the Angstrom sign U+212B does to Å.
        // Such a step moves the base on without recording a mark; the next turn then finds the
        // ring.
        if (level < 2 && parts.size() > 1)
            marks[level++] = markRank(static_cast<char16_t>(parts[1]));
        base = parts[0];
    }
    k.rank = marksRank(marks[0], marks[1]);
    const char32_t folded = QChar::toCaseFolded(base);
    if (folded < kTableSize) {
        Key t = table()[folded];
        // The accents found here are put on a plain table letter: ế ends at e and brings its rank
        // 97. When the table entry already has a rank, as ß does, that rank stays.
        if (k.rank != 0 && t.rank == 0) t.rank = k.rank;
        return t;
    }
    k.p1 = folded;
    return k;
}

Key keyOf(char32_t cp) {
    if (cp < kTableSize) return table()[cp];
    // Utf8Reader can produce such values from a four-byte lead, up to 0x1FFFFF. They are not
    // Unicode characters, so they sort by number and are not looked up.
    if (cp > 0x10FFFF) return Key{cp, 0, 0};
    // Computed once per character and thread.
    thread_local std::unordered_map<char32_t, Key> known;
    if (const auto it = known.find(cp); it != known.end()) return it->second;
    const Key k = keyBeyondTable(cp);
    // The limit bounds the memory of each thread. Once it is reached, new characters are computed
    // at each use, with the same result.
    if (known.size() < 65536) known.emplace(cp, k);
    return k;
}

bool isCombiningMark(char32_t cp) {
    if (cp < 0x300) return false;
    // The category is asked as well because some nonspacing marks have combining class 0, the
    // variation selectors for example.
    return QChar::combiningClass(cp) != 0 || QChar::category(cp) == QChar::Mark_NonSpacing;
}

// Reads code points from UTF-8, leniently: a broken byte stands for itself.
struct Utf8Reader {
    const unsigned char* p;
    const unsigned char* end;

    // Takes at least one byte whenever it returns true, so loops over it end on malformed input
    // too.
    bool next(char32_t& cp) {
        if (p >= end) return false;
        const unsigned char b = *p++;
        if (b < 0x80) {
            cp = b;
            return true;
        }
        // The lead byte tells how many bytes follow and how many of its own bits count. C3 A9 has
        // one extra byte: (0x03 << 6) | 0x29 = 0xE9, which is é. A stray continuation byte has
        // none and comes out as itself.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
        while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
        return true;
    }

    // The next code point when it is a combining mark, which is then taken.
    bool nextMark(char32_t& cp) {
        if (p >= end || *p < 0xCC) return false;  // marks start at U+0300
        // The position is remembered so that a character that turns out not to be a mark can be
        // put back for the next read; cp is then left unchanged.
        const unsigned char* at = p;
        char32_t c;
        if (next(c) && isCombiningMark(c)) {
            cp = c;
            return true;
        }
        p = at;
        return false;
    }
};

// The key of a character followed by combining marks, as the composed
// character has it: e + U+0301 is é. Marks that compose with nothing give
// their rank to the base when it has none.
Key keyOfSequence(char32_t base, const std::vector<char32_t>& marks) {
    std::vector<char32_t> all{base};
    all.insert(all.end(), marks.begin(), marks.end());
    const QList<uint> composed = QString::fromUcs4(all.data(), static_cast<qsizetype>(all.size()))
                                     .normalized(QString::NormalizationForm_C)
                                     .toUcs4();
    Key k = keyOf(composed.isEmpty() ? base : composed[0]);
    // Reached when no composed form gave a rank. q followed by circumflex and acute stays three
    // code points and gets 1 + 32 * 3 = 97, as ế has. If the composed character already has a
    // rank, any marks left over are ignored.
    if (k.rank == 0 && composed.size() > 1) {
        k.rank = marksRank(markRank(static_cast<char16_t>(composed[composed.size() - 1])),
                           composed.size() > 2 ? markRank(static_cast<char16_t>(composed[1])) : 0);
    }
    return k;
}

// Yields the primary units of a text with the accent rank of their character.
struct KeyReader {
    KeyReader(const unsigned char* begin, const unsigned char* end) : in{begin, end} {}
    Utf8Reader in;
    // The second unit of a ligature, held back for the next call; 0 means none is waiting. œ is
    // thus read as o and then e, both with rank 30.
    char32_t pending = 0;
    std::uint16_t pendingRank = 0;
    // A member rather than a local so that its memory is reused from one character to the next.
    std::vector<char32_t> marks;

    bool next(char32_t& unit, std::uint16_t& rank) {
        if (pending) {
            unit = pending;
            rank = pendingRank;
            pending = 0;
            return true;
        }
        char32_t cp;
        if (!in.next(cp)) return false;
        marks.clear();
        // All marks after a character are taken before its key is made, so a decomposed é yields
        // one unit with one rank, as the composed one does.
        for (char32_t mark; in.nextMark(mark);) marks.push_back(mark);
        const Key k = marks.empty() ? keyOf(cp) : keyOfSequence(cp, marks);
        unit = k.p1;
        rank = k.rank;
        if (k.p2) {
            pending = k.p2;
            pendingRank = k.rank;
        }
        return true;
    }
};

int sign(long v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

// Orders single characters for Like, with the accent deciding at once: e, é, è, ê, ë, then f.
// compareUtf8 does not use it, as there accents wait until the end of the text.
int compareKeys(const Key& a, const Key& b) {
    if (a.p1 != b.p1) return a.p1 < b.p1 ? -1 : 1;
    if (a.p2 != b.p2) return a.p2 < b.p2 ? -1 : 1;
    return sign(static_cast<long>(a.rank) - static_cast<long>(b.rank));
}

// ---- Like patterns of the dialect ----

struct PatternItem {
    enum Kind { Star, One, Digit, Literal, Class } kind = Literal;
    Key literal{};
    bool negated = false;
    std::vector<std::pair<Key, Key>> ranges;  // a single character is a range of one
};

using Pattern = std::vector<PatternItem>;

// The characters of a text, a letter and its combining marks composed into
// one where Unicode has it (e + U+0301 is é).
std::vector<char32_t> codePoints(const unsigned char* s, int n) {
    std::vector<char32_t> out;
    out.reserve(static_cast<size_t>(n));
    Utf8Reader r{s, s + n};
    char32_t cp;
    bool marks = false;
    while (r.next(cp)) {
        marks = marks || isCombiningMark(cp);
        out.push_back(cp);
    }
    // Texts without combining marks skip the normalization, which would cost a round trip through
    // QString for each row.
    if (!marks) return out;
    const QList<uint> composed = QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size()))
                                     .normalized(QString::NormalizationForm_C)
                                     .toUcs4();
    return std::vector<char32_t>(composed.begin(), composed.end());
}

// Turns a pattern into items, each of which but Star consumes exactly one character. Inside
// brackets the wildcards lose their meaning, so [*] stands for an asterisk.
Pattern parsePattern(const std::vector<char32_t>& p) {
    Pattern items;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        PatternItem item;
        item.kind = PatternItem::Literal;
        if (c == '*') {
            // A run of stars means the same as one, so the extra ones are dropped.
            if (!items.empty() && items.back().kind == PatternItem::Star) continue;
            item.kind = PatternItem::Star;
        } else if (c == '?') {
            item.kind = PatternItem::One;
        } else if (c == '#') {
            item.kind = PatternItem::Digit;
        } else if (c == '[') {
            size_t j = i + 1;
            size_t close = j;
            while (close < p.size() && p[close] != ']') ++close;
            if (close >= p.size()) {
                item.literal = keyOf(c);  // a lone "[" stands for itself
            } else {
                item.kind = PatternItem::Class;
                // The exclamation mark negates only in first place; anywhere else in the brackets
                // it is an ordinary member.
                if (j < close && p[j] == '!') {
                    item.negated = true;
                    ++j;
                }
                while (j < close) {
                    const Key lo = keyOf(p[j]);
                    // A hyphen makes a range only with a character on both sides of it. [a-c]
                    // becomes one range from a to c, while [a-] becomes the two single members a
                    // and the hyphen.
                    if (j + 2 < close && p[j + 1] == '-') {
                        item.ranges.emplace_back(lo, keyOf(p[j + 2]));
                        j += 3;
                    } else {
                        item.ranges.emplace_back(lo, lo);
                        ++j;
                    }
                }
                // Lands on the closing bracket; the loop's own increment then steps past it.
                i = close;
            }
        } else {
            item.literal = keyOf(c);
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool matchesOne(const PatternItem& item, char32_t c) {
    switch (item.kind) {
        case PatternItem::One:
            return true;
        case PatternItem::Digit:
            return c >= '0' && c <= '9';
        case PatternItem::Literal:
            // Comparing keys ignores case but not accents: e in a pattern matches E and not é.
            return compareKeys(item.literal, keyOf(c)) == 0;
        case PatternItem::Class: {
            const Key k = keyOf(c);
            bool in = false;
            for (const auto& [lo, hi] : item.ranges) {
                // Range ends are compared with their accents. In [a-e], à lies inside because its
                // base is a, but é lies just beyond the plain e that ends the range.
                if (compareKeys(k, lo) >= 0 && compareKeys(k, hi) <= 0) {
                    in = true;
                    break;
                }
            }
            return in != item.negated;
        }
        case PatternItem::Star:
            // matchPattern handles a star before it asks here, since a star may take any number of
            // characters.
            break;
    }
    return false;
}

// Matches without recursion by going back to the latest star. For *ab on "aab" the star first
// takes nothing; a matches, b fails against the second a, so the star takes one character and the
// rest matches. Earlier stars need no second try, because a later star can absorb whatever they
// would have.
bool matchPattern(const Pattern& pattern, const std::vector<char32_t>& text) {
    size_t p = 0, t = 0, starP = SIZE_MAX, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p].kind == PatternItem::Star) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && matchesOne(pattern[p], text[t])) {
            ++p;
            ++t;
        } else if (starP != SIZE_MAX) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p].kind == PatternItem::Star) ++p;
    // The text is used up here, so what remains of the pattern may be nothing but a star. An empty
    // pattern matches just the empty text.
    return p == pattern.size();
}

// ---- SQLite callbacks ----

int collate(void*, int na, const void* a, int nb, const void* b) {
    return compareUtf8(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// SQLite passes the pattern first: x LIKE y arrives as like(y, x). A NULL on either side gives
// NULL, not false.
void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* t = sqlite3_value_text(argv[1]);
    const auto text = codePoints(t, sqlite3_value_bytes(argv[1]));
    // The parsed pattern is kept for the next rows of the same statement.
    if (const auto* cached = static_cast<const Pattern*>(sqlite3_get_auxdata(ctx, 0))) {
        sqlite3_result_int(ctx, matchPattern(*cached, text));
        return;
    }
    const auto* p = sqlite3_value_text(argv[0]);
    auto pattern =
        std::make_unique<Pattern>(parsePattern(codePoints(p, sqlite3_value_bytes(argv[0]))));
    // The result is set before the pattern is handed over, because SQLite may discard the data
    // during sqlite3_set_auxdata itself. From then on SQLite owns it and frees it through the
    // given function. It keeps such data for arguments that are constant in the statement; a
    // pattern read from a column is parsed again.
    sqlite3_result_int(ctx, matchPattern(*pattern, text));
    sqlite3_set_auxdata(ctx, 0, pattern.release(),
                        [](void* d) { delete static_cast<Pattern*>(d); });
}

QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                             sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// Lets the left, right, val and instr functions answer NULL as soon as one argument is.
// concatFunction has its own rule and does not use it.
bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    }
    return false;
}

void leftFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Counts in UTF-16 units, as QString does; a count beyond the length gives the whole text.
    resultText(ctx, argText(argv[0]).left(sqlite3_value_int(argv[1])));
}

void rightFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).right(sqlite3_value_int(argv[1])));
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, dateStorageText(QDateTime::currentDateTime()));
}

void dateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
    // Carries midnight as its time, so the result has the same stored form as a full date and can
    // be compared with one.
    resultText(ctx, dateStorageText(QDateTime(QDate::currentDate(), QTime(0, 0))));
}

void valFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // The leading number of a text, 0 when there is none.
    const QString s = argText(argv[0]).trimmed();
    // Finds the longest start made of digits and points, with a sign allowed in first place only.
    // "12.5 cm" stops at the blank and gives 12.5; "abc" stops at once, and the empty text
    // converts to 0.
    int end = 0;
    while (end < s.size() &&
           (s.at(end).isDigit() || s.at(end) == QLatin1Char('.') ||
            (end == 0 && (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+')))))
        ++end;
    sqlite3_result_double(ctx, s.left(end).toDouble());
}

// The dialect's "&": Null counts as an empty text, and Null only when every
// operand is; numbers as the engine writes them (3, not 3.0).
void concatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString out;
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
            case SQLITE_NULL:
                // Goes to the next operand without setting any, which is how a list of NULLs alone
                // is told from one with an empty text.
                continue;
            case SQLITE_INTEGER:
                out += QString::number(sqlite3_value_int64(argv[i]));
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_value_double(argv[i]);
                // Below 1e15 a whole double is exact and fits the integer type, so 3.0 is written
                // as 3. Other values get 15 significant digits, which hides binary rounding: 0.1 +
                // 0.2 is written as 0.3.
                out += d == std::floor(d) && std::fabs(d) < 1e15
                           ? QString::number(static_cast<qint64>(d))
                           : QString::number(d, 'g', 15);
                break;
            }
            default:
                out += argText(argv[i]);
        }
        any = true;
    }
    if (!any) return sqlite3_result_null(ctx);
    resultText(ctx, out);
}

void instrFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    int start = 1;
    int first = 0;
    // The optional start position comes first, which moves the two texts one place along.
    if (argc == 3) {
        start = sqlite3_value_int(argv[0]);
        first = 1;
    }
    const QString hay = argText(argv[first]);
    const QString needle = argText(argv[first + 1]);
    // Positions are counted from 1 outside and from 0 in QString, hence the shifts on both sides.
    // "lin" in "Moulin" is at index 3 and gives 4; a text not found gives -1 + 1 = 0. Case is
    // ignored.
    sqlite3_result_int(ctx,
                       static_cast<int>(hay.indexOf(needle, start - 1, Qt::CaseInsensitive)) + 1);
}

}  // namespace

// Returns a negative number, 0 or a positive one. Texts that differ only in case give 0, so with
// this collation SQLite also treats them as equal in comparisons and unique indexes.
int compareUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    KeyReader ra(ua, ua + lengthA);
    KeyReader rb(ub, ub + lengthB);
    int accent = 0;
    for (;;) {
        char32_t ca, cb;
        std::uint16_t ka, kb;
        const bool hasA = ra.next(ca, ka);
        const bool hasB = rb.next(cb, kb);
        if (!hasA || !hasB) {
            // The units agreed so far, so the shorter text comes first whatever its accents:
            // "Église" sorts before "Eglises".
            if (hasA != hasB) return hasA ? 1 : -1;
            return accent;
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        // Only the first accent difference from the left is kept. coté against côte is settled at
        // the o, rank 0 against 3, so coté comes first although its last letter has the accent.
        if (accent == 0 && ka != kb) accent = ka < kb ? -1 : 1;
    }
}

int compareText(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return compareUtf8(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                       static_cast<int>(ub.size()));
}

// Parses the pattern at each call, unlike the SQL function, which can keep it from row to row.
bool likeMatch(const QString& pattern, const QString& text) {
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    return matchPattern(
        parsePattern(codePoints(reinterpret_cast<const unsigned char*>(p.constData()),
                                static_cast<int>(p.size()))),
        codePoints(reinterpret_cast<const unsigned char*>(t.constData()),
                   static_cast<int>(t.size())));
}

void registerTextFunctions(sqlite3* connection) {
    // The deterministic flag promises the same result for the same arguments, which lets SQLite
    // evaluate constant calls once.
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Indexes on columns with this collation are stored in its order. If a change to the keys
    // alters that order, existing databases need a REINDEX, or searches through those indexes can
    // miss rows.
    sqlite3_create_collation(connection, kCollationName, SQLITE_UTF8, nullptr, collate);
    // Registering like with two arguments replaces SQLite's own LIKE operator on this connection;
    // the form with ESCAPE takes three and is not affected.
    sqlite3_create_function(connection, "like", 2, kFlags, nullptr, likeFunction, nullptr, nullptr);
    sqlite3_create_function(connection, "orv_left", 2, kFlags, nullptr, leftFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_right", 2, kFlags, nullptr, rightFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_val", 1, kFlags, nullptr, valFunction, nullptr,
                            nullptr);
    // Registered once for each argument count; the callback tells the two forms apart by argc.
    sqlite3_create_function(connection, "orv_instr", 2, kFlags, nullptr, instrFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_instr", 3, kFlags, nullptr, instrFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_concat", -1, kFlags, nullptr, concatFunction, nullptr,
                            nullptr);
    // The two clock functions go without the deterministic flag, because their result changes from
    // call to call.
    sqlite3_create_function(connection, "orv_now", 0, SQLITE_UTF8, nullptr, nowFunction, nullptr,
                            nullptr);
    sqlite3_create_function(connection, "orv_date", 0, SQLITE_UTF8, nullptr, dateFunction, nullptr,
                            nullptr);
}

}  // namespace platform::db
