/*
 * Reduces the text of a DXF file to the records a drawing needs. Lines are read two at a time as a
 * code and its value, pairs are gathered into a record that begins at code 0, and cleanDxfGroups
 * flushes a record when the next code 0 arrives. The current section, kept between flushes,
 * decides whether the record is written as it is, rebuilt with fresh counts, or dropped. Records
 * hold views into the input, so values are copied when Writer appends them to the output. A
 * failure clears that output, so the caller gets a whole file or no text.
 */
#include "platform/drawings/dxfgroups.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <vector>

namespace platform::drawings {

namespace {

// dxflib's own line limit: longer values are cut there by the library too.
constexpr size_t MaxValue = 1024;

// The value owns nothing: it points into the bytes given to cleanDxfGroups, which must stay
// unchanged until that call ends. Surrounding spaces are kept except at code 0, since they may
// belong to a text.
struct Pair {
    int code;
    std::string_view value;
};

using Record = std::vector<Pair>;

// Ignores case. The sizes are compared first because std::equal walks the length of a and would
// run past a shorter b; the casts are there because std::toupper is undefined for negative char
// values.
bool same(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The entities drawn; everything else in the entity and block sections is
// left out.
bool drawnEntity(std::string_view type) {
    // BLOCK and ENDBLK are listed because the blocks section goes through the same test as the
    // entities. DIMENSION is absent since flush handles it before asking here.
    static const char* const kinds[] = {"LINE",       "POINT",    "CIRCLE", "ARC",    "ELLIPSE",
                                        "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "SPLINE",
                                        "SOLID",      "TRACE",    "3DFACE", "TEXT",   "MTEXT",
                                        "INSERT",     "ATTRIB",   "BLOCK",  "ENDBLK"};
    for (const char* k : kinds) {
        if (same(type, k)) return true;
    }
    return false;
}

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void put(int code, std::string_view value) {
        // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of
        // room.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
        out_.append(digits, end);
        out_ += '\n';
        // Kept as an index, since append may move the string's buffer; it limits the NUL
        // replacement below to the value just added.
        const size_t start = out_.size();
        out_.append(value.substr(0, MaxValue));
        // A NUL would end the value early in the library's C string calls.
        std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '\0', ' ');
        out_ += '\n';
    }
    void put(int code, size_t number) { put(code, std::string_view(std::to_string(number))); }

  private:
    std::string& out_;
};

// Pairs every entity may carry and that the library reads without arrays.
bool plainCode(int code) { return code >= 0 && code < 1000 && code != 102; }

// A light polyline: the vertex count from the vertices present, written
// before them, each vertex's y and bulge after its x.
void writeLwPolyline(const Record& r, Writer& w) {
    struct Vertex {
        // A vertex without a code 20 gets y 0; an empty bulge means that no code 42 is written for
        // it.
        std::string_view x, y = "0", bulge;
    };
    std::vector<Vertex> vertices;
    Record head;
    for (size_t i = 1; i < r.size(); ++i) {
        const Pair& p = r[i];
        switch (p.code) {
            case 10:
                vertices.push_back({p.value, "0", {}});
                break;
            case 20:
                // A y or bulge that comes before the first x has no vertex to belong to and is
                // dropped.
                if (!vertices.empty()) vertices.back().y = p.value;
                break;
            case 42:
                if (!vertices.empty()) vertices.back().bulge = p.value;
                break;
            case 90:
            case 91:
            case 30:
            case 40:
            case 41:
                break;
            default:
                // Pairs kept here are written ahead of the vertices, even if they followed them in
                // the file.
                if (plainCode(p.code)) head.push_back(p);
        }
    }
    if (vertices.empty()) return;
    w.put(0, r[0].value);
    for (const Pair& p : head) w.put(p.code, p.value);
    // The count is what was gathered, not what the file declared: 90=2000000000 followed by the x
    // values 1, 2 and 3 is written as 90=3.
    w.put(90, vertices.size());
    for (const Vertex& v : vertices) {
        w.put(10, v.x);
        w.put(20, v.y);
        if (!v.bulge.empty()) w.put(42, v.bulge);
    }
}

// A spline: knot, control and fit point counts from the pairs present, no
// more weights than control points.
void writeSpline(const Record& r, Writer& w) {
    struct Point {
        std::string_view x, y = "0", z = "0";
    };
    std::vector<std::string_view> knots, weights;
    std::vector<Point> control, fit;
    Record head;
    for (size_t i = 1; i < r.size(); ++i) {
        const Pair& p = r[i];
        switch (p.code) {
            case 40:
                knots.push_back(p.value);
                break;
            case 41:
                weights.push_back(p.value);
                break;
            case 10:
                control.push_back({p.value, "0", "0"});
                break;
            case 20:
            case 30:
                // Coordinates attach to the latest point of their own kind, so control and fit
                // points may be interleaved in the input.
                if (!control.empty())
                    (p.code == 20 ? control.back().y : control.back().z) = p.value;
                break;
            case 11:
                fit.push_back({p.value, "0", "0"});
                break;
            case 21:
            case 31:
                if (!fit.empty()) (p.code == 21 ? fit.back().y : fit.back().z) = p.value;
                break;
            case 72:
            case 73:
            case 74:
                break;
            default:
                if (plainCode(p.code)) head.push_back(p);
        }
    }
    if (control.empty() && fit.empty()) return;
    // Cuts a surplus but adds nothing: five weights for three control points become three, while
    // two stay two.
    if (weights.size() > control.size()) weights.resize(control.size());
    w.put(0, r[0].value);
    for (const Pair& p : head) w.put(p.code, p.value);
    // The counts go out before the arrays they describe. Declared as 1000000000, -1 and 7, with
    // one knot, three control points and no fit points present, they become 1, 3 and 0.
    w.put(72, knots.size());
    w.put(73, control.size());
    w.put(74, fit.size());
    for (auto k : knots) w.put(40, k);
    for (auto k : weights) w.put(41, k);
    for (const Point& p : control) {
        w.put(10, p.x);
        w.put(20, p.y);
        w.put(30, p.z);
    }
    for (const Point& p : fit) {
        w.put(11, p.x);
        w.put(21, p.y);
        w.put(31, p.z);
    }
}

void writePlain(const Record& r, Writer& w) {
    w.put(0, r[0].value);
    for (size_t i = 1; i < r.size(); ++i) {
        if (plainCode(r[i].code)) w.put(r[i].code, r[i].value);
    }
}

// A dimension is drawn by the anonymous block it names (lines, arrows and
// text placed in the drawing's own coordinates): written as an insert of
// that block at the origin, keeping its layer, colour and paper space.
void writeDimension(const Record& r, Writer& w) {
    Record kept;
    bool named = false;
    for (size_t i = 1; i < r.size(); ++i) {
        const int code = r[i].code;
        // The other codes must go because an insert reads them differently: a dimension's 70 would
        // be taken for a column count, its 50 for a rotation and its 10 and 20 for the insertion
        // point.
        if (code == 2 || code == 8 || code == 62 || code == 67 || code == 370 || code == 420) {
            kept.push_back(r[i]);
            named = named || code == 2;
        }
    }
    if (!named) return;
    w.put(0, "INSERT");
    for (const Pair& p : kept) w.put(p.code, p.value);
}

// The first match wins. A missing code and a blank value both give an empty view.
std::string_view valueOf(const Record& r, int code) {
    for (size_t i = 1; i < r.size(); ++i) {
        if (r[i].code == code) return trimmed(r[i].value);
    }
    return {};
}

// An attribute whose flags (70) say it is not shown.
bool invisible(const Record& r) {
    const std::string_view flags = valueOf(r, 70);
    // Stays 0 when the flags are missing or unreadable, so such an attribute counts as shown. Only
    // the lowest bit matters: 1 and 3 hide it, 2 does not.
    int value = 0;
    std::from_chars(flags.data(), flags.data() + flags.size(), value);
    return value & 1;
}

}  // namespace

bool cleanDxfGroups(const QByteArray& bytes, DxfGroups& out, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        out.text.clear();
        return false;
    };
    std::string_view rest(bytes.constData(), static_cast<size_t>(bytes.size()));
    // A UTF-8 byte order mark would otherwise make the first code line fail as a number.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    if (rest.substr(0, 18) == "AutoCAD Binary DXF") return fail(QStringLiteral("binary DXF"));

    qint64 lineNumber = 0;
    const auto nextLine = [&](std::string_view& line) {
        if (rest.empty()) return false;
        // A last line without a newline is still returned: find gives npos, substr takes the
        // remainder and rest becomes empty.
        const size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNumber;
        return true;
    };

    out.text.clear();
    out.text.reserve(static_cast<size_t>(bytes.size()));
    out.utf8 = false;
    Writer w(out.text);
    enum class Section { None, Header, Tables, Blocks, Entities, Other };
    Section section = Section::None;
    bool sawSection = false;
    bool ended = false;
    Record record;

    const auto flush = [&]() {
        if (record.empty()) return;
        const std::string_view type = record[0].value;
        if (same(type, "SECTION")) {
            const std::string_view name = valueOf(record, 2);
            section = same(name, "HEADER")     ? Section::Header
                      : same(name, "TABLES")   ? Section::Tables
                      : same(name, "BLOCKS")   ? Section::Blocks
                      : same(name, "ENTITIES") ? Section::Entities
                                               : Section::Other;
            sawSection = true;
            // Header and other sections leave no trace in the output, so their ENDSEC is held back
            // below as well.
            if (section != Section::Header && section != Section::Other) {
                w.put(0, "SECTION");
                w.put(2, name);
            }
        } else if (same(type, "ENDSEC")) {
            if (section != Section::Header && section != Section::Other && section != Section::None)
                w.put(0, "ENDSEC");
            section = Section::None;
        } else if (section == Section::Header) {
            // Header variables come as one record: 9 names a variable, the
            // pairs after it give its value.
            for (size_t i = 0; i + 1 < record.size(); ++i) {
                if (record[i].code == 9 && same(trimmed(record[i].value), "$ACADVER")) {
                    const std::string_view v = trimmed(record[i + 1].value);
                    // AC1021 (2007) and later store texts in UTF-8.
                    out.utf8 = v.size() >= 6 && v.substr(0, 2) == "AC" && v.substr(2) >= "1021";
                }
            }
        } else if (section == Section::Tables) {
            // A table is opened with just its name, and of the entries only layers follow; its
            // declared entry count is not passed on.
            if (same(type, "TABLE")) {
                w.put(0, "TABLE");
                w.put(2, valueOf(record, 2));
            } else if (same(type, "ENDTAB")) {
                w.put(0, "ENDTAB");
            } else if (same(type, "LAYER")) {
                writePlain(record, w);
            }
        } else if (section == Section::Blocks || section == Section::Entities) {
            if (same(type, "DIMENSION")) {
                // The empty branch drops the record: a kind that is not drawn, or a hidden
                // attribute.
                writeDimension(record, w);
            } else if (!drawnEntity(type) || (same(type, "ATTRIB") && invisible(record))) {
            } else if (same(type, "LWPOLYLINE")) {
                writeLwPolyline(record, w);
            } else if (same(type, "SPLINE")) {
                writeSpline(record, w);
            } else {
                writePlain(record, w);
            }
        }
        record.clear();
    };

    std::string_view codeLine, value;
    while (!ended && nextLine(codeLine)) {
        const std::string_view digits = trimmed(codeLine);
        if (digits.empty() && rest.empty()) break;  // a last blank line
        int code = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The whole trimmed line must be one int: "forty", "40x" and 99999999999, which is out of
        // range, all end here.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
            return fail(QStringLiteral("damaged DXF: line %1 is no group code").arg(lineNumber));
        if (!nextLine(value)) return fail(QStringLiteral("DXF cut short"));
        // Skipped before the record test below, so comments may stand ahead of the first code 0.
        if (code == 999) continue;  // comment
        if (code == 0) {
            // The previous record is complete only now. Flushing before the EOF test gets the
            // file's last record written too.
            flush();
            const std::string_view type = trimmed(value);
            if (same(type, "EOF")) {
                ended = true;
                break;
            }
            record.push_back({0, type});
        } else if (record.empty()) {
            return fail(
                QStringLiteral("damaged DXF: line %1 is outside any record").arg(lineNumber));
        } else {
            record.push_back({code, value});
        }
    }
    // Reached without an EOF record. sawSection is set when a SECTION record is flushed, so text
    // that happens to parse as pairs but has no section is reported as no DXF at all.
    if (!ended)
        return fail(sawSection ? QStringLiteral("DXF cut short")
                               : QStringLiteral("not a DXF file"));
    w.put(0, "EOF");
    return true;
}

}  // namespace platform::drawings
