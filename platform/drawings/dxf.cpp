/*
 * Turns the bytes of a DXF drawing into an SVG document, in stages that each fill a structure for
 * the next. The cleaned groups go through dxflib, which calls Reader back for each record, and
 * Reader stores layers, blocks and entities in a Drawing. Painter then walks the entities, expands
 * block inserts recursively and leaves a flat list of primitives in drawing coordinates, y up.
 * writeSvg() measures their extents first, since the frame and scale depend on them, and then
 * writes them through SvgWriter. Limits on stored points, visits and output hold over the whole
 * run.
 */
#include "platform/drawings/dxf.h"

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <QColor>
#include <QPointF>
#include <QStringDecoder>
#include <QTransform>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/drawings/dxfgroups.h"

namespace platform::drawings {

namespace {

// Limits that keep a crafted drawing bounded.
constexpr int MaxInsertDepth = 16;             // blocks inside blocks
// Visits are counted apart from what is drawn, because inserts multiply: ten levels of blocks that
// each insert the next one ten times make ten billion visits from a few lines of file, even if the
// innermost block is empty.
constexpr qint64 MaxWork = 3'000'000;          // entities visited while drawing
constexpr qint64 MaxPrimitives = 60'000;       // elements in the SVG
constexpr qint64 MaxPoints = 400'000;          // points in the SVG
constexpr qint64 MaxStoredPoints = 4'000'000;  // points read from the file
constexpr double MaxCoordinate = 1e12;         // beyond any real drawing's extents
constexpr double SvgSide = 1000;               // the longer side of the SVG's frame
constexpr double ArcStep = 4.0 * M_PI / 180;   // bulge arcs drawn as chords of 4 degrees

// Coordinates, sizes and angles from the file pass through here before they are used. Infinities
// and NaN fail, and the bound keeps later products and sums within what a double can hold.
bool usable(double v) { return std::isfinite(v) && std::abs(v) <= MaxCoordinate; }
bool usable(const QPointF& p) { return usable(p.x()) && usable(p.y()); }

// The DXF colour index: 1 to 9 fixed colours, 10 to 249 twenty-four hues
// in five shades, full and pastel, 250 to 255 greys. 7 is black on the white
// page the drawing is shown on.
QRgb aciColour(int index) {
    // Entry 0 only fills the place, so that an index can be used directly; the test below starts
    // at 1.
    static const QRgb fixed[10] = {qRgb(0, 0, 0),      qRgb(255, 0, 0),   qRgb(255, 255, 0),
                                   qRgb(0, 255, 0),    qRgb(0, 255, 255), qRgb(0, 0, 255),
                                   qRgb(255, 0, 255),  qRgb(0, 0, 0),     qRgb(128, 128, 128),
                                   qRgb(192, 192, 192)};
    static const int greys[6] = {51, 80, 105, 130, 190, 255};
    if (index >= 1 && index <= 9) return fixed[index];
    if (index >= 250 && index <= 255)
        return qRgb(greys[index - 250], greys[index - 250], greys[index - 250]);
    // Anything outside the palette, zero and negative numbers included, is drawn in black.
    if (index < 10 || index > 255) return qRgb(0, 0, 0);
    static const double values[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
    // Index 34 gives hue 30 and shade 4, thus full saturation at brightness 0.6; 35 is the same
    // with half the saturation. The highest, 249, gives hue 345, so the hue stays below a full
    // turn.
    const int hue = (index / 10 - 1) * 15;
    const int shade = index % 10;
    return QColor::fromHsvF(hue / 360.0, shade % 2 ? 0.5 : 1.0, values[shade / 2]).rgb();
}

std::string upper(std::string s) {
    // Without the cast to unsigned char a byte above 127 could be negative, which toupper() does
    // not accept.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// ---- the drawing as read --------------------------------------------------

struct Style {
    // Layer "0" is special inside a block: Painter replaces it with the layer of the insert.
    std::string layer = "0";
    int aci = 256;        // 256 by layer, 0 by block
    int trueColour = -1;  // 0xRRGGBB when given
    int weight = -1;      // hundredths of a millimetre; -1 by layer, -2 by block
};

// One structure serves all kinds, and `kind` says which fields count. Circles, arcs and ellipses
// stay parametric: any insert's transform, even one that squeezes a circle, just maps the centre
// and the two axes, and the result stays a smooth arc in the SVG.
struct Entity {
    enum Kind { Path, Fill, Text, Dot, Insert, Curve } kind = Path;
    Style style;
    // Path, Fill: the corners; Dot and Text: the first is the position;
    // Curve: the centre and two axes (vectors), the curve being centre +
    // axis1 cos t + axis2 sin t for t from `from` to `to`.
    std::vector<QPointF> points;
    bool closed = false;
    double from = 0, to = 0;
    // Text
    QStringList lines;
    double height = 1, angle = 0;  // angle in radians
    int hAlign = 0;                // 0 left, 1 centre, 2 right
    double baseline = 0;           // first baseline below the position, in heights
    double spacing = 5.0 / 3;      // between baselines, in heights
    // Insert (points[0] is where the block's base point goes)
    std::string block;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // radians
    int cols = 1, rows = 1;
    double colSpacing = 0, rowSpacing = 0;
    bool mirrored = false;  // seen from below: x turned round after the rest
};

// A deque: entities are large and many, and are never moved once kept.
using Entities = std::deque<Entity>;

// The defaults are those of a plain visible layer; a weight of -3 becomes the default width in
// Painter::weightOf().
struct Layer {
    int aci = 7;
    int trueColour = -1;
    int weight = -3;
    bool hidden = false;
};

// Entities keep the block's own coordinates. The base point is subtracted only when an insert
// draws them.
struct Block {
    QPointF base;
    Entities entities;
};

struct Drawing {
    std::map<std::string, Layer> layers;  // upper-case names
    std::map<std::string, Block> blocks;  // upper-case names
    Entities model, paper;
};

// ---- texts ------------------------------------------------------------------

QString decode(const std::string& s, bool utf8) {
    // UTF-8 is tried first even when the file does not declare it. Bytes that are not valid UTF-8
    // are then read as Latin-1, which accepts any byte; in a declared UTF-8 file the bad ones stay
    // as replacement characters. Stateless makes a sequence cut off at the end count as an error
    // instead of being held back.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    if (!utf8 && decoder.hasError())
        text = QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
    return text;
}

// The special characters and escapes common to both kinds of text: %%d, %%p,
// %%c, %%nnn, and \U+XXXX.
QString specials(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'%' && i + 2 < s.size() && s[i + 1] == u'%') {
            const QChar k = s[i + 2].toLower();
            // Moves to the letter after the two signs; the loop's own step then passes it. Two
            // percent signs at the very end have no letter and are copied as they are.
            i += 2;
            if (k == u'd')
                out += QChar(0x00B0);
            else if (k == u'p')
                out += QChar(0x00B1);
            else if (k == u'c')
                out += QChar(0x2300);
            else if (k == u'%')
                out += u'%';
            else if (k.isDigit()) {
                // Up to three digits, taken as decimal: "%%065" gives code 65, an "A", and a
                // fourth digit is plain text.
                int code = 0, n = 0;
                while (i < s.size() && n < 3 && s[i].isDigit())
                    code = code * 10 + s[i++].digitValue(), ++n;
                // The loop above stops one past the last digit, and the for loop will step on once
                // more, so without this the next character would be lost.
                --i;
                if (code >= 32) out += QChar(code);
            }
            // %%u, %%o and unknown codes switch a style: nothing to show.
            continue;
        }
        // The escape is seven characters long, as in "\U+00E9", so the last one must still lie
        // inside the text. If the four after the plus sign are not hexadecimal, the backslash is
        // copied and the rest follows as ordinary text.
        if (c == u'\\' && i + 6 < s.size() + 0 && (s[i + 1] == u'U' || s[i + 1] == u'u') &&
            s[i + 2] == u'+') {
            bool ok = false;
            const uint code = s.mid(i + 3, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 6;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// A multiline text without its formatting codes, one string a line.
QStringList plainMText(const QString& s) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Braces only limit how far a formatting code reaches. The escaped ones, \{ and \}, are
        // handled in the switch and stay.
        if (c == u'{' || c == u'}') continue;
        // Caret codes: ^J breaks the line and ^I, a tab, becomes a space. Others are dropped along
        // with their letter.
        if (c == u'^' && i + 1 < s.size()) {
            const QChar k = s[++i];
            if (k == u'J')
                lines << line, line.clear();
            else if (k == u'I')
                line += u' ';
            continue;
        }
        if (c != u'\\' || i + 1 >= s.size()) {
            line += c;
            continue;
        }
        const QChar k = s[++i];
        switch (k.unicode()) {
            case 'P':
            case 'X':
            case 'N':
                lines << line;
                line.clear();
                break;
            case '~':
                line += u' ';
                break;
            case '\\':
            case '{':
            case '}':
                line += k;
                break;
            // Put back as it was, since specials() decodes the \U+XXXX escape at the end.
            case 'U':
            case 'u':
                line += u'\\';
                line += k;
                break;
            // "\S1^2;" and "\S1#2;" both come out as "1/2". Without a semicolon the rest of the
            // text is the fraction, and setting i to the size ends the loop.
            case 'S': {  // stacked fraction up to ';'
                const qsizetype end = s.indexOf(u';', i + 1);
                QString frac = s.mid(i + 1, end < 0 ? -1 : end - i - 1);
                frac.replace(u'^', u'/').replace(u'#', u'/');
                line += frac;
                i = end < 0 ? s.size() : end;
                break;
            }
            case 'A':
            case 'C':
            case 'c':
            case 'F':
            case 'f':
            case 'H':
            case 'h':
            case 'Q':
            case 'q':
            case 'T':
            case 't':
            case 'W':
            case 'w':
            case 'p': {  // a setting up to ';'
                // The argument is skipped with its code: "\H2.5x;Title" leaves "Title". An
                // unclosed setting swallows the rest of the text.
                const qsizetype end = s.indexOf(u';', i + 1);
                i = end < 0 ? s.size() : end;
                break;
            }
            default:  // \L \l \O \o \K \k and others switch a style
                break;
        }
    }
    // The last line has no break after it. Even an empty text therefore gives one line, and
    // addMText() never computes its height from zero lines.
    lines << line;
    // Decoded only after the split, so that a character produced by an escape, such as a backslash
    // or a brace, is not taken for a formatting code.
    for (QString& l : lines) l = specials(l);
    return lines;
}

// ---- reading ------------------------------------------------------------------

class Reader : public DL_CreationAdapter {
  public:
    // dxflib reports polylines and splines in pieces: one call opens them and others bring the
    // vertices, knots and points. The pieces wait in members until finish(), so every callback
    // that starts a new entity, layer or block has to call finish() first, or pieces of two
    // entities would mix.
    Reader(Drawing& d, bool utf8) : d_(d), utf8_(utf8) {}

    void addLayer(const DL_LayerData& data) override {
        finish();
        Layer layer;
        const int colour = attributes.getColor();
        // A negative colour is the colour of a layer turned off.
        layer.aci = colour < 0 && colour > -256 ? -colour : colour;
        layer.trueColour = attributes.getColor24();
        layer.weight = attributes.getWidth();
        // Three ways to be invisible: a negative colour, the off mark, and the lowest flag bit,
        // which means frozen.
        layer.hidden = colour < 0 || data.off || (data.flags & 1);
        // Names are stored in upper case here, for blocks and in start(), so the lookups ignore
        // case. A layer defined twice keeps its last definition.
        d_.layers[upper(data.name)] = layer;
    }

    void addBlock(const DL_BlockData& data) override {
        // Must come before block_ changes: a polyline still waiting belongs to the place where it
        // began, and keep() looks at block_ to decide where it goes.
        finish();
        // A map's nodes never move, so the pointer taken below stays valid while other blocks are
        // added. A name met a second time starts again empty, and its last definition counts.
        Block& b = d_.blocks[upper(data.name)];
        b = Block();
        b.base = QPointF(data.bpx, data.bpy);
        if (!usable(b.base)) b.base = QPointF();
        block_ = &b.entities;
    }
    void endBlock() override {
        finish();
        block_ = nullptr;
    }
    // (dxflib calls endSection at the start of every record: not a point
    // where an entity under way ends.)
    void endEntity() override { finish(); }
    void endSequence() override { finish(); }

    void addPoint(const DL_PointData& p) override {
        finish();
        // Points and lines are given in world coordinates, so ocs() is not applied to them as it
        // is to arcs and circles. The z coordinate is dropped.
        Entity e = start(Entity::Dot);
        e.points = {{p.x, p.y}};
        keep(std::move(e));
    }

    void addLine(const DL_LineData& l) override {
        finish();
        Entity e = start(Entity::Path);
        e.points = {{l.x1, l.y1}, {l.x2, l.y2}};
        keep(std::move(e));
    }

    void addArc(const DL_ArcData& a) override {
        finish();
        if (!usable(a.radius) || a.radius <= 0 || !usable(a.angle1) || !usable(a.angle2)) return;
        double from = a.angle1 * M_PI / 180, to = a.angle2 * M_PI / 180;
        from = std::fmod(from, 2 * M_PI);
        to = std::fmod(to, 2 * M_PI);
        // Arcs run counter-clockwise, so the end has to lie after the start: 350 to 10 degrees
        // becomes 350 to 370. Equal ends, such as 0 and 360 after the reduction, give a whole
        // turn.
        if (to <= from) to += 2 * M_PI;
        keep(curve({a.cx, a.cy}, {a.radius, 0}, {0, a.radius}, from, to, true));
    }

    void addCircle(const DL_CircleData& c) override {
        finish();
        if (!usable(c.radius) || c.radius <= 0) return;
        keep(curve({c.cx, c.cy}, {c.radius, 0}, {0, c.radius}, 0, 2 * M_PI, true));
    }

    void addEllipse(const DL_EllipseData& el) override {
        finish();
        const QPointF centre(el.cx, el.cy), major(el.mx, el.my);
        if (!usable(centre) || !usable(major) || !usable(el.ratio) || !usable(el.angle1) ||
            !usable(el.angle2))
            return;
        // The file gives the longer axis only. The other is that axis turned by a quarter and
        // multiplied by the ratio: (4, 0) with 0.5 gives (0, 2).
        const QPointF minor(-major.y() * el.ratio, major.x() * el.ratio);
        // These are parameters of the ellipse, already in radians, unlike the angles of an arc.
        // From 0 to a full turn is reduced to 0 and 0 and then made whole again on the next line.
        double from = std::fmod(el.angle1, 2 * M_PI), to = std::fmod(el.angle2, 2 * M_PI);
        if (to <= from) to += 2 * M_PI;
        keep(curve(centre, major, minor, from, to, false));
    }

    void addPolyline(const DL_PolylineData& p) override {
        finish();
        // Style and extrusion are read now, because when finish() runs dxflib may already hold the
        // attributes of the next record.
        poly_ = start(Entity::Path);
        poly_.closed = p.flags & 1;
        // Polygon and polyface meshes (flags 16, 64) are surfaces, not outlines.
        polyMesh_ = p.flags & (16 | 64);
        polyMirrored_ = mirrored();
        inPoly_ = true;
        bulges_.clear();
    }

    void addVertex(const DL_VertexData& v) override {
        if (!inPoly_ || polyMesh_) return;
        polyPoints_.push_back({v.x, v.y});
        // One bulge is stored for each vertex, even when it is unusable, because finish() reads
        // both lists with the same index. A bulge that is not a number becomes a straight side.
        bulges_.push_back(std::isfinite(v.bulge) ? std::clamp(v.bulge, -1e6, 1e6) : 0);
    }

    void addSpline(const DL_SplineData& s) override {
        finish();
        spline_ = start(Entity::Path);
        // The minimum is taken while the value is still unsigned, so that a huge degree cannot
        // turn negative in the cast. splinePoints() lowers it further when there are few control
        // points.
        degree_ = static_cast<int>(std::min(s.degree, 10u));
        splineClosed_ = s.flags & 1;
        inSpline_ = true;
    }
    void addKnot(const DL_KnotData& k) override {
        if (inSpline_) knots_.push_back(k.k);
    }
    void addControlPoint(const DL_ControlPointData& c) override {
        if (!inSpline_) return;
        control_.push_back({c.x, c.y});
        weights_.push_back(c.w);
    }
    void addFitPoint(const DL_FitPointData& f) override {
        if (inSpline_) fit_.push_back({f.x, f.y});
    }

    void addSolid(const DL_SolidData& s) override { filled(s, true); }
    void addTrace(const DL_TraceData& s) override { filled(s, true); }
    void add3dFace(const DL_3dFaceData& s) override { filled(s, false); }

    void addText(const DL_TextData& t) override {
        finish();
        text(t);
    }
    void addAttribute(const DL_AttributeData& t) override {
        finish();
        text(t);
    }

    // dxflib delivers a long text in chunks before the closing addMText(). They are joined as raw
    // bytes and decoded together there, since a chunk may end inside a character or a formatting
    // code.
    void addMTextChunk(const std::string& chunk) override { mtext_ += chunk; }

    void addMText(const DL_MTextData& m) override {
        finish();
        Entity e = start(Entity::Text);
        e.points = {{m.ipx, m.ipy}};
        e.height = m.height > 0 && usable(m.height) ? m.height : 1;
        e.angle = usable(m.angle) ? m.angle : 0;
        e.lines = plainMText(decode(mtext_ + m.text, utf8_));
        // The chunks belong to this text alone; left in place they would appear at the head of the
        // next one.
        mtext_.clear();
        // The attachment runs from 1, top left, along the rows to 9, bottom right. Less one, the
        // remainder by 3 is the column and the quotient the row: 5 gives 4, thus centre and
        // middle.
        const int attach = std::clamp(m.attachmentPoint, 1, 9) - 1;
        e.hAlign = attach % 3;
        e.spacing =
            5.0 / 3 *
            (m.lineSpacingFactor > 0.1 && m.lineSpacingFactor < 10 ? m.lineSpacingFactor : 1);
        const double lines = static_cast<double>(e.lines.size());
        // The height of all lines, in text heights. Three lines at the usual 5/3 take 1 + 2 * 5/3
        // = 4.33, so a text attached at the bottom has its first baseline at -3.33, above the
        // point, and its last one on the point itself.
        const double total = 1 + (lines - 1) * e.spacing;
        e.baseline = attach / 3 == 0 ? 1 : attach / 3 == 1 ? 1 - total / 2 : 1 - total;
        keep(std::move(e));
    }

    void addInsert(const DL_InsertData& in) override {
        finish();
        const QPointF at(in.ipx, in.ipy);
        // A scale of zero would flatten the block to nothing, so the insert is dropped along with
        // those holding unusable numbers.
        if (!usable(at) || !usable(in.sx) || !usable(in.sy) || !usable(in.angle) || in.sx == 0 ||
            in.sy == 0 || !usable(in.colSp) || !usable(in.rowSp))
            return;
        Entity e = start(Entity::Insert);
        e.block = upper(in.name);
        e.points = {at};
        e.rotation = in.angle * M_PI / 180;
        e.scaleX = in.sx;
        e.scaleY = in.sy;
        // The position is left as given. Painter::insert() applies the mirror after placing the
        // block, so that the position and the contents turn together.
        e.mirrored = mirrored();
        e.cols = std::max(1, in.cols);
        // A missing or negative count means one. There is no upper bound here; Painter counts each
        // cell of the grid against its limit.
        e.rows = std::max(1, in.rows);
        e.colSpacing = in.colSp;
        e.rowSpacing = in.rowSp;
        keep(std::move(e));
    }

    // The entity under way (a polyline's vertices, a spline's points) done.
    void finish() {
        // Does nothing when no entity is waiting, so it may be called at any time and as often as
        // needed. The flag is lowered first, and the lists are emptied even when the entity is
        // refused.
        if (inPoly_) {
            inPoly_ = false;
            if (!polyMesh_ && !polyPoints_.empty()) {
                Entity e = std::move(poly_);
                const size_t n = polyPoints_.size();
                for (size_t i = 0; i < n; ++i) {
                    e.points.push_back(polyPoints_[i]);
                    // A vertex's bulge describes the side that leaves it. The last vertex has such
                    // a side only in a closed polyline, where the remainder leads back to the
                    // first vertex.
                    if (i + 1 < n || e.closed)
                        bulge(e.points, polyPoints_[i], polyPoints_[(i + 1) % n], bulges_[i]);
                }
                // The outline is closed by repeating its first point. The flag is then cleared, or
                // Painter would add that point a second time.
                if (e.closed && n > 1) e.points.push_back(polyPoints_[0]);
                e.closed = false;
                // Only after the bulges are arcs: mirroring reverses the sense of turning, so a
                // bulge applied to mirrored corners would curve to the wrong side.
                if (polyMirrored_) mirrorX(e.points);
                keep(std::move(e));
            }
            polyPoints_.clear();
            bulges_.clear();
        }
        if (inSpline_) {
            inSpline_ = false;
            Entity e = std::move(spline_);
            e.points = splinePoints();
            if (e.points.size() > 1) keep(std::move(e));
            knots_.clear();
            control_.clear();
            weights_.clear();
            fit_.clear();
        }
    }

  private:
    Entity curve(QPointF centre, QPointF axis1, QPointF axis2, double from, double to, bool inOcs) {
        Entity e = start(Entity::Curve);
        e.points = {centre, axis1, axis2};
        e.from = from;
        e.to = to;
        // The mirror negates the x of the centre and of both axes alike, so the range of t still
        // describes the same arc and the angles need no change.
        if (inOcs) ocs(e.points);
        return e;
    }

    // Reads dxflib's current attributes, so it has to be called within the callback of the record
    // it describes.
    Entity start(Entity::Kind kind) const {
        Entity e;
        e.kind = kind;
        e.style.layer = upper(attributes.getLayer());
        e.style.aci = attributes.getColor();
        e.style.trueColour = attributes.getColor24();
        e.style.weight = attributes.getWidth();
        return e;
    }

    void keep(Entity&& e) {
        // An entity weighs like a few points, whatever it holds.
        storedPoints_ += static_cast<qint64>(e.points.size()) + 4;
        // The count only grows, so once it passes the limit nothing more is kept, and the drawing
        // shows what was read up to there.
        if (storedPoints_ > MaxStoredPoints) return;
        // One unusable point drops the whole entity, which spares Painter from testing what it
        // reads from the file.
        for (const QPointF& p : e.points) {
            if (!usable(p)) return;
        }
        if (block_) {
            block_->push_back(std::move(e));
        } else {
            (attributes.isInPaperSpace() ? d_.paper : d_.model).push_back(std::move(e));
        }
    }

    bool mirrored() const {
        // dxflib's getter is not const, though it is only used to read here. Only the sign of z is
        // looked at: a plane that faces down has its x axis reversed, and a tilted plane is drawn
        // as if it lay flat.
        const double* dir = const_cast<Reader*>(this)->getExtrusion()->getDirection();
        return dir && dir[2] < 0;
    }
    static void mirrorX(std::vector<QPointF>& points) {
        for (QPointF& p : points) p.setX(-p.x());
    }
    // Entities given in their own plane: drawn from the other side when the
    // plane faces away.
    void ocs(std::vector<QPointF>& points) const {
        if (mirrored()) mirrorX(points);
    }

    static void arc(std::vector<QPointF>& out, QPointF centre, double radius, double from,
                    double sweep) {
        // A quarter turn needs 90 / 4 = 22.5, thus 23 chords, and a full one 90, the upper bound.
        // At least two chords leave a point between the ends for bulge() to use.
        const int steps = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / ArcStep)), 2, 90);
        for (int i = 0; i <= steps; ++i) {
            const double t = from + sweep * i / steps;
            out.push_back(centre + QPointF(std::cos(t), std::sin(t)) * radius);
        }
    }

    // The points strictly between a and b of the arc a bulge gives (the
    // tangent of a quarter of its angle, positive counter-clockwise).
    static void bulge(std::vector<QPointF>& out, QPointF a, QPointF b, double bulge) {
        const QPointF d = b - a;
        const double chord = std::hypot(d.x(), d.y());
        // An almost flat bulge is a straight side, and the centre's formula below would divide by
        // a value near zero.
        if (std::abs(bulge) < 1e-9 || chord <= 0) return;
        const QPointF normal(-d.y() / chord, d.x() / chord);
        // From (0, 0) to (8, 0) with bulge 0.5: the offset is 4 * 0.75 / 1 = 3, the centre (4, 3),
        // the radius 5, the sweep about 106 degrees. The arc runs below the chord, 2 units deep. A
        // bulge of 1 puts the centre on the chord, a half circle; beyond 1 it moves to the other
        // side.
        const QPointF centre =
            (a + b) / 2 + normal * (chord / 2 * (1 - bulge * bulge) / (2 * bulge));
        const double sweep = 4 * std::atan(bulge);
        const QPointF ra = a - centre;
        const double radius = std::hypot(ra.x(), ra.y());
        std::vector<QPointF> points;
        arc(points, centre, radius, std::atan2(ra.y(), ra.x()), sweep);
        // Both ends are left out because finish() adds the vertices themselves, exactly as the
        // file gives them.
        if (points.size() > 2) out.insert(out.end(), points.begin() + 1, points.end() - 1);
    }

    // The spline's curve from its control points and knots (rational when
    // every weight is given and positive), or through its fit points.
    std::vector<QPointF> splinePoints() const {
        std::vector<QPointF> out;
        const int n = static_cast<int>(control_.size());
        // Without control points the fit points are joined by straight lines; no curve is fitted
        // through them.
        if (n < 2) return fit_;
        // A spline of degree p needs p + 1 control points, so the degree is lowered to what the
        // points allow: with three of them it is at most 2.
        const int p = std::clamp(degree_, 1, n - 1);
        std::vector<double> k = knots_;
        // The evaluation below reads knots up to n + p without further checks, so the count must
        // match exactly, the values must never decrease, and the range from k[p] to k[n] must not
        // be empty.
        bool knotsOk = static_cast<int>(k.size()) == n + p + 1;
        for (size_t i = 0; knotsOk && i < k.size(); ++i) {
            knotsOk = std::isfinite(k[i]) && (i == 0 || k[i] >= k[i - 1]);
        }
        if (knotsOk) knotsOk = k[n] > k[p];
        if (!knotsOk) {  // clamped and uniform
            k.assign(n + p + 1, 0);
            // Four points of degree 2 get 0 0 0 1 2 2 2: the repeated ends make the curve start at
            // the first control point and end at the last.
            for (int i = 0; i <= n + p; ++i) k[i] = std::clamp(i - p, 0, n - p);
        }
        // One weight that is missing, zero or negative makes the whole spline non-rational, so the
        // division by w below has a positive sum behind it.
        bool rational = weights_.size() == control_.size();
        for (double w : weights_) rational = rational && std::isfinite(w) && w > 0;
        // Eight samples for each control point, with bounds so that a short spline still looks
        // round and a very long one does not flood the drawing.
        const int samples = std::clamp(n * 8, 16, 2000);
        const double t0 = k[p], t1 = k[n];
        std::vector<double> x(p + 1), y(p + 1), w(p + 1);
        for (int s = 0; s <= samples; ++s) {
            const double t = t0 + (t1 - t0) * s / samples;
            int span = p;
            while (span < n - 1 && t >= k[span + 1]) ++span;
            // Only the p + 1 control points from span - p to span act on this t. The search above
            // stops at n - 1, so the very last t falls in the last span and not past the knots.
            // Coordinates are multiplied by their weight here and divided by it at the end.
            for (int j = 0; j <= p; ++j) {
                const int i = span - p + j;
                const double wi = rational ? weights_[i] : 1;
                x[j] = control_[i].x() * wi;
                y[j] = control_[i].y() * wi;
                w[j] = wi;
            }
            // De Boor's algorithm: each round blends neighbours, and after p rounds entry p holds
            // the point. The inner loop goes downwards because entry j needs entry j - 1 as the
            // round before left it.
            for (int r = 1; r <= p; ++r) {
                for (int j = p; j >= r; --j) {
                    const int i = span - p + j;
                    const double den = k[i + p - r + 1] - k[i];
                    // Repeated knots make the interval empty; the factor is then zero instead of a
                    // division by zero.
                    const double a = den > 0 ? (t - k[i]) / den : 0;
                    x[j] = (1 - a) * x[j - 1] + a * x[j];
                    y[j] = (1 - a) * y[j - 1] + a * y[j];
                    w[j] = (1 - a) * w[j - 1] + a * w[j];
                }
            }
            if (w[p] != 0) out.push_back({x[p] / w[p], y[p] / w[p]});
        }
        // The samples of a closed spline may end away from the start, so the gap is closed with a
        // straight line.
        if (splineClosed_ && !out.empty() && out.front() != out.back()) out.push_back(out.front());
        return out;
    }

    void filled(const DL_TraceData& s, bool ocsPlane) {
        finish();
        Entity e = start(Entity::Fill);
        // Solids and traces list their corners in zigzag order: 1, 2, 4, 3.
        QPointF c[4];
        for (int i = 0; i < 4; ++i) c[i] = QPointF(s.x[i], s.y[i]);
        if (ocsPlane) {
            // Putting the third and fourth corners back in ring order keeps the outline from
            // crossing itself like a bow tie.
            e.points = {c[0], c[1], c[3], c[2]};
            ocs(e.points);
        } else {
            // A 3D face already lists its corners round the outline and in world coordinates, so
            // it needs neither the swap nor the mirror.
            e.points = {c[0], c[1], c[2], c[3]};
        }
        e.closed = true;
        keep(std::move(e));
    }

    void text(const DL_TextData& t) {
        Entity e = start(Entity::Text);
        // Aligned texts are placed by their second point unless left on the baseline.
        const bool second = t.hJustification != 0 || t.vJustification != 0;
        // Justifications 3 and 5 stretch a text between two points. Here it is set from the first
        // point at its own height, without stretching.
        QPointF at = second && !(t.hJustification == 3 || t.hJustification == 5)
                         ? QPointF(t.apx, t.apy)
                         : QPointF(t.ipx, t.ipy);
        e.points = {at};
        e.height = t.height > 0 && usable(t.height) ? t.height : 1;
        e.angle = usable(t.angle) ? t.angle : 0;
        e.lines = QStringList{specials(decode(t.text, utf8_))};
        switch (t.hJustification) {
            case 1:
            case 4:
                e.hAlign = 1;
                break;
            case 2:
                e.hAlign = 2;
                break;
            default:
                e.hAlign = 0;
        }
        // Horizontal justification 4 centres the text both ways, so it overrides the vertical one.
        // The baseline counts downwards in text heights: 1 puts the top of the text on the point,
        // 0.5 its middle, and -0.2 lifts the baseline to leave room for descenders.
        switch (t.hJustification == 4 ? 2 : t.vJustification) {
            case 1:
                e.baseline = -0.2;
                break;
            case 2:
                e.baseline = 0.5;
                break;
            case 3:
                e.baseline = 1;
                break;
            default:
                e.baseline = 0;
        }
        if (mirrored()) {
            mirrorX(e.points);
            e.angle = M_PI - e.angle;
        }
        keep(std::move(e));
    }

    // Only a reference: the Drawing has to outlive the Reader, as it does in dxfToSvg().
    Drawing& d_;
    bool utf8_;
    // Where keep() puts entities while a block is being read; null outside blocks, when they go to
    // the model or the paper space. It points into d_.blocks.
    Entities* block_ = nullptr;
    qint64 storedPoints_ = 0;

    // The polyline under way: its style, its vertices and their bulges, valid while inPoly_ is
    // set. polyPoints_ and bulges_ always have the same length.
    Entity poly_;
    bool inPoly_ = false, polyMesh_ = false, polyMirrored_ = false;
    std::vector<QPointF> polyPoints_;
    std::vector<double> bulges_;

    Entity spline_;
    bool inSpline_ = false, splineClosed_ = false;
    int degree_ = 3;
    std::vector<double> knots_, weights_;
    std::vector<QPointF> control_, fit_;

    std::string mtext_;
};

// ---- drawing ---------------------------------------------------------------

struct Primitive {
    // All inserts are resolved by now: points are in the coordinates of the whole drawing, y still
    // up, and colour and width are final.
    enum Kind { Stroke, Fill, Text, Dot, Curve } kind = Stroke;
    QRgb colour = 0;
    double width = 1;  // pixels
    std::vector<QPointF> points;
    // Text: points[0] is the anchor of the baseline
    QString text;
    double height = 0, degrees = 0;
    int hAlign = 0;
    // Curve: points are the centre and the two axes; from and to its parameters
    double from = 0, to = 0;

    QPointF curveAt(double t) const {
        return points[0] + points[1] * std::cos(t) + points[2] * std::sin(t);
    }
};

// What an entity in a block takes from the insert that draws it.
struct Inherited {
    // The defaults apply at the top level, where no insert surrounds the entities: black, the
    // default weight, and an empty layer name, which leaves layer "0" as it is.
    QRgb colour = qRgb(0, 0, 0);
    int weight = 25;
    std::string layer;  // for entities on layer 0
};

// The counters and the list of primitives carry over from one draw() call to the next, so the
// limits hold for the drawing as a whole and not for each space or block.
class Painter {
  public:
    explicit Painter(const Drawing& d) : d_(d) {}

    std::deque<Primitive> prims;
    bool cut = false;    // a limit stopped the drawing
    bool cycle = false;  // a block inserts itself, directly or through others

    void draw(const Entities& entities, const QTransform& m, const Inherited& in, int depth) {
        for (const Entity& e : entities) {
            // Tested before every entity, so the limit on points can be passed by one entity at
            // most.
            if (++work_ > MaxWork || static_cast<qint64>(prims.size()) >= MaxPrimitives ||
                points_ >= MaxPoints) {
                cut = true;
                return;
            }
            // An entity on layer "0" inside a block follows the layer of the insert; on other
            // layers it keeps its own.
            const std::string& layerName =
                e.style.layer == "0" && !in.layer.empty() ? in.layer : e.style.layer;
            const auto layerIt = d_.layers.find(layerName);
            const Layer* layer = layerIt == d_.layers.end() ? nullptr : &layerIt->second;
            // Comes before the inserts are expanded, so an insert on a hidden layer hides all of
            // its block, even entities that are on visible layers.
            if (layer && layer->hidden) continue;
            const QRgb colour = colourOf(e.style, layer, in);
            const int weight = weightOf(e.style, layer, in);
            if (e.kind == Entity::Insert) {
                // Passes on the values already resolved, so "by block" reaches through several
                // levels of nesting up to the first insert that sets a real colour or weight.
                insert(e, m, {colour, weight, layerName}, depth);
                continue;
            }
            Primitive p;
            p.kind = e.kind == Entity::Path    ? Primitive::Stroke
                     : e.kind == Entity::Fill  ? Primitive::Fill
                     : e.kind == Entity::Text  ? Primitive::Text
                     : e.kind == Entity::Curve ? Primitive::Curve
                                               : Primitive::Dot;
            p.colour = colour;
            // Line weights in hundredths of a millimetre, as pixels at 96 dpi.
            p.width = std::clamp(weight * 0.0378, 1.0, 12.0);
            if (e.kind == Entity::Text) {
                text(e, m, p);
                continue;
            }
            if (e.kind == Entity::Curve) {
                // The axes are directions, not places: subtracting the mapped origin takes the
                // translation out and leaves only scale and rotation.
                const QPointF origin = m.map(QPointF());
                p.points = {m.map(e.points[0]), m.map(e.points[1]) - origin,
                            m.map(e.points[2]) - origin};
                p.from = e.from;
                p.to = e.to;
                if (!allUsable(p.points)) continue;
                // A curve stores three points but is charged as eight, since its path takes more
                // text in the SVG.
                points_ += 8;
                prims.push_back(std::move(p));
                continue;
            }
            p.points.reserve(e.points.size() + (e.closed ? 1 : 0));
            for (const QPointF& q : e.points) p.points.push_back(m.map(q));
            if (e.closed && e.kind == Entity::Path && !e.points.empty())
                p.points.push_back(p.points.front());
            if (!allUsable(p.points)) continue;
            points_ += static_cast<qint64>(p.points.size());
            prims.push_back(std::move(p));
        }
    }

  private:
    static bool allUsable(const std::vector<QPointF>& points) {
        return std::all_of(points.begin(), points.end(),
                           [](const QPointF& q) { return usable(q); });
    }

    QRgb colourOf(const Style& s, const Layer* layer, const Inherited& in) const {
        // A full colour wins over the index, except where the index says "by block". The alpha
        // byte is filled in because the file gives only the lower 24 bits.
        if (s.trueColour >= 0 && s.aci != 0)
            return QRgb(0xFF000000u | (static_cast<unsigned>(s.trueColour) & 0xFFFFFF));
        if (s.aci == 0) return in.colour;
        if (s.aci > 0 && s.aci < 256) return aciColour(s.aci);
        // The entity names a layer that the file does not define.
        if (!layer) return aciColour(7);
        if (layer->trueColour >= 0)
            return QRgb(0xFF000000u | (static_cast<unsigned>(layer->trueColour) & 0xFFFFFF));
        return aciColour(layer->aci);
    }

    static int weightOf(const Style& s, const Layer* layer, const Inherited& in) {
        int w = s.weight;
        if (w == -2) return in.weight;
        if (w == -1) w = layer ? layer->weight : -3;
        // Whatever is not a real weight, such as the -3 of a default layer, becomes 25, a quarter
        // of a millimetre. That makes 0.945 pixels in draw(), raised to one; a weight of 100 makes
        // 3.78.
        return w >= 0 && w <= 211 ? w : 25;
    }

    void insert(const Entity& e, const QTransform& m, const Inherited& in, int depth) {
        // Top-level entities are at depth 0, so sixteen blocks can be nested before the next
        // insert is refused.
        if (depth >= MaxInsertDepth) {
            cut = true;
            return;
        }
        const auto it = d_.blocks.find(e.block);
        if (it == d_.blocks.end()) return;
        // A block that holds itself has no drawing: the file is damaged.
        if (std::find(open_.begin(), open_.end(), e.block) != open_.end()) {
            // If A inserts B and B inserts A, the list holds A and B when A comes round again.
            // `cut` stops the grids under way in the enclosing inserts, and `cycle` makes
            // dxfToSvg() refuse the whole file.
            cycle = cut = true;
            return;
        }
        open_.push_back(e.block);
        // Takes the block off the list on every way out, including the returns inside the loops;
        // otherwise a later, harmless insert of the same block would look like a cycle.
        struct Closing {
            std::vector<std::string>& open;
            ~Closing() { open.pop_back(); }
        } closing{open_};
        // In Qt a product of transforms applies its left factor first. With base (1, 0), scale 2,
        // a rotation of 90 degrees and the position (10, 5), the block's point (3, 0) goes to (2,
        // 0), (4, 0), (0, 4) and at last (10, 9).
        const Block& b = it->second;
        // Block coordinates (base point at the origin) to the parent's.
        const QTransform base = QTransform::fromTranslate(-b.base.x(), -b.base.y()) *
                                QTransform::fromScale(e.scaleX, e.scaleY) *
                                QTransform().rotateRadians(e.rotation);
        // The mirror stands after the translation so that it turns the position round too; the
        // parent's transform comes last.
        const QTransform after = QTransform::fromTranslate(e.points[0].x(), e.points[0].y()) *
                                 QTransform::fromScale(e.mirrored ? -1 : 1, 1) * m;
        // The steps of the grid turn with the insert but are not multiplied by its scale, since
        // the spacings are given in the parent's units.
        const QPointF colStep =
            QTransform().rotateRadians(e.rotation).map(QPointF(e.colSpacing, 0));
        const QPointF rowStep =
            QTransform().rotateRadians(e.rotation).map(QPointF(0, e.rowSpacing));
        for (int r = 0; r < e.rows; ++r) {
            for (int c = 0; c < e.cols; ++c) {
                // Once a limit has cut the drawing, later inserts draw nothing at all, while plain
                // entities go on until one of the counters stops them.
                if (cut) return;
                // Each cell counts even if its block is empty, because the file may ask for
                // billions of rows and columns.
                if (++work_ > MaxWork) {
                    cut = true;
                    return;
                }
                const QPointF offset = colStep * c + rowStep * r;
                const QTransform t =
                    base * QTransform::fromTranslate(offset.x(), offset.y()) * after;
                draw(b.entities, t, in, depth + 1);
            }
        }
    }

    void text(const Entity& e, const QTransform& m, Primitive& p) {
        const QPointF along(std::cos(e.angle), std::sin(e.angle));
        const QPointF up(-along.y(), along.x());
        // As with the axes of a curve, the mapped origin is subtracted to leave a pure direction.
        // The baseline's direction gives the angle and the upward one the height, so an insert
        // scaled by 2 in y alone doubles the height of a horizontal text.
        const QPointF worldAlong = m.map(along) - m.map(QPointF());
        const QPointF worldUp = m.map(up) - m.map(QPointF());
        const double height = e.height * std::hypot(worldUp.x(), worldUp.y());
        const double degrees = std::atan2(worldAlong.y(), worldAlong.x()) * 180 / M_PI;
        if (!usable(height) || height <= 0 || !std::isfinite(degrees)) return;
        const QPointF at = e.points.front();
        for (qsizetype i = 0; i < e.lines.size(); ++i) {
            // A blank line makes no primitive but keeps its place, since the drop below depends on
            // its number.
            if (e.lines[i].trimmed().isEmpty()) continue;
            // A distance in the text's own units, subtracted before the mapping so that an insert
            // scales it too. With height 3, baseline 1 and spacing 5/3 the lines lie 3 and 8 units
            // below the position.
            const double drop = (e.baseline + i * e.spacing) * e.height;
            Primitive line = p;
            line.kind = Primitive::Text;
            line.points = {m.map(at - up * drop)};
            if (!usable(line.points[0])) continue;
            line.text = e.lines[i];
            line.height = height;
            line.degrees = degrees;
            line.hAlign = e.hAlign;
            ++points_;
            prims.push_back(std::move(line));
        }
    }

    const Drawing& d_;
    qint64 work_ = 0;
    qint64 points_ = 0;
    // Holds the path from the top level to the block at work, not all blocks drawn so far: the
    // same block may be inserted many times side by side.
    std::vector<std::string> open_;  // the blocks being drawn, outermost first
};

// ---- SVG ---------------------------------------------------------------------

class SvgWriter {
  public:
    // Writes to the caller's string, which writeSvg() also appends to directly; the order of the
    // calls is the order of the text.
    SvgWriter(std::string& out, double left, double top, double scale)
        : out_(out), left_(left), top_(top), scale_(scale) {}

    void number(double v) {
        char buf[32];
        // to_chars() always writes a point for decimals, whatever the locale, and the fewest
        // digits that give the same float back. That keeps the file short, and 32 characters are
        // ample for it.
        const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)).ptr;
        out_.append(buf, static_cast<size_t>(end - buf));
    }
    // A point of the drawing in the SVG's frame: from the top left corner
    // of the extents, y down.
    void point(const QPointF& p) {
        number((p.x() - left_) * scale_);
        out_ += ',';
        number((top_ - p.y()) * scale_);
    }
    void colour(QRgb c) {
        static const char hex[] = "0123456789abcdef";
        const unsigned v = c & 0xFFFFFF;
        out_ += '#';
        for (int shift = 20; shift >= 0; shift -= 4) out_ += hex[(v >> shift) & 0xF];
    }
    void text(const QString& s) {
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            // Control characters and the two non-characters are not allowed in XML. Characters are
            // handled one UTF-16 unit at a time and half a pair cannot be written as UTF-8, so
            // characters beyond U+FFFF are left out.
            if (u < 0x20 || u == 0xFFFE || u == 0xFFFF || c.isSurrogate()) continue;
            if (u == '&')
                out_ += "&amp;";
            else if (u == '<')
                out_ += "&lt;";
            else if (u == '>')
                out_ += "&gt;";
            else
                out_ += QString(c).toStdString();
        }
    }
    // An elliptic arc as SVG path data: its axes in the SVG's frame (y
    // down) give the radii and their turn; a whole ellipse is two halves.
    void curve(const Primitive& p) {
        // After an uneven scale the two axes need not be perpendicular, so their lengths are not
        // the radii. The sums below give the true ones: for axes (3, 0) and (0, 2), mean 6.5 and
        // spread 2.5 lead to radii 3 and 2 and no turn.
        const QPointF a(p.points[1].x(), -p.points[1].y()), b(p.points[2].x(), -p.points[2].y());
        const double xx = a.x() * a.x() + b.x() * b.x(), yy = a.y() * a.y() + b.y() * b.y();
        const double xy = a.x() * a.y() + b.x() * b.y();
        const double mean = (xx + yy) / 2, spread = std::hypot((xx - yy) / 2, xy);
        // For an ellipse squeezed to a line, rounding can leave the difference just below zero,
        // and its root would not be a number.
        const double rx = std::sqrt(mean + spread), ry = std::sqrt(std::max(0.0, mean - spread));
        const double turn = 0.5 * std::atan2(2 * xy, xx - yy) * 180 / M_PI;
        // The cross product tells which way t runs on the page. An ordinary circle gives a
        // negative value here, thus 0, counter-clockwise; an insert that mirrors reverses it.
        const bool sweep = a.x() * b.y() - a.y() * b.x() > 0;
        const bool whole = p.to - p.from >= 2 * M_PI - 1e-9;
        const auto arcTo = [&](double t, bool large) {
            out_ += " A";
            number(rx * scale_);
            out_ += ' ';
            number(ry * scale_);
            out_ += ' ';
            number(turn);
            out_ += large ? " 1 " : " 0 ";
            out_ += sweep ? "1 " : "0 ";
            point(p.curveAt(t));
        };
        out_ += 'M';
        point(p.curveAt(p.from));
        if (whole) {
            // An SVG arc that ends where it starts draws nothing, hence two halves through the
            // opposite point.
            arcTo(p.from + M_PI, false);
            arcTo(p.from + 2 * M_PI, false);
        } else {
            // Two arcs of the same radii and sense can join the ends; the flag picks the longer
            // one for more than half a turn.
            arcTo(p.to, p.to - p.from > M_PI);
        }
    }

    std::string& out_;

  private:
    double left_, top_, scale_;
};

// Extents of a text line, roughly: 0.6 heights a character, 0.2 below the baseline.
void textCorners(const Primitive& p, QPointF corners[4]) {
    // No font is measured: this only has to make the frame large enough. Three characters at
    // height 2 count as 3.6 wide.
    const double width = 0.6 * p.height * p.text.size();
    const double start = p.hAlign == 1 ? -width / 2 : p.hAlign == 2 ? -width : 0;
    const double r = p.degrees * M_PI / 180;
    const QPointF along(std::cos(r), std::sin(r)), up(-along.y(), along.x());
    const QPointF at = p.points[0];
    corners[0] = at + along * start - up * 0.2 * p.height;
    corners[1] = corners[0] + along * width;
    corners[2] = corners[1] + up * 1.2 * p.height;
    corners[3] = corners[0] + up * 1.2 * p.height;
}

QByteArray writeSvg(const std::deque<Primitive>& prims) {
    // The first point replaces all four infinities. dxfToSvg() never calls this with an empty
    // list, which would leave them in place.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    const auto extend = [&](const QPointF& q) {
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
    };
    for (const Primitive& p : prims) {
        if (p.kind == Primitive::Text) {
            QPointF corners[4];
            textCorners(p, corners);
            for (const QPointF& c : corners) extend(c);
        } else if (p.kind == Primitive::Curve) {
            // The ends, and the points where x or y turns that lie on the arc.
            const QPointF a = p.points[1], b = p.points[2];
            // The parameters where x, then y, stops growing. Each has a second one half a turn
            // further, for the opposite extreme, which the inner loop adds.
            const double turns[] = {std::atan2(b.x(), a.x()), std::atan2(b.y(), a.y())};
            extend(p.curveAt(p.from));
            extend(p.curveAt(p.to));
            for (double t : turns) {
                for (int half = 0; half < 2; ++half) {
                    double u = t + half * M_PI;
                    // Brings the parameter into the turn that begins at `from`; fmod() keeps the
                    // sign of its argument, hence the second one after adding a turn. On an arc
                    // from 30 to 150 degrees only 90 lies within, so the top counts, while 0 and
                    // 180 come out beyond the end.
                    u = p.from + std::fmod(std::fmod(u - p.from, 2 * M_PI) + 2 * M_PI, 2 * M_PI);
                    if (u <= p.to) extend(p.curveAt(u));
                }
            }
        } else {
            for (const QPointF& q : p.points) extend(q);
        }
    }
    double width = maxX - minX, height = maxY - minY;
    double size = std::max(width, height);
    // A drawing of a single point has no size; 1 avoids a division by zero in the scale.
    if (!(size > 0)) size = 1;
    const double margin = size * 0.02;
    // A drawing flat in one direction still gets an area to show.
    const double padX = margin + std::max(0.0, size * 0.01 - width) / 2;
    const double padY = margin + std::max(0.0, size * 0.01 - height) / 2;
    const double left = minX - padX, top = maxY + padY;
    width += 2 * padX;
    height += 2 * padY;
    const double dot = size * 0.003;

    qsizetype points = 0;
    for (const Primitive& p : prims) points += static_cast<qsizetype>(p.points.size());
    // Built as a standard string: Qt's byte array copies itself on appends.
    std::string out;
    // An estimate that only saves reallocations; a wrong one does no harm to the result.
    out.reserve(static_cast<size_t>(prims.size()) * 110 + static_cast<size_t>(points) * 24 + 512);
    // The SVG's frame is of a set size whatever the drawing's units: the
    // SVG reader refuses coordinates of some billions, and floats keep the
    // same precision over the whole drawing.
    const double scale = SvgSide / std::max(width, height);
    SvgWriter w(out, left, top, scale);
    out +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.2\" baseProfile=\"tiny\" viewBox=\"0 0 ";
    w.number(width * scale);
    out += ' ';
    w.number(height * scale);
    out += "\">\n<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    // A line's attributes, after the element's fill: its colour, its width
    // when not one pixel, kept at that width whatever the zoom.
    const auto stroke = [&](const Primitive& p) {
        // Each piece of this writing first closes the quote of the attribute before it and leaves
        // its own open. The next piece appended must therefore start with a quote, which ties the
        // pieces to their order.
        out += "\" stroke=\"";
        w.colour(p.colour);
        if (p.width != 1) {
            out += "\" stroke-width=\"";
            w.number(p.width);
        }
        out += "\" vector-effect=\"non-scaling-stroke";
    };
    for (const Primitive& p : prims) {
        switch (p.kind) {
            case Primitive::Stroke:
            case Primitive::Fill:
                out += p.kind == Primitive::Fill ? "<polygon fill=\"" : "<polyline fill=\"none";
                if (p.kind == Primitive::Fill) w.colour(p.colour);
                stroke(p);
                out += "\" points=\"";
                for (size_t i = 0; i < p.points.size(); ++i) {
                    if (i) out += ' ';
                    w.point(p.points[i]);
                }
                out += "\"/>\n";
                break;
            case Primitive::Curve:
                out += "<path fill=\"none";
                stroke(p);
                out += "\" d=\"";
                w.curve(p);
                out += "\"/>\n";
                break;
            case Primitive::Dot:
                out += "<circle stroke=\"none\" fill=\"";
                w.colour(p.colour);
                out += "\" cx=\"";
                w.number((p.points[0].x() - left) * scale);
                out += "\" cy=\"";
                w.number((top - p.points[0].y()) * scale);
                out += "\" r=\"";
                w.number(dot * scale);
                out += "\"/>\n";
                break;
            case Primitive::Text:
                if (p.height / 0.72 * scale < 1e-3) break;  // too small to be seen, or to be read
                out += "<text font-family=\"sans-serif\" stroke=\"none\" fill=\"";
                w.colour(p.colour);
                out += "\" font-size=\"";
                w.number(p.height / 0.72 * scale);
                out += p.hAlign == 1   ? "\" text-anchor=\"middle"
                       : p.hAlign == 2 ? "\" text-anchor=\"end"
                                       : "";
                // The text stands at 0,0 of its own frame, and translate comes before rotate, so
                // it turns about its anchor and not about the corner of the page.
                out += "\" transform=\"translate(";
                w.point(p.points[0]);
                out += ')';
                if (p.degrees != 0) {
                    out += " rotate(";
                    // Angles run counter-clockwise in the drawing, but clockwise in SVG, where y
                    // points down.
                    w.number(-p.degrees);
                    out += ')';
                }
                out += "\" x=\"0\" y=\"0\">";
                w.text(p.text);
                out += "</text>\n";
                break;
        }
    }
    out += "</g>\n</svg>\n";
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace

// An empty result means failure, with the reason in `error` when one is given. A drawing cut short
// by a limit is no failure: what was drawn up to then is returned.
QByteArray dxfToSvg(const QByteArray& bytes, QString* error) {
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return QByteArray();
    };
    try {
        DxfGroups groups;
        // Has its own reason to report and writes it to `error` itself, so fail() is not used
        // here.
        if (!cleanDxfGroups(bytes, groups, error)) return {};
        Drawing drawing;
        {
            Reader reader(drawing, groups.utf8);
            DL_Dxf dxf;
            std::istringstream in(std::move(groups.text));
            if (!dxf.in(in, &reader)) return fail(QStringLiteral("DXF not read"));
            // A polyline or spline at the very end of the file may have no record after it to
            // complete it.
            reader.finish();
        }
        // Some entities may be stored in a block that stands for a whole space; these are drawn
        // like the entities of that space, with no insert around them. The names are in upper
        // case, as Reader stores them.
        const auto spaceBlock = [&](const char* name) -> const Entities* {
            const auto it = drawing.blocks.find(name);
            return it == drawing.blocks.end() ? nullptr : &it->second.entities;
        };
        Painter painter(drawing);
        painter.draw(drawing.model, QTransform(), {}, 0);
        if (const auto* extra = spaceBlock("*MODEL_SPACE"))
            painter.draw(*extra, QTransform(), {}, 0);
        // The paper space is only a second choice, for files whose model space shows nothing.
        if (painter.prims.empty()) {
            painter.draw(drawing.paper, QTransform(), {}, 0);
            if (const auto* extra = spaceBlock("*PAPER_SPACE"))
                painter.draw(*extra, QTransform(), {}, 0);
        }
        // Tested before the empty list, because a file whose only insert is a cycle draws nothing
        // either, and this reason says more.
        if (painter.cycle) return fail(QStringLiteral("a block inserts itself"));
        if (painter.prims.empty()) return fail(QStringLiteral("nothing to draw"));
        return writeSvg(painter.prims);
    } catch (const std::exception&) {
        return fail(QStringLiteral("DXF not read"));
    }
}

}  // namespace platform::drawings
