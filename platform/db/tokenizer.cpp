#include "platform/db/tokenizer.h"

#include "platform/db/errors.h"
#include "platform/db/sqltext.h"
#include "platform/db/value.h"

namespace platform::db::sql {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads a quoted run ending at `close`, where a doubled close mark stands for
// itself. Returns the index after the closing mark.
int readQuoted(const QString& sql, int start, QChar close, QString& out) {
    int i = start + 1;
    while (i < sql.size()) {
        if (sql.at(i) == close) {
            if (i + 1 < sql.size() && sql.at(i + 1) == close && close != QLatin1Char(']')) {
                out += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        out += sql.at(i++);
    }
    throw makeError(kSyntaxError, sql);
}

// Functions of the dialect under SQLite's names (ours where SQLite has none).
const char* functionName(const QString& word) {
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
    return nullptr;
}

}  // namespace

bool Token::isWord(const char* word) const {
    return kind == TokenKind::Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool Token::isSymbol(const char* symbol) const {
    return kind == TokenKind::Symbol && text == QLatin1String(symbol);
}

std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> tokens;
    int depth = 0;
    int i = 0;
    const int n = static_cast<int>(sql.size());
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
            QString text;
            i = readQuoted(sql, i, c, text);
            push(TokenKind::String, text);
        } else if (c == QLatin1Char('`')) {
            QString name;
            i = readQuoted(sql, i, c, name);
            push(TokenKind::Name, name);
        } else if (c == QLatin1Char('#')) {
            const int end = sql.indexOf(QLatin1Char('#'), i + 1);
            if (end < 0) throw makeError(kSyntaxError, sql);
            push(TokenKind::Date, sql.mid(i + 1, end - i - 1));
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql.at(i + 1).isDigit())) {
            // A number, unless letters follow that make it a name (20vetrask).
            int j = i;
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == QLatin1Char('.'))) ++j;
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
        } else if (c == QLatin1Char('?')) {
            push(TokenKind::Param, QStringLiteral("?"));
            ++i;
        } else {
            QString sym(c);
            if (i + 1 < n) {
                const QString two = sql.mid(i, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") ||
                    two == QLatin1String(">=") || two == QLatin1String("!=")) {
                    sym = two;
                }
            }
            if (sym == QLatin1String("(")) {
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

std::vector<Token> translate(std::vector<Token> tokens) {
    std::vector<Token> out;
    out.reserve(tokens.size());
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
        Token t = tokens[i];
        if (t.kind == TokenKind::Word) {
            const Token* next = nextSolid(i);
            const Token* prev = lastSolid();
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
            if (t.text == QLatin1String("&")) {
                t.text = QStringLiteral("||");
            } else if (t.text == QLatin1String("*")) {
                // "delete * from" of the dialect is SQLite's "delete from".
                const Token* prev = lastSolid();
                if (prev && prev->isWord("delete")) continue;
            }
        } else if (t.kind == TokenKind::Date) {
            const auto d = parseDate(t.text);
            if (!d) throw makeError(kSyntaxError, QLatin1Char('#') + t.text + QLatin1Char('#'));
            t = {TokenKind::String, dateStorageText(*d), t.depth};
        }
        out.push_back(std::move(t));
    }
    return out;
}

QString render(const std::vector<Token>& tokens) {
    QString sql;
    for (const Token& t : tokens) {
        switch (t.kind) {
            case TokenKind::Name:
                sql += quoteSqliteIdentifier(t.text);
                break;
            case TokenKind::String:
                sql += quoteText(t.text);
                break;
            case TokenKind::Date:
                sql += QLatin1Char('#') + t.text + QLatin1Char('#');
                break;
            default:
                sql += t.text;
        }
    }
    return sql;
}

}  // namespace platform::db::sql
