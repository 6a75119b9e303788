/*
 * Rewrites a statement's tokens so that amounts stored as whole ten-thousandths are compared,
 * computed and assigned as the amounts they stand for, and values written to Boolean and integer
 * fields go through a conversion where they need one. One Typer does this in passes: it learns the
 * tables and clauses, then the assignments, then the fields read, and last adds conversions to the
 * writes and then to the reads. The passes share arrays indexed by token. Inserted tokens are kept
 * beside the originals and merged at the end, so positions stay valid throughout.
 */
#include "platform/db/fieldtypes.h"

#include <QRegularExpression>
#include <map>

namespace platform::db::sql {

namespace {

bool isWordIn(const Token* t, std::initializer_list<const char*> words) {
    if (!t || t->kind != TokenKind::Word) return false;
    for (const char* w : words) {
        if (t->isWord(w)) return true;
    }
    return false;
}

bool isSymbolIn(const Token* t, std::initializer_list<const char*> symbols) {
    if (!t || t->kind != TokenKind::Symbol) return false;
    for (const char* s : symbols) {
        if (t->text == QLatin1String(s)) return true;
    }
    return false;
}

// Words that are never the name of a field when written bare.
bool isReserved(const Token& t) {
    // Only Word tokens are tested, so a Name token spelled like one of these words can still be a
    // table or field.
    return isWordIn(&t, {"select",   "from",        "where",  "and",   "or",     "not",   "order",
                         "group",    "by",          "having", "as",    "on",     "join",  "inner",
                         "left",     "right",       "outer",  "cross", "full",   "union", "all",
                         "distinct", "distinctrow", "top",    "set",   "values", "into",  "insert",
                         "update",   "delete",      "in",     "is",    "null",   "like",  "between",
                         "asc",      "desc",        "limit",  "case",  "when",   "then",  "else",
                         "end",      "exists",      "escape", "mod",   "xor",    "eqv",   "imp"});
}

bool isComparison(const Token* t) { return isSymbolIn(t, {"=", "<>", "<", ">", "<=", ">=", "!="}); }

// Where an operand may begin: nothing binds it to what stands before.
bool opensOperand(const Token* t) {
    // The start of the statement opens an operand too. Arithmetic signs are not listed: in "2 *
    // [Prix] > 5" the field is not a whole side of the comparison and has to be divided first.
    if (!t) return true;
    if (t->kind == TokenKind::Symbol) return isSymbolIn(t, {"(", ",", ";"}) || isComparison(t);
    return isWordIn(t, {"and", "or", "not", "xor", "eqv", "imp", "when", "then", "else", "case",
                        "where", "having", "on", "select", "set", "by", "distinct", "all"});
}

// Where an operand may end: nothing binds it to what follows.
bool closesOperand(const Token* t) {
    if (!t) return true;
    if (t->kind == TokenKind::Symbol) return isSymbolIn(t, {")", ",", ";"});
    return isWordIn(t,
                    {"and",   "or",    "xor",   "eqv",    "imp",   "then",  "else",  "end",  "when",
                     "where", "order", "group", "having", "limit", "union", "from",  "asc",  "desc",
                     "as",    "on",    "join",  "inner",  "left",  "right", "outer", "cross"});
}

bool isNumericText(const QString& text) {
    // Passes "12.", ".5" and " -1e3 ", refuses an empty text or "12,5"; a text that fails is left
    // unscaled in a comparison.
    static const QRegularExpression re(
        QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    return re.match(text).hasMatch();
}

// A field found in the statement. For T.name, first is the qualifier and last the name; for a bare
// name both are the same token.
struct Ref {
    size_t first = 0, last = 0;  // token indices, inclusive
    Column column;
    // Set when the stored integer is to be used as it stands, so that typeReads adds no division.
    bool bare = false;
};

// Works with two kinds of position: an index into all tokens, and a solid position that counts the
// tokens other than spaces, so that p + 1 and p - 1 skip blanks. idx() and pos() convert between
// them. The object holds references to the tokens and the schema, which must outlive it, and run()
// is for one use, as it moves the inserted tokens out.
class Typer {
  public:
    Typer(std::vector<Token>& tokens, const Schema& schema)
        : t_(tokens),
          schema_(schema),
          before_(tokens.size()),
          after_(tokens.size()),
          extra_(tokens.size(), 0),
          nonRef_(tokens.size(), 0),
          refAt_(tokens.size(), -1),
          posOf_(tokens.size(), -1) {
        for (size_t i = 0; i < t_.size(); ++i) {
            if (t_[i].kind != TokenKind::Space) {
                posOf_[i] = static_cast<int>(solid_.size());
                solid_.push_back(i);
            }
        }
    }

    std::vector<Token> run() {
        // The order matters: fields are resolved with the tables and aliases found first and skip
        // the tokens marked as names or targets, and typeWrites marks copied fields before
        // typeReads decides on the division.
        collectTables();
        for (const QString& name : schema_.implicitTables) addTable(name, {});
        collectClauses();
        collectWrites();
        collectRefs();
        typeWrites();
        typeReads();
        std::vector<Token> out;
        out.reserve(t_.size() + 8);
        for (size_t i = 0; i < t_.size(); ++i) {
            for (Token& b : before_[i]) out.push_back(std::move(b));
            Token tk = t_[i];
            tk.depth += extra_[i];
            out.push_back(std::move(tk));
            for (Token& a : after_[i]) out.push_back(std::move(a));
        }
        return out;
    }

  private:
    std::vector<Token>& t_;
    const Schema& schema_;
    std::vector<size_t> solid_;
    std::vector<std::vector<Token>> before_, after_;
    std::vector<int> extra_;
    // Marks table names, aliases and assignment targets, which collectRefs must not take for
    // fields being read.
    std::vector<char> nonRef_;
    std::vector<int> refAt_;  // ref starting at a token
    std::vector<int> posOf_;  // solid position of a token
    std::vector<Ref> refs_;
    std::map<QString, std::vector<Column>> tables_;  // by lower-case name or alias
    std::vector<QString> inOrder_;                   // the tables, for bare names
    std::vector<QString> clause_;                    // of each solid position
    struct Write {
        Column column;
        int first, last;  // solid positions
    };
    std::vector<Write> writes_;

    int count() const { return static_cast<int>(solid_.size()); }
    Token* tok(int p) {
        return p >= 0 && p < count() ? &t_[solid_[static_cast<size_t>(p)]] : nullptr;
    }
    size_t idx(int p) const { return solid_[static_cast<size_t>(p)]; }
    int pos(size_t index) const { return posOf_[index]; }

    static bool isNameToken(const Token* t) {
        return t && (t->kind == TokenKind::Name || (t->kind == TokenKind::Word && !isReserved(*t)));
    }

    // Registers a table once in the search order however often it is named. An alias gets a copy
    // of the columns but no place in that order, so bare names are not searched twice. The
    // reference returned stays valid when further tables are added, as map nodes do not move.
    const std::vector<Column>& addTable(const QString& name, const QString& alias) {
        auto& cols = tables_[name.toLower()];
        if (cols.empty() && schema_.columns) cols = schema_.columns(name);
        if (std::find(inOrder_.begin(), inOrder_.end(), name.toLower()) == inOrder_.end()) {
            inOrder_.push_back(name.toLower());
        }
        if (!alias.isEmpty()) tables_[alias.toLower()] = cols;
        return cols;
    }

    std::optional<Column> columnOf(const std::vector<Column>& cols, const QString& name) const {
        for (const Column& c : cols) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
        }
        return std::nullopt;
    }

    // Tables after from, join, update and into, with their aliases.
    void collectTables() {
        for (int p = 0; p < count(); ++p) {
            if (tok(p)->isWord("as") && tok(p + 1)) nonRef_[idx(p + 1)] = 1;
            if (!isWordIn(tok(p), {"from", "join", "update", "into"})) continue;
            const bool list = tok(p)->isWord("from");
            int q = p + 1;
            while (isNameToken(tok(q))) {
                QString name = tok(q)->text;
                nonRef_[idx(q)] = 1;
                if (isSymbolIn(tok(q + 1), {"."}) && isNameToken(tok(q + 2))) {
                    // A table of another database: its fields are not known here.
                    nonRef_[idx(q + 2)] = 1;
                    name.clear();
                    q += 2;
                }
                ++q;
                QString alias;
                if (tok(q) && tok(q)->isWord("as") && isNameToken(tok(q + 1))) {
                    alias = tok(q + 1)->text;
                    nonRef_[idx(q + 1)] = 1;
                    q += 2;
                } else if (isNameToken(tok(q)) && !isSymbolIn(tok(q + 1), {"."})) {
                    // A second name directly after the table is an alias, as in "from Clients c";
                    // a reserved word such as "where" is no name token and does not get here.
                    alias = tok(q)->text;
                    nonRef_[idx(q)] = 1;
                    ++q;
                }
                if (!name.isEmpty()) addTable(name, alias);
                if (!list || !isSymbolIn(tok(q), {","})) break;
                ++q;
            }
        }
    }

    // The clause each token stands in, at its own parenthesis depth.
    void collectClauses() {
        std::vector<QString> at(1);
        for (int p = 0; p < count(); ++p) {
            const Token* tk = tok(p);
            const size_t d = static_cast<size_t>(std::max(0, tk->depth));
            if (at.size() <= d + 1) at.resize(d + 2);
            if (isWordIn(tk, {"select", "from", "where", "group", "order", "having", "set",
                              "values", "on", "limit", "union"})) {
                at[d] = tk->text.toLower();
            }
            // A new parenthesis starts without a clause, so it does not inherit that of an earlier
            // one at the same depth.
            if (tk->isSymbol("(")) at[d + 1].clear();
            clause_.push_back(at[d]);
        }
    }

    // The assignments of an update and the values of an insert.
    void collectWrites() {
        const Token* first = tok(0);
        if (!first) return;
        if (first->isWord("update")) {
            int set = 1;
            while (set < count() && !(tok(set)->isWord("set") && tok(set)->depth == 0)) ++set;
            if (set >= count() || !isNameToken(tok(1))) return;
            const std::vector<Column> cols = addTable(tok(1)->text, {});
            int q = set + 1;
            // In "update T set A = 5, B = 2 where ..." the first value is solid position 5 alone
            // and the second is position 9. An unexpected token ends the collecting, leaving the
            // assignments found so far.
            while (q < count()) {
                int target = q;
                if (isSymbolIn(tok(q + 1), {"."})) target = q + 2;
                if (!isNameToken(tok(target)) || !isSymbolIn(tok(target + 1), {"="})) return;
                for (int k = q; k <= target; ++k) nonRef_[idx(k)] = 1;
                const int from = target + 2;
                int end = from;
                // A comma inside a call, as in Round(x, 2), lies deeper and does not end the
                // value.
                while (end < count() && !(tok(end)->depth == 0 &&
                                          (tok(end)->isSymbol(",") || tok(end)->isWord("where")))) {
                    ++end;
                }
                if (const auto c = columnOf(cols, tok(target)->text))
                    writes_.push_back({*c, from, end - 1});
                if (end >= count() || !tok(end)->isSymbol(",")) return;
                q = end + 1;
            }
        } else if (first->isWord("insert") && tok(1) && tok(1)->isWord("into") &&
                   isNameToken(tok(2)) && !isSymbolIn(tok(3), {"."})) {
            const std::vector<Column> cols = addTable(tok(2)->text, {});
            // An unknown column keeps an empty place, so the values after it still meet their own
            // columns.
            std::vector<std::optional<Column>> targets;
            int q = 3;
            if (isSymbolIn(tok(q), {"("})) {
                for (++q; q < count() && !tok(q)->isSymbol(")"); ++q) {
                    if (tok(q)->isSymbol(",")) continue;
                    nonRef_[idx(q)] = 1;
                    targets.push_back(columnOf(cols, tok(q)->text));
                }
                ++q;
            } else {
                // Without a column list the values follow the order in which the schema gives the
                // columns.
                for (const Column& c : cols) targets.emplace_back(c);
            }
            bool all = false;  // "select *": the columns cannot be told apart
            auto assign = [&](size_t n, int from, int last) {
                // Once a star has been seen its width is unknown, so neither it nor the items
                // after it are matched with a column.
                all = all || isSymbolIn(tok(last), {"*"});
                if (!all && n < targets.size() && targets[n] && from <= last) {
                    writes_.push_back({*targets[n], from, last});
                }
            };
            if (tok(q) && tok(q)->isWord("values")) {
                ++q;
                while (isSymbolIn(tok(q), {"("})) {
                    // The parentheses carry the depth outside them, so the values and the commas
                    // between them lie at d, and the row's own closing one at d - 1.
                    const int d = tok(q)->depth + 1;
                    size_t n = 0;
                    int from = q + 1;
                    for (++q; q < count(); ++q) {
                        const Token* tk = tok(q);
                        if (tk->depth == d && tk->isSymbol(",")) {
                            assign(n++, from, q - 1);
                            from = q + 1;
                        } else if (tk->depth == d - 1 && tk->isSymbol(")")) {
                            assign(n, from, q - 1);
                            break;
                        }
                    }
                    ++q;
                    if (!isSymbolIn(tok(q), {","})) break;
                    ++q;
                }
            } else if (tok(q) && tok(q)->isWord("select")) {
                const int d = tok(q)->depth;
                ++q;
                while (isWordIn(tok(q), {"all", "distinct", "distinctrow"})) ++q;
                size_t n = 0;
                int from = q, last = -1;
                // Runs one step past the end: there tk is null and closes the last item of a
                // select without "from".
                for (; q <= count(); ++q) {
                    const Token* tk = tok(q);
                    const bool atLevel = tk && tk->depth == d;
                    // The value ends before "as", or the conversion would be put around the alias
                    // as well.
                    if (atLevel && tk->isWord("as") && last < 0) last = q - 1;
                    if (!tk || (atLevel && (tk->isSymbol(",") || tk->isWord("from")))) {
                        assign(n++, from, last < 0 ? q - 1 : last);
                        if (!tk || tk->isWord("from")) break;
                        from = q + 1;
                        last = -1;
                    }
                }
            }
        }
    }

    void collectRefs() {
        for (int p = 0; p < count(); ++p) {
            const Token* tk = tok(p);
            if (nonRef_[idx(p)] || !isNameToken(tk)) continue;
            // A name before "(" is a function, and one after "." is the second half of a qualified
            // name.
            if (isSymbolIn(tok(p + 1), {"("}) || isSymbolIn(tok(p - 1), {"."})) continue;
            std::optional<Column> c;
            int last = p;
            if (isSymbolIn(tok(p + 1), {"."})) {
                if (!isNameToken(tok(p + 2))) continue;
                last = p + 2;
                // A qualified name is looked up in its own table or alias only; a bare one takes
                // the first table that has such a column. A name found in none gets no Ref and so
                // no division.
                const auto it = tables_.find(tk->text.toLower());
                if (it != tables_.end()) c = columnOf(it->second, tok(last)->text);
            } else {
                for (const QString& table : inOrder_) {
                    if ((c = columnOf(tables_[table], tk->text))) break;
                }
            }
            if (c) {
                refAt_[idx(p)] = static_cast<int>(refs_.size());
                refs_.push_back({idx(p), idx(last), *c, false});
            }
            p = last;
        }
    }

    static bool isScaledMoney(const Column& c) { return c.type == FieldType::Currency && c.scaled; }

    // The pointer goes into refs_, so it may be used only once collectRefs has finished adding to
    // it.
    Ref* scaledRefAt(int p) {
        if (!tok(p)) return nullptr;
        const int r = refAt_[idx(p)];
        return r >= 0 && isScaledMoney(refs_[static_cast<size_t>(r)].column)
                   ? &refs_[static_cast<size_t>(r)]
                   : nullptr;
    }

    // Puts tokens around solid positions first..last; an outer wrap is made
    // before the wraps inside it.
    void wrap(int first, int last, std::vector<Token> open, std::vector<Token> close) {
        // The depths given count from the wrapped tokens' present depth, earlier wraps included.
        // For "[Prix] * 2" assigned to such a field, the write wrap comes first and the read wrap
        // second, giving orv_field(([Prix]/10000.0) * 2, code).
        const int d = t_[idx(first)].depth + extra_[idx(first)];
        for (Token& o : open) o.depth += d;
        for (Token& c : close) c.depth += d;
        auto& b = before_[idx(first)];
        b.insert(b.end(), open.begin(), open.end());
        auto& a = after_[idx(last)];
        a.insert(a.begin(), close.begin(), close.end());
        for (size_t i = idx(first); i <= idx(last); ++i) ++extra_[i];
    }

    static Token sym(const char* s, int depth = 0) {
        return {TokenKind::Symbol, QLatin1String(s), depth};
    }

    void typeWrites() {
        for (const Write& w : writes_) {
            const FieldType type = w.column.type;
            const Token* only = w.first == w.last ? tok(w.first) : nullptr;
            if (isScaledMoney(w.column)) {
                // Copied from another such field: as it is stored.
                Ref* r = scaledRefAt(w.first);
                // Source and target hold the same unit, so the integer is copied with neither
                // division nor conversion. The whole value must be that one field; "[Prix] * 2" is
                // divided and converted.
                if (r && r->last == idx(w.last)) {
                    r->bare = true;
                    continue;
                }
                // ... or read from one by a subquery, (select [Prix] from ...).
                r = scaledRefAt(w.first + 2);
                if (r && isSymbolIn(tok(w.first), {"("}) && tok(w.first + 1)->isWord("select") &&
                    isWordIn(tok(pos(r->last) + 1), {"from"}) && isSymbolIn(tok(w.last), {")"})) {
                    r->bare = true;
                    continue;
                }
                // A number written out is read exactly, as a text would be.
                int number = w.first;
                if (w.last == w.first + 1 && isSymbolIn(tok(w.first), {"-", "+"})) number = w.last;
                Token* n = tok(number);
                // -12.5 becomes the text '-12.5' inside orv_field, so the value is not turned into
                // a binary fraction on its way there. The sign token is emptied instead of
                // removed, because removing it would shift the indices that the other arrays use.
                if (number == w.last && n->kind == TokenKind::Number) {
                    if (number != w.first && tok(w.first)->isSymbol("-"))
                        n->text.prepend(QLatin1Char('-'));
                    if (number != w.first)
                        *tok(w.first) = {TokenKind::Space, QString(), tok(w.first)->depth};
                    n->kind = TokenKind::String;
                }
            } else if (type == FieldType::Boolean || type == FieldType::Byte ||
                       type == FieldType::Integer || type == FieldType::Long) {
                // Null and a lone whole number such as 5 are stored as written, while 2.5, 1e3 or
                // an expression goes through orv_field. For a Boolean only the numbers 0 and -1
                // are left alone, so 5 is converted.
                if (only && only->isWord("null")) continue;
                if (only && only->kind == TokenKind::Number &&
                    !only->text.contains(QLatin1Char('.')) &&
                    !only->text.contains(QLatin1Char('e'), Qt::CaseInsensitive) &&
                    (type != FieldType::Boolean || only->text == QLatin1String("0") ||
                     only->text == QLatin1String("-1"))) {
                    continue;
                }
            } else {
                continue;
            }
            wrap(w.first, w.last, {{TokenKind::Word, QStringLiteral("orv_field"), 0}, sym("(")},
                 {sym(",", 1),
                  {TokenKind::Number, QString::number(static_cast<int>(type)), 1},
                  sym(")")});
        }
    }

    // A number, a text, a parameter, Null or a ten-thousandths field from p,
    // maybe in parentheses: its last position, -1 for anything else. What
    // would make it comparable with the stored amounts goes into `scale`.
    int simpleOperand(int p, std::vector<int>& scale) {
        const Token* tk = tok(p);
        if (!tk) return -1;
        switch (tk->kind) {
            case TokenKind::Number:
            case TokenKind::String:
            case TokenKind::Param:
                scale.push_back(p);
                return p;
            case TokenKind::Symbol:
                if ((tk->isSymbol("-") || tk->isSymbol("+")) && tok(p + 1) &&
                    tok(p + 1)->kind == TokenKind::Number) {
                    scale.push_back(p + 1);
                    return p + 1;
                }
                if (tk->isSymbol("(")) {
                    // The recursion handles "((5))". An entry added to scale before a failure
                    // stays there, so callers use the list only on success.
                    const int inner = simpleOperand(p + 1, scale);
                    if (inner >= 0 && isSymbolIn(tok(inner + 1), {")"})) return inner + 1;
                }
                return -1;
            default:
                break;
        }
        if (tk->isWord("null")) return p;
        if (Ref* r = scaledRefAt(p)) {
            // Stored as a negative number to tell it from a literal's position: 4 becomes -5 and
            // decodes as -1 - (-5) = 4. Position 0 gives -1, so the first token is covered too.
            scale.push_back(-1 - p);  // another stored amount: as it stands
            return pos(r->last);
        }
        return -1;
    }

    // The operand that ends at `last` and stands alone before it, -1 if none.
    int simpleOperandBefore(int last, std::vector<int>& scale) {
        // Operands are read forwards, so the possible starts are tried in turn: one token, a sign
        // and a number, a parenthesis, T.name. A start counts if the operand ends exactly at last
        // and nothing binds it on the left. In "3 - 5 = [Prix]" both "5" and "-5" fail, the first
        // standing behind "-", the second behind "3".
        std::vector<int> starts{last, last - 1};
        if (isSymbolIn(tok(last), {")"})) {
            int depth = 0;
            for (int q = last; q >= 0; --q) {
                if (tok(q)->isSymbol(")")) ++depth;
                if (tok(q)->isSymbol("(") && --depth == 0) {
                    starts.push_back(q);
                    break;
                }
            }
        }
        if (last >= 2 && isSymbolIn(tok(last - 1), {"."})) starts.push_back(last - 2);
        for (const int s : starts) {
            std::vector<int> found;
            if (s >= 0 && simpleOperand(s, found) == last && opensOperand(tok(s - 1))) {
                scale.insert(scale.end(), found.begin(), found.end());
                return s;
            }
        }
        return -1;
    }

    // first..last compared with numbers, texts, parameters or other stored
    // amounts only: fills `scale` and returns true.
    bool comparedAlone(int first, int last, std::vector<int>& scale) {
        // True lets the stored integers be compared directly, with the factor of 10000 moved to
        // the other side: "[Prix] > 12.5" becomes [Prix] > 125000, a form in which SQLite could
        // use an index on the field.
        const Token* prev = tok(first - 1);
        const Token* next = tok(last + 1);
        if (isComparison(next) && opensOperand(prev)) {
            const int end = simpleOperand(last + 2, scale);
            return end >= 0 && closesOperand(tok(end + 1));
        }
        if (isComparison(prev) && closesOperand(next)) {
            return simpleOperandBefore(first - 2, scale) >= 0;
        }
        if (!opensOperand(prev)) return false;
        int q = last + 1;
        // Null stays Null under division, so an "is" test needs no scaling.
        if (isWordIn(tok(q), {"is"})) return true;
        if (isWordIn(tok(q), {"not"})) ++q;
        if (isWordIn(tok(q), {"between"})) {
            // The "and" here belongs to between, so both bounds are read before looking for the
            // end of the operand.
            const int low = simpleOperand(q + 1, scale);
            if (low < 0 || !isWordIn(tok(low + 1), {"and"})) return false;
            const int high = simpleOperand(low + 2, scale);
            return high >= 0 && closesOperand(tok(high + 1));
        }
        if (isWordIn(tok(q), {"in"}) && isSymbolIn(tok(q + 1), {"("})) {
            for (int p = q + 2;;) {
                const int end = simpleOperand(p, scale);
                // A subquery or an expression in the list makes the whole test fail, and the field
                // is divided instead.
                if (end < 0) return false;
                if (isSymbolIn(tok(end + 1), {")"})) return closesOperand(tok(end + 2));
                if (!isSymbolIn(tok(end + 1), {","})) return false;
                p = end + 2;
            }
        }
        return false;
    }

    void applyScale(const std::vector<int>& scale) {
        for (const int p : scale) {
            if (p < 0) {
                scaledRefAt(-1 - p)->bare = true;
                continue;
            }
            Token& tk = t_[idx(p)];
            // A parameter's value is unknown until the statement runs, so it is scaled by a call;
            // a literal is scaled here once and for all, 12.5 becoming 125000.
            if (tk.kind == TokenKind::Param) {
                wrap(p, p, {{TokenKind::Word, QStringLiteral("orv_scaled"), 0}, sym("(")},
                     {sym(")")});
            } else if (tk.kind == TokenKind::Number) {
                tk.text = scaledLiteral(tk.text);
            } else if (tk.kind == TokenKind::String && isNumericText(tk.text)) {
                tk = {TokenKind::Number, scaledLiteral(tk.text.trimmed()), tk.depth};
            }
        }
    }

    void typeReads() {
        const bool query = tok(0) && tok(0)->isWord("select");
        for (Ref& r : refs_) {
            if (!isScaledMoney(r.column) || r.bare) continue;
            int first = pos(r.first), last = pos(r.last);
            // The sum, minimum or maximum of ten-thousandths is itself in ten-thousandths, so the
            // call is treated as one amount. For another function, such as avg, the field inside
            // the parentheses is divided.
            const bool aggregate = isSymbolIn(tok(first - 1), {"("}) &&
                                   isWordIn(tok(first - 2), {"sum", "min", "max"}) &&
                                   isSymbolIn(tok(last + 1), {")"});
            if (aggregate) {
                first -= 2;
                ++last;
            }
            const Token* prev = tok(first - 1);
            const Token* next = tok(last + 1);
            const QString& clause = clause_[static_cast<size_t>(first)];
            // Sorted or grouped on: the stored integers sort as the amounts.
            if ((clause == QLatin1String("order") || clause == QLatin1String("group")) &&
                (isWordIn(prev, {"by"}) || isSymbolIn(prev, {","})) && (closesOperand(next))) {
                continue;
            }
            // A field of the result: read as a Currency field by the record set.
            if (!aggregate && query && t_[r.first].depth == 0 &&
                clause == QLatin1String("select") &&
                (isWordIn(prev, {"select", "distinct", "all", "distinctrow"}) ||
                 isSymbolIn(prev, {","})) &&
                (!next || isSymbolIn(next, {","}) || isWordIn(next, {"from", "as"}))) {
                continue;
            }
            std::vector<int> scale;
            if (comparedAlone(first, last, scale)) {
                r.bare = true;
                applyScale(scale);
                continue;
            }
            // The ".0" forces a real division: 12345 / 10000 is 1 in SQLite, but 12345 / 10000.0
            // is 1.2345.
            wrap(first, last, {sym("(")},
                 {sym("/", 1), {TokenKind::Number, QStringLiteral("10000.0"), 1}, sym(")")});
        }
    }
};

}  // namespace

// Works on the digits and not on a double, so no precision is lost: "12.5" gives "12" + "5000" =
// "125000", and "0.00012" gives "1.2", as the decimals past the fourth stay behind the point.
QString scaledLiteral(const QString& number) {
    QString body = number;
    QString sign;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        if (body.front() == QLatin1Char('-')) sign = QStringLiteral("-");
        body = body.mid(1);
    }
    const qsizetype e = body.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    // With an exponent, adding 4 to it is enough: "1.5e3" becomes "1.5e7".
    if (e >= 0)
        return sign + body.left(e) + QLatin1Char('e') +
               QString::number(body.mid(e + 1).toInt() + 4);
    const qsizetype dot = body.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? body : body.left(dot);
    const QString frac = dot < 0 ? QString() : body.mid(dot + 1);
    // Leading zeros go, but one digit stays, so "0" ends as "0" and ".5" as "5000".
    QString digits = whole + frac.left(4).leftJustified(4, QLatin1Char('0'));
    while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
    const QString rest = frac.mid(4);
    return sign + digits + (rest.isEmpty() ? QString() : QLatin1Char('.') + rest);
}

// The tokens are taken by value because the Typer edits them in place; the caller gets a new list
// that may be longer.
std::vector<Token> applyFieldTypes(std::vector<Token> tokens, const Schema& schema) {
    return Typer(tokens, schema).run();
}

}  // namespace platform::db::sql
