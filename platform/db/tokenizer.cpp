/*
 * Turns a statement of the dialect into one SQLite can run. tokenize cuts the text into tokens
 * that carry their parenthesis depth, translate rewrites them, and render joins them into text
 * again with names and strings freshly quoted. Inside translate, single words, dates and symbols
 * are replaced first, then "&" chains become function calls, and long OR chains are grouped last.
 * The "&" step finds its operands by depth, so whatever runs before it must keep the depths right.
 * Text that cannot be read throws kSyntaxError.
 */
#include "platform/db/tokenizer.h"

#include <algorithm>

#include "platform/db/errors.h"
#include "platform/db/fieldtypes.h"
#include "platform/db/sqltext.h"
#include "platform/db/value.h"

namespace platform::db::sql {

namespace {

// A digit may also open a name, but tokenize handles that with its numbers, and "$" is accepted
// only after the first character.
bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted run ending at `close`, where a doubled close mark stands for
// itself. Returns the index after the closing mark.
int readQuoted(const QString& sql, int start, QChar close, QString& out) {
    // The index starts behind the opening mark, so out gets the content alone.
    int i = start + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            // Looking one character ahead tells a doubled mark from the closing one: 'l''an' gives
            // l'an, and [a]]b] gives a]b.
            if (i + 1 < sql.size() && sql.at(i + 1) == close) {
                out += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        out += sql.at(i++);
    }
    // The text ended before a closing mark was found.
    throw makeError(kSyntaxError, sql);
}

// Functions of the dialect under SQLite's names (ours where SQLite has none).
const char* functionName(const QString& word) {
    // Looked up only for words followed by "(", so a column called Date or the Left of a join is
    // not renamed. The orv_ functions are not SQLite's own and must be registered on the
    // connection that runs the statement.
    static const struct {
        const char* dialect;
        const char* sqlite;
    } kFunctions[] = {
        {"ucase", "upper"},   {"lcase", "lower"},     {"len", "length"},  {"mid", "substr"},
        {"left", "orv_left"}, {"right", "orv_right"}, {"iif", "iif"},     {"nz", "ifnull"},
        {"now", "orv_now"},   {"date", "orv_date"},   {"val", "orv_val"}, {"instr", "orv_instr"},
    };
    for (const auto& f : kFunctions) {
        if (word.compare(QLatin1String(f.dialect), Qt::CaseInsensitive) == 0) return f.sqlite;
    }
    // Null tells the caller to leave the word as it is, which lets functions of the same name in
    // SQLite pass through.
    return nullptr;
}

// SQLite parses "a or b or c ..." into a tree as deep as the chain is long and
// refuses more than 1000 levels; a basket of many cards gives such a chain.
// Long chains are grouped into nested parentheses of at most kGroup terms,
// which keeps the meaning (OR binds loosest) and the depth small.
constexpr size_t kGroup = 64;

// A stretch of tokens at one parenthesis level that forms one expression, as far as OR is
// concerned.
struct Run {
    size_t start = 0;  // first token of the run
    // Token indexes of the "or" words, in rising order. With n of them the run has n + 1 terms.
    std::vector<size_t> ors;
};

// Chunks of the terms first..last (inclusive), nested until none holds more
// than kGroup terms.
void groupTerms(size_t first, size_t last, std::vector<std::pair<size_t, size_t>>& groups) {
    // Terms are counted from 0 and both ends belong to the range.
    const size_t count = last - first + 1;
    if (count <= kGroup) return;
    // Rounded up, so that at most kGroup chunks come out. For 1000 terms per is 16, which makes 62
    // chunks of 16 and one of 8. For 5000 it is 79, still more than 64, so each of those chunks is
    // split again by the call below.
    const size_t per = (count + kGroup - 1) / kGroup;
    for (size_t from = first; from <= last; from += per) {
        const size_t to = std::min(last, from + per - 1);
        // A chunk of one term needs no parentheses. With 65 terms per is 2, and the last term
        // stands alone.
        if (to > from) {
            groups.emplace_back(from, to);
            groupTerms(from, to, groups);
        }
    }
}

void closeRun(const Run& run, size_t end, std::vector<std::pair<size_t, bool>>& inserts) {
    // 63 "or" words make 64 terms, which still count as small enough; the 64th "or" is the first
    // to need grouping.
    if (run.ors.size() < kGroup) return;
    std::vector<std::pair<size_t, size_t>> groups;
    // The last term has the same number as there are "or" words, hence size() and not size() - 1.
    groupTerms(0, run.ors.size(), groups);
    for (const auto& [from, to] : groups) {
        // Term k starts after the k-th "or" and ends at the next one.
        inserts.emplace_back(from == 0 ? run.start : run.ors[from - 1] + 1, true);
        // The closing mark goes before the "or" that follows the group, or before the end of the
        // run if the group holds its last term.
        inserts.emplace_back(to < run.ors.size() ? run.ors[to] : end, false);
    }
}

// Tells where one expression stops and another may begin, so that parentheses are not put across a
// clause or a list item. "and" and "not" are missing on purpose: they bind tighter than OR and
// belong inside a term.
bool endsRun(const Token& t) {
    if (t.isSymbol(",") || t.isSymbol(";")) return true;
    for (const char* w : {"select", "from", "where", "order",  "group", "by",   "having", "limit",
                          "union",  "on",   "set",   "values", "case",  "when", "then",   "else",
                          "end",    "as",   "asc",   "desc",   "into",  "join"}) {
        if (t.isWord(w)) return true;
    }
    return false;
}

std::vector<Token> balanceOrChains(std::vector<Token> tokens) {
    std::vector<std::pair<size_t, bool>> inserts;  // before index: "(" when true, ")" when false
    // One run for each open parenthesis, with the outermost at the bottom.
    std::vector<Run> stack{Run{}};
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.isSymbol("(")) {
            // An inner parenthesis has a run of its own, so its "or" words do not split the terms
            // of the outer one.
            stack.push_back(Run{i + 1, {}});
        } else if (t.isSymbol(")")) {
            // The bottom run stays even when a ")" has no partner, which keeps stack.back() valid
            // below.
            if (stack.size() > 1) {
                closeRun(stack.back(), i, inserts);
                stack.pop_back();
            }
        } else if (endsRun(t)) {
            closeRun(stack.back(), i, inserts);
            stack.back() = Run{i + 1, {}};
        } else if (t.isWord("or")) {
            stack.back().ors.push_back(i);
        }
    }
    // The statement's end closes the outermost run and those whose parenthesis was not closed.
    while (!stack.empty()) {
        closeRun(stack.back(), tokens.size(), inserts);
        stack.pop_back();
    }
    if (inserts.empty()) return tokens;
    // Closing marks before opening ones at the same place; nested ones in order.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Token> out;
    out.reserve(tokens.size() + inserts.size());
    size_t next = 0;
    // Goes one past the last token, because a group that ends with the statement has its closing
    // mark there.
    for (size_t i = 0; i <= tokens.size(); ++i) {
        std::vector<Token> closes, opens;
        while (next < inserts.size() && inserts[next].first == i) {
            (inserts[next].second ? opens : closes)
                .push_back({TokenKind::Symbol,
                            inserts[next].second ? QStringLiteral("(") : QStringLiteral(")"), 0});
            ++next;
        }
        for (auto& c : closes) out.push_back(std::move(c));
        for (auto& o : opens) out.push_back(std::move(o));
        if (i < tokens.size()) out.push_back(std::move(tokens[i]));
    }
    return out;
}

// Words that bind looser than "&" or end an expression: an operand of "&"
// stops at them.
bool stopsConcatenation(const Token& t) {
    if (t.kind == TokenKind::Symbol) {
        // Arithmetic signs are not in the list because they bind tighter than "&": a & b + 1 joins
        // a with the sum.
        for (const char* s : {",", ";", "=", "<>", "<", ">", "<=", ">=", "!="}) {
            if (t.text == QLatin1String(s)) return true;
        }
        return false;
    }
    if (t.kind != TokenKind::Word) return false;
    // "left" and "right" are here for joins. The functions of those names do not stop an operand,
    // because translate has already renamed them to orv_left and orv_right.
    for (const char* w :
         {"and",     "or",     "not",    "xor",    "eqv",   "imp",   "like",     "is",     "in",
          "between", "select", "from",   "where",  "as",    "on",    "order",    "group",  "by",
          "having",  "when",   "then",   "else",   "end",   "case",  "set",      "values", "union",
          "into",    "update", "delete", "insert", "asc",   "desc",  "distinct", "all",    "top",
          "join",    "inner",  "left",   "right",  "outer", "limit", "escape"}) {
        if (t.isWord(w)) return true;
    }
    return false;
}

// "a & b & c" of the dialect as orv_concat(a, b, c): below "+" and "-" in
// precedence, above the comparisons, and with Null taken as an empty text.
std::vector<Token> rewriteConcatenation(std::vector<Token> tokens) {
    // Each pass replaces one chain, beginning with the leftmost "&" left, and removes at least
    // that one, so the loop ends. An "&" deeper inside an operand is kept and gets its turn in a
    // later pass.
    for (;;) {
        size_t amp = 0;
        while (amp < tokens.size() && !tokens[amp].isSymbol("&")) ++amp;
        if (amp == tokens.size()) return tokens;
        const int depth = tokens[amp].depth;
        // A parenthesis carries the depth outside it. The pair around the chain is therefore
        // shallower and stops the search, while a pair inside an operand has the chain's own depth
        // and is passed over with its content.
        auto bound = [&](size_t i) {
            const Token& t = tokens[i];
            return t.depth < depth || (t.depth == depth && stopsConcatenation(t));
        };
        // Widens from the "&" to both sides until a bound is met. In x = a & b the chain runs from
        // a to b, and the result is x = orv_concat(a , b).
        size_t first = amp;
        while (first > 0 && !bound(first - 1)) --first;
        size_t last = amp;  // one past the chain
        while (last < tokens.size() && !bound(last)) ++last;
        while (first < amp && tokens[first].kind == TokenKind::Space) ++first;
        while (last > amp + 1 && tokens[last - 1].kind == TokenKind::Space) --last;
        std::vector<Token> call;
        call.push_back({TokenKind::Word, QStringLiteral("orv_concat"), depth});
        call.push_back({TokenKind::Symbol, QStringLiteral("("), depth});
        // True while the current operand holds nothing but spaces. This catches "& b" and "a & &
        // b" at the next "&", and "a &" after the loop.
        bool empty = true;
        for (size_t i = first; i < last; ++i) {
            Token t = tokens[i];
            // Only an "&" at the chain's own depth separates arguments.
            if (t.depth == depth && t.isSymbol("&")) {
                if (empty) throw makeError(kSyntaxError, render(tokens));
                call.push_back({TokenKind::Symbol, QStringLiteral(","), depth + 1});
                empty = true;
                continue;
            }
            if (t.kind != TokenKind::Space) empty = false;
            // The operands now sit inside the call's parentheses. Without the deeper level a later
            // pass would find the wrong bounds for an "&" nested in them.
            ++t.depth;
            call.push_back(std::move(t));
        }
        if (empty) throw makeError(kSyntaxError, render(tokens));
        call.push_back({TokenKind::Symbol, QStringLiteral(")"), depth});
        // The call was built from copies, so the old chain can be erased before the call takes its
        // place.
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(first),
                     tokens.begin() + static_cast<std::ptrdiff_t>(last));
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(first), call.begin(),
                      call.end());
    }
}

}  // namespace

// A bracketed or backquoted name has the kind Name, so [Order] is not mistaken for the keyword.
bool Token::isWord(const char* word) const {
    return kind == TokenKind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The kind is compared too, so a string that holds just a comma does not count as a separator.
bool Token::isSymbol(const char* symbol) const {
    return kind == TokenKind::Symbol && text == QLatin1String(symbol);
}

// Spaces are kept as tokens so that render can give the statement back with its spacing. Names and
// strings are stored without their marks and with doubled marks undone, which means render must
// quote them again.
std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> tokens;
    int depth = 0;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    // Takes the depth as it is at the moment of the call, so where depth changes around a push
    // matters.
    auto push = [&](TokenKind kind, const QString& text) { tokens.push_back({kind, text, depth}); };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql.at(j).isSpace()) ++j;
            push(TokenKind::Space, sql.mid(i, j - i));
            i = j;
        } else if (c == QLatin1Char('[')) {
            QString name;
            i = readQuoted(sql, i, QLatin1Char(']'), name);
            push(TokenKind::Name, name);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // Both quote marks make a text, whereas SQLite reads double quotes as a name first.
            // The token's kind settles the meaning before SQLite sees it.
            QString text;
            i = readQuoted(sql, i, c, text);
            push(TokenKind::String, text);
        } else if (c == QLatin1Char('`')) {
            QString name;
            i = readQuoted(sql, i, c, name);
            push(TokenKind::Name, name);
        } else if (c == QLatin1Char('#')) {
            // Nothing can be doubled inside # marks. Whether the content is a date is decided
            // later, in translate.
            const int end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) throw makeError(kSyntaxError, sql);
            push(TokenKind::Date, sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            // A number, unless letters follow that make it a name (20vetrask).
            int j = i;
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.'))) ++j;
            // An exponent counts only if digits follow it and no word character comes after them.
            // 1e5 is a number, 1e5x is a name, and 1e+x gives the name 1e, then "+", then x.
            if (j < n && (sql.at(j) == QLatin1Char('e') || sql.at(j) == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql.at(k) == QLatin1Char('+') || sql.at(k) == QLatin1Char('-'))) ++k;
                if (k < n && sql.at(k).isDigit()) {
                    while (k < n && sql.at(k).isDigit()) ++k;
                    if (k >= n || !isWordChar(sql.at(k))) j = k;
                }
            }
            if (j < n && isWordChar(sql.at(j))) {
                while (j < n && isWordChar(sql.at(j))) ++j;
                push(TokenKind::Name, sql.mid(i, j - i));
            } else {
                push(TokenKind::Number, sql.mid(i, j - i));
            }
            i = j;
        } else if (isWordStart(c)) {
            int j = i;
            while (j < n && isWordChar(sql.at(j))) ++j;
            const QString word = sql.mid(i, j - i);
            // A plain name holding "$" is a name, never a keyword.
            push(word.contains(QLatin1Char('$')) ? TokenKind::Name : TokenKind::Word, word);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            // The dialect has no comments.
            throw makeError(kSyntaxError, sql);
        } else if (c == QLatin1Char('?')) {
            push(TokenKind::Param, QStringLiteral("?"));
            ++i;
        } else {
            QString sym(c);
            // The signs of two characters are taken whole; cut in two they would not match the
            // operator lists that look for "<=" or "<>".
            if (i + 1 < n) {
                const QString two = sql.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                    two == QLatin1String(">=") || two == QLatin1String("!=")) {
                    sym = two;
                }
            }
            if (sym == QLatin1String("(")) {
                // The depth goes up after the "(" is stored and down before the ")" is, so both
                // marks carry the depth outside them. rewriteConcatenation relies on this.
                push(TokenKind::Symbol, sym);
                ++depth;
            } else if (sym == QLatin1String(")")) {
                --depth;
                push(TokenKind::Symbol, sym);
            } else {
                push(TokenKind::Symbol, sym);
            }
            i += static_cast<int>(sym.size());
        }
    }
    return tokens;
}

// The schema may be null, and the step that depends on field types is then left out.
std::vector<Token> translate(std::vector<Token> tokens, const Schema* schema) {
    std::vector<Token> out;
    out.reserve(tokens.size());
    // Looks back over the tokens already written, so it sees what earlier ones became. nextSolid
    // looks ahead in the input, which is still untranslated. The pointer holds only until the next
    // push into out.
    auto lastSolid = [&]() -> Token* {
        for (auto it = out.rbegin(); it != out.rend(); ++it) {
            if (it->kind != TokenKind::Space) return &*it;
        }
        return nullptr;
    };
    auto nextSolid = [&](size_t i) -> const Token* {
        for (size_t j = i + 1; j < tokens.size(); ++j) {
            if (tokens[j].kind != TokenKind::Space) return &tokens[j];
        }
        return nullptr;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        // A copy, because the input has to stay intact for nextSolid.
        Token t = tokens[i];
        if (t.kind == TokenKind::Word) {
            const Token* next = nextSolid(i);
            const Token* prev = lastSolid();
            // After a "." the word names a column, so t.True stays a name and is not turned into
            // -1.
            const bool qualified = prev && prev->isSymbol(".");
            if (!qualified && t.isWord("true")) {
                t = {TokenKind::Number, QStringLiteral("-1"), t.depth};
            } else if (!qualified && t.isWord("false")) {
                t = {TokenKind::Number, QStringLiteral("0"), t.depth};
            } else if (t.isWord("distinctrow")) {
                continue;
            } else if (next && next->isSymbol("(") && !qualified) {
                if (const char* f = functionName(t.text)) t.text = QLatin1String(f);
            } else if (t.isWord("mod")) {
                t = {TokenKind::Symbol, QStringLiteral("%"), t.depth};
            }
        } else if (t.kind == TokenKind::Symbol) {
            if (t.text == QLatin1String("*")) {
                // "delete * from" of the dialect is SQLite's "delete from".
                const Token* prev = lastSolid();
                // Only the star right after "delete" is dropped, spaces aside; those of "select
                // *", count(*) and a product stay.
                if (prev && prev->isWord("delete")) continue;
            }
        } else if (t.kind == TokenKind::Date) {
            // The date becomes a string in the form in which dates are stored, so #2/29/2024#
            // turns into '2024-02-29 00:00:00'. The fixed width makes such texts sort and compare
            // in date order.
            const auto d = parseDate(t.text);
            if (!d) throw makeError(kSyntaxError, QLatin1Char('#') + t.text + QLatin1Char('#'));
            t = {TokenKind::String, dateStorageText(*d), t.depth};
        }
        out.push_back(std::move(t));
    }
    // Runs while names, operators and "&" still stand as written, before the chains are turned
    // into calls.
    if (schema) out = applyFieldTypes(std::move(out), *schema);
    // The order is fixed: the "&" step needs true depths, and the OR grouping adds parentheses
    // that do not have them.
    return balanceOrChains(rewriteConcatenation(std::move(out)));
}

QString render(const std::vector<Token>& tokens) {
    QString sql;
    for (const Token& t : tokens) {
        QString piece;
        switch (t.kind) {
            case TokenKind::Name:
                // Quoted even when the statement had the name plain, as names such as 20vetrask or
                // those holding "$" may be.
                piece = quoteSqliteIdentifier(t.text);
                break;
            case TokenKind::String:
                piece = quoteText(t.text);
                break;
            case TokenKind::Date:
                // translate turns date tokens into strings, so this case serves tokens rendered
                // without it.
                piece = QLatin1Char('#') + t.text + QLatin1Char('#');
                break;
            default:
                piece = t.text;
        }
        // "1--1" is one minus another minus in the dialect, never a comment.
        if (!piece.isEmpty() && !sql.isEmpty() &&
            ((sql.back() == QLatin1Char('-') && piece.front() == QLatin1Char('-')) ||
             (sql.back() == QLatin1Char('/') && piece.front() == QLatin1Char('*')))) {
            // The same space keeps a "/" and a following "*" apart, which SQLite would read as the
            // start of a comment.
            sql += QLatin1Char(' ');
        }
        sql += piece;
    }
    return sql;
}

}  // namespace platform::db::sql
