/*
 * Reads and edits INI files as raw bytes split into lines. Each operation loads the whole file,
 * locates the section and key, and either decodes the value or changes single lines and writes all
 * of them back. File text is decoded only to compare names and return values, so lines that are
 * not understood pass through a rewrite unchanged. Nothing is kept between calls: each one sees
 * the file as it is on disk.
 */
#include "platform/profile/profile.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

#include "platform/profile/codepage.h"

namespace platform::profile {

namespace {

QString decode(const QByteArray& bytes, Encoding encoding) {
    return encoding == Encoding::Utf8 ? QString::fromUtf8(bytes) : codepage::fromWindows1252(bytes);
}

QByteArray encode(const QString& text, Encoding encoding) {
    return encoding == Encoding::Utf8 ? text.toUtf8() : codepage::toWindows1252(text);
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Works on undecoded bytes, which is possible because blanks and line ends are the same single
// bytes in both encodings.
QByteArray trimmed(const QByteArray& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && (isBlank(s[b]) || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (isBlank(s[e - 1]) || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.mid(b, e - b);
}

// The raw name must already be trimmed; only the caller's name is trimmed here. Decoding comes
// first so that accented letters also match in either case.
bool sameName(const QByteArray& raw, const QString& name, Encoding encoding) {
    return decode(raw, encoding).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

// One line of the file, kept byte for byte with its line ending so that a
// rewrite leaves untouched lines exactly as they were.
struct Line {
    QByteArray text;  // without the line ending
    QByteArray end;   // "\r\n", "\n" or "" for a last line without one

    bool sectionHeader(QByteArray* name) const {
        const QByteArray t = trimmed(text);
        if (!t.startsWith('[')) return false;
        // Text after the bracket is ignored: "[ Other ] x" has its bracket at index 8 and gives
        // "Other".
        const qsizetype close = t.indexOf(']');
        if (close < 0) return false;
        if (name) *name = trimmed(t.mid(1, close - 1));
        return true;
    }
    bool keyValue(QByteArray* key, QByteArray* value) const {
        const QByteArray t = trimmed(text);
        if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return false;
        // Only the first "=" splits, so "a=b=c" has the value "b=c".
        const qsizetype eq = t.indexOf('=');
        if (eq < 0) return false;
        if (key) *key = trimmed(t.left(eq));
        if (value) *value = trimmed(t.mid(eq + 1));
        return true;
    }
};

// Joining the text and end of every line gives the content back exactly. "a\r\nb" becomes "a" with
// "\r\n" and "b" with no ending; empty content gives no lines.
std::vector<Line> splitLines(const QByteArray& content) {
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype nl = content.indexOf('\n', start);
        if (nl < 0) {
            lines.push_back({content.mid(start), {}});
            break;
        }
        qsizetype textEnd = nl;
        // The test against start keeps an empty line from looking at a byte before its own.
        if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;
        lines.push_back(
            {content.mid(start, textEnd - start), content.mid(textEnd, nl + 1 - textEnd)});
        start = nl + 1;
    }
    return lines;
}

struct Location {
    qsizetype sectionLine = -1;  // header line of the first matching section
    qsizetype sectionEnd = -1;   // one past the last key line of that section
    qsizetype keyLine = -1;      // the first matching key of that section
};

Location locate(const std::vector<Line>& lines, const QString& section, const QString& key,
                Encoding encoding) {
    Location loc;
    bool inside = false;
    for (qsizetype i = 0; i < static_cast<qsizetype>(lines.size()); ++i) {
        QByteArray name;
        if (lines[i].sectionHeader(&name)) {
            // Only the first section of that name counts, even if the file opens it again later.
            if (inside) break;
            if (sameName(name, section, encoding)) {
                inside = true;
                loc.sectionLine = i;
                loc.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inside) continue;
        QByteArray k;
        if (lines[i].keyValue(&k, nullptr)) {
            // Moves only past key lines, so a new key goes before the blank lines or comments that
            // close the section.
            loc.sectionEnd = i + 1;
            if (loc.keyLine < 0 && sameName(k, key, encoding)) loc.keyLine = i;
        }
    }
    return loc;
}

QByteArray unquoted(const QByteArray& value) {
    // At least two bytes, or a lone quote would count as its own partner.
    if (value.size() >= 2) {
        const char q = value.front();
        if ((q == '"' || q == '\'') && value.back() == q) return value.mid(1, value.size() - 2);
    }
    return value;
}

bool readFile(const QString& file, QByteArray* content) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return false;
    *content = f.readAll();
    return true;
}

QByteArray newline(const std::vector<Line>& lines) {
    for (const Line& l : lines) {
        if (!l.end.isEmpty()) return l.end;
    }
    return "\n";
}

bool writeLines(const QString& file, const std::vector<Line>& lines) {
    // QSaveFile writes to a temporary file that commit() puts in place, so a failed write leaves
    // the old file whole.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    for (const Line& l : lines) {
        out.write(l.text);
        out.write(l.end);
    }
    return out.commit();
}

}  // namespace

std::optional<QString> read(const QString& file, const QString& section, const QString& key,
                            Encoding encoding) {
    QByteArray content;
    if (!readFile(file, &content)) return std::nullopt;
    const std::vector<Line> lines = splitLines(content);
    const Location loc = locate(lines, section, key, encoding);
    if (loc.keyLine < 0) return std::nullopt;
    QByteArray value;
    lines[loc.keyLine].keyValue(nullptr, &value);
    return decode(unquoted(value), encoding);
}

QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize, Encoding encoding) {
    // Leaves room for a terminator, as in a C buffer: size 5 gives 4 characters. Size 0 or less
    // gives 0, since left() would return the whole text for a negative length.
    const int limit = bufferSize > 0 ? bufferSize - 1 : 0;
    const std::optional<QString> value = read(file, section, key, encoding);
    return (value ? *value : defaultValue.trimmed()).left(limit);
}

bool write(const QString& file, const QString& section, const QString& key, const QString& value,
           Encoding encoding) {
    QByteArray content;
    // A missing file leaves content empty, and the file is then built from nothing.
    readFile(file, &content);
    std::vector<Line> lines = splitLines(content);
    const QByteArray eol = newline(lines);
    const Location loc = locate(lines, section, key, encoding);
    const Line entry{encode(key, encoding) + '=' + encode(value, encoding), eol};
    if (loc.keyLine >= 0) {
        // The line keeps its own ending but takes the caller's spelling of the key.
        lines[loc.keyLine].text = entry.text;
    } else if (loc.sectionLine >= 0) {
        // Without this, a last line "One=1" and a new "New=x" would run together as "One=1New=x".
        if (lines[loc.sectionEnd - 1].end.isEmpty()) lines[loc.sectionEnd - 1].end = eol;
        lines.insert(lines.begin() + loc.sectionEnd, entry);
    } else {
        if (!lines.empty() && lines.back().end.isEmpty()) lines.back().end = eol;
        lines.push_back({'[' + encode(section, encoding) + ']', eol});
        lines.push_back(entry);
    }
    return writeLines(file, lines);
}

bool remove(const QString& file, const QString& section, const QString& key, Encoding encoding) {
    QByteArray content;
    // With no file or no such key there is nothing to delete, and nothing is rewritten.
    if (!readFile(file, &content)) return true;
    std::vector<Line> lines = splitLines(content);
    const Location loc = locate(lines, section, key, encoding);
    if (loc.keyLine < 0) return true;
    lines.erase(lines.begin() + loc.keyLine);
    return writeLines(file, lines);
}

}  // namespace platform::profile
