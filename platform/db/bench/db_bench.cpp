// Speed of the engine layer beside the same work done straight through
// SQLite, on a card table of 200,000 rows with ten user fields. Prints the
// time ratio of each pair on its own line.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "testsupport/ratio_reporter.h"

namespace db = platform::db;

namespace {

// The card generator multiplies the card number by 7919 in plain int: the largest product here is
// 199,999 * 7919 = 1,583,792,081, which fits, but from about 271,000 cards on it would overflow.
// The labels in main spell out 200,000 as text and have to follow a change here.
constexpr int kCards = 200000;
const QString kSorted = QStringLiteral("select * from [T] order by [Titre]");

// Builds one column definition. The size stays 0 for the types that are given no length in
// cardTable, and empty texts are allowed in every column made here.
db::FieldDef field(const char* name, db::FieldType type, int size = 0, long attributes = 0) {
    db::FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = type;
    f.size = size;
    f.allowZeroLength = true;
    f.attributes = attributes;
    return f;
}

db::TableDef cardTable(const QString& name) {
    db::TableDef t;
    t.name = name;
    // The order of this list is a contract: AddNewUpdate sets fields 0 to 9 by position, and
    // indexedCopy copies rows from T to S by position. The auto-increment column stands last so
    // that the ten user fields keep those numbers; neither way of writing gives it a value.
    t.fields = {field("Titre", db::FieldType::Text, 100),
                field("Auteur", db::FieldType::Text, 50),
                field("Lieu", db::FieldType::Text, 50),
                field("Annee", db::FieldType::Long),
                field("Prix", db::FieldType::Currency),
                field("Taille", db::FieldType::Double),
                field("Prise", db::FieldType::Date),
                field("Couleur", db::FieldType::Boolean),
                field("Code", db::FieldType::Text, 20),
                field("Note", db::FieldType::Memo),
                field("stock$Refunique", db::FieldType::Long, 0, db::kAutoIncrField)};
    return t;
}

// The values of card i, the same for both ways of writing.
struct Card {
    QString titre, auteur, lieu, code, note;
    int annee;
    double prix, taille;
    QString prise;
    bool couleur;
};

// Derives a card from its number alone, with no random source, so both ways of writing store the
// same rows and each run sorts the same data.
Card card(int i) {
    static const char* words[] = {"été",    "Eglise", "pont", "Église",
                                  "moulin", "écluse", "Zoo",  "arbre"};
    Card c;
    // For i = 3 the title is "écluse 23757 Église": word 21 % 8 = 5, then 3 * 7919, then word 3.
    // As 7919 shares no factor with 200,000, each card gets a different number in the middle. The
    // titles therefore have no ties, and the last card of the sorted set is one definite row.
    c.titre = QStringLiteral("%1 %2 %3")
                  .arg(QString::fromUtf8(words[(i * 7) % 8]))
                  .arg((i * 7919) % kCards)
                  .arg(QString::fromUtf8(words[i % 8]));
    c.auteur = QStringLiteral("Auteur %1").arg(i % 500);
    c.lieu = QStringLiteral("Lieu %1").arg(i % 97);
    c.code = QStringLiteral("C%1").arg(i);
    c.note = QStringLiteral("Une note assez courte pour la carte %1.").arg(i);
    c.annee = 1900 + i % 120;
    // Prices run from 0 to 249.75 in steps of a quarter, which a double holds exactly. Scaling to
    // ten-thousandths then loses nothing: card 7 costs 1.75, stored by insertDirect as 17500.
    c.prix = (i % 1000) / 4.0;
    c.taille = i * 0.5;
    // The fixed digits in the pattern keep each date valid and of equal length: years 2010 to
    // 2019, months 01 to 09, days 10 to 18. Card 25 gives "2015-08-17 10:00:00".
    c.prise = QStringLiteral("20%1-0%2-1%3 10:00:00").arg(10 + i % 10).arg(1 + i % 9).arg(i % 9);
    c.couleur = i % 2;
    return c;
}

// SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. It is needed because the UTF-8
// buffer dies when this function returns, before the statement is stepped.
void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The column order here fixes the parameter numbers 1 to 10 bound in insertDirect. The table name
// is filled in by snprintf, since SQL has no parameter for a name.
const char* kInsert =
    "INSERT INTO \"%s\" (Titre, Auteur, Lieu, Annee, Prix, Taille, Prise, Couleur, Code, Note) "
    "VALUES (?,?,?,?,?,?,?,?,?,?)";

// Writes cards 0 to count - 1 with one prepared statement inside one transaction; without the
// transaction each row would be committed by itself. As it issues its own BEGIN, it must be called
// with no transaction open on the handle, because SQLite does not nest them.
void insertDirect(sqlite3* h, const char* table, int count) {
    char sql[300];
    std::snprintf(sql, sizeof sql, kInsert, table);
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    for (int i = 0; i < count; ++i) {
        const Card c = card(i);
        bindText(s, 1, c.titre);
        bindText(s, 2, c.auteur);
        bindText(s, 3, c.lieu);
        sqlite3_bind_int(s, 4, c.annee);
        sqlite3_bind_int64(s, 5, std::llround(c.prix * 10000.0));  // Currency: ten-thousandths
        sqlite3_bind_double(s, 6, c.taille);
        bindText(s, 7, c.prise);
        sqlite3_bind_int(s, 8, c.couleur ? -1 : 0);
        bindText(s, 9, c.code);
        bindText(s, 10, c.note);
        if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        // The reset makes the statement ready to run again. It leaves the old bindings in place,
        // which does no harm as the loop binds all ten anew for each card.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// The database of the run, with the card table filled once.
struct Fixture {
    // Declared first because path is computed from it, and so destroyed last: the destructor
    // closes raw, then base goes, and the directory is removed after both.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("bench.mdb"));
    db::Database base;
    sqlite3* raw = nullptr;

    Fixture() {
        base = db::Database::create(path);
        base.createTable(cardTable(QStringLiteral("T")));
        // The table is filled through the engine's own handle before the second connection opens,
        // so raw finds the table and its committed rows from the start.
        insertDirect(base.handle(), "T", kCards);
        // The direct side: a connection of its own with the same collation.
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite keeps collations and functions per connection, so what is registered on the
        // engine's connection is unknown to this one until this call.
        db::registerTextFunctions(raw);
    }
    ~Fixture() { sqlite3_close_v2(raw); }
};

Fixture& fixture() {
    // Built on the first call and shared by the whole run. Each benchmark calls this before its
    // timed loop, so filling the table is not counted in the time of whichever runs first.
    static Fixture f;
    return f;
}

void DynasetSortedLast(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        // The set is opened anew in each iteration, so the time covers the opening and the sort as
        // well as the move. All fields are then turned into text, as directLast does with its
        // columns.
        auto rs = f.base.openRecordset(kSorted, db::RecordsetType::Dynaset);
        rs.moveLast();
        QString titre;
        for (int i = 0; i < rs.fieldCount(); ++i) titre += rs.field(i).toString();
        benchmark::DoNotOptimize(titre);
    }
}

// The last card of the sorted set read straight, with the count of the set
// that gives its position (what moving to the last record tells): the
// engine's own plans for the count and the one row wanted.
void directLast(const char* table, benchmark::State& state) {
    auto& f = fixture();
    // Descending order with LIMIT 1 gives the row that an ascending set has at its end, without
    // producing the rows before it. The two agree because no two titles are equal.
    const std::string sql =
        std::string("SELECT * FROM \"") + table + "\" ORDER BY \"Titre\" DESC LIMIT 1";
    const std::string count = std::string("SELECT count(*) FROM \"") + table + "\"";
    for (auto _ : state) {
        sqlite3_stmt* c = nullptr;
        sqlite3_prepare_v2(f.raw, count.c_str(), -1, &c, nullptr);
        sqlite3_step(c);
        benchmark::DoNotOptimize(sqlite3_column_int(c, 0));
        sqlite3_finalize(c);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.raw, sql.c_str(), -1, &s, nullptr);
        QString titre;
        if (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(s); ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                // An SQL NULL comes back as a null pointer and adds nothing to the text.
                titre += QString::fromUtf8(t ? t : "");
            }
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(titre);
    }
}
void DirectSortedLast(benchmark::State& state) { directLast("T", state); }

// A copy S of the card table that has a sort index on Titre.
void indexedCopy(Fixture& f) {
    // The copy is made once and kept for the run. Both indexed benchmarks ask for it before their
    // timed loops, so either can run alone or first.
    if (!f.base.hasTable(QStringLiteral("S"))) {
        f.base.createTable(cardTable(QStringLiteral("S")));
        // SELECT * fits here because both tables are made from the same definition; the values of
        // the auto-increment column are copied along with the rest.
        sqlite3_exec(f.base.handle(), "INSERT INTO \"S\" SELECT * FROM \"T\"", nullptr, nullptr,
                     nullptr);
        // Creating the index after the rows are in builds it in one pass instead of updating it at
        // each insert.
        f.base.createSortIndex(QStringLiteral("S"), QStringLiteral("Titre"));
    }
}

// The same set on the copy that has a sort index.
void DynasetSortedLastIndexed(benchmark::State& state) {
    auto& f = fixture();
    indexedCopy(f);
    for (auto _ : state) {
        auto rs = f.base.openRecordset(QStringLiteral("select * from [S] order by [Titre]"),
                                       db::RecordsetType::Dynaset);
        rs.moveLast();
        QString titre;
        for (int i = 0; i < rs.fieldCount(); ++i) titre += rs.field(i).toString();
        benchmark::DoNotOptimize(titre);
    }
}

void DirectSortedLastIndexed(benchmark::State& state) {
    indexedCopy(fixture());
    directLast("S", state);
}

// Every field of every row of the table, through a set walked to its end.
void walk(db::RecordsetType type, benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto rs = f.base.openRecordset(QStringLiteral("select * from [T]"), type);
        const int n = rs.fieldCount();
        // The tally gives the reads a result that is handed to DoNotOptimize, so the compiler
        // cannot drop them. DirectWalk counts the same way.
        qint64 nulls = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < n; ++i) nulls += rs.field(i).isNull();
        }
        benchmark::DoNotOptimize(nulls);
    }
}
void SnapshotWalk(benchmark::State& state) { walk(db::RecordsetType::Snapshot, state); }
void DynasetWalk(benchmark::State& state) { walk(db::RecordsetType::Dynaset, state); }

// Serves as the direct side for both the snapshot and the dynaset walk. Preparing the statement
// lies inside the timed loop, as opening the set does in walk.
void DirectWalk(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.raw, "SELECT * FROM \"T\"", -1, &s, nullptr);
        const int n = sqlite3_column_count(s);
        // Each value as what it is stored as: texts made into strings.
        qint64 nulls = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                // SQLite types each value, not each column, so the storage class is asked for
                // every cell. A price, for instance, arrives as an integer of ten-thousandths.
                switch (sqlite3_column_type(s, i)) {
                    case SQLITE_INTEGER:
                        benchmark::DoNotOptimize(sqlite3_column_int64(s, i));
                        break;
                    case SQLITE_FLOAT:
                        benchmark::DoNotOptimize(sqlite3_column_double(s, i));
                        break;
                    case SQLITE_NULL:
                        ++nulls;
                        break;
                    default: {
                        // The text is fetched before its byte count, since sqlite3_column_text may
                        // convert the value and the count must describe the converted form.
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
                        QString text = QString::fromUtf8(t, sqlite3_column_bytes(s, i));
                        benchmark::DoNotOptimize(text);
                    }
                }
            }
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(nulls);
    }
}

void TableCount(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto rs = f.base.openRecordset(QStringLiteral("T"), db::RecordsetType::Table);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void DirectCount(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.raw, "SELECT count(*) FROM \"T\"", -1, &s, nullptr);
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
    }
}

// Gives each iteration an empty table N, whatever the one before left behind. Both callers pause
// the clock around it, so dropping up to 200,000 rows is not measured.
void freshTable(Fixture& f) {
    if (f.base.hasTable(QStringLiteral("N"))) f.base.deleteTable(QStringLiteral("N"));
    f.base.createTable(cardTable(QStringLiteral("N")));
}

void AddNewUpdate(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        freshTable(f);
        state.ResumeTiming();
        // One transaction spans all the cards, to match the BEGIN and COMMIT in insertDirect;
        // otherwise the pair would compare commits rather than writing.
        f.base.begin();
        auto rs = f.base.openRecordset(QStringLiteral("N"), db::RecordsetType::Table);
        for (int i = 0; i < kCards; ++i) {
            const Card c = card(i);
            rs.addNew();
            rs.setField(0, c.titre);
            rs.setField(1, c.auteur);
            rs.setField(2, c.lieu);
            rs.setField(3, c.annee);
            // The price is passed as a plain amount, whereas insertDirect does the scaling to
            // ten-thousandths itself.
            rs.setField(4, c.prix);
            rs.setField(5, c.taille);
            rs.setField(6, c.prise);
            rs.setField(7, c.couleur);
            rs.setField(8, c.code);
            rs.setField(9, c.note);
            rs.update();
        }
        f.base.commit();
    }
}

void DirectInsert(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        freshTable(f);
        state.ResumeTiming();
        // Writes through the engine's connection and not through raw, so both sides of the pair
        // work on the same connection.
        insertDirect(f.base.handle(), "N", kCards);
    }
}

}  // namespace

// Google Benchmark appends "/iterations:5" to the name when the count is fixed. The strings in
// main contain that suffix, so a changed count has to be changed there too.
BENCHMARK(DynasetSortedLast)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectSortedLast)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DynasetSortedLastIndexed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectSortedLastIndexed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SnapshotWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DynasetWalk)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DirectWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TableCount)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(DirectCount)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(AddNewUpdate)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(DirectInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

// Runs the benchmarks, then compares their times in pairs. The exit code is 1 when at least one
// limited pair is over its limit, so a script can act on it.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::pair<const char*, const char*> pairs[] = {
        {"DynasetSortedLast/iterations:5", "DirectSortedLast/iterations:5"},
        {"DynasetSortedLastIndexed/iterations:5", "DirectSortedLastIndexed/iterations:5"},
        {"TableCount/iterations:50", "DirectCount/iterations:50"},
        {"AddNewUpdate/iterations:2", "DirectInsert/iterations:2"},
        {"SnapshotWalk/iterations:3", "DirectWalk/iterations:3"},
        {"DynasetWalk/iterations:1", "DirectWalk/iterations:3"},
    };
    // Matched to pairs by index, so the two lists must keep the same order and length.
    const char* labels[] = {"sorted dynaset, move last, read the card",
                            "the same with a sort index",
                            "record count of the table",
                            "200,000 cards added with add and update",
                            "snapshot of 200,000 cards read to the end",
                            "dynaset of 200,000 cards read to the end"};
    int i = 0;
    int over = 0;
    for (const auto& [ours, direct] : pairs) {
        // A pair whose ratio is not above 0 prints no line and cannot fail the run. The index
        // still advances below, which keeps the later labels with their pairs.
        if (const double r = reporter.ratio(ours, direct); r > 0) {
            // A dynaset looks for other users' changes at every move: no limit.
            const bool limited = std::string(ours).rfind("DynasetWalk", 0) != 0;
            // The test uses the unrounded ratio: exactly 2 passes, while 2.004 is printed as 2.00
            // and still marked as over.
            const bool missed = limited && r > 2;
            over += missed;
            std::printf("ratio %s / SQLite directly: %.2f%s%s\n", labels[i], r,
                        limited ? " (limit 2)" : "", missed ? "  OVER" : "");
        }
        ++i;
    }
    // These two times are for reading only: the goal of 100 ms has no influence on the exit code.
    const auto ms = [&](const char* name) { return reporter.seconds[name] * 1000; };
    std::printf(
        "sorted on Titre, opened and moved to the last card: %.1f ms without an index, "
        "%.1f ms with a sort index (goal 100 ms)\n",
        ms("DynasetSortedLast/iterations:5"), ms("DynasetSortedLastIndexed/iterations:5"));
    benchmark::Shutdown();
    return over > 0 ? 1 : 0;
}
