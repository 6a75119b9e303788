// Speed of a search: Lancer_Recherche of two conditions joined by AND on a
// catalogue of 200,000 cards with ten user fields, until Ouvrir_Selection has
// opened and counted the set found, beside the bare count query and the bare
// set query run straight through SQLite with the same collation and like().
// Speed of the values offered under a search dialog's value box:
// Remplir_Valeurs until the box is filled, for a Text field of 20,000
// distinct values beside the bare select distinct, and for a Memo of
// comma-separated words out of 5,000 beside the bare read of the column.
// Prints the time ratios on lines of their own.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>

#include "core/schema.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/db/collation.h"
#include "platform/db/db.h"
#include "search/dialogue_recherche.h"
#include "search/recherche.h"
#include "search/valeurs_champ.h"
#include "testsupport/bench_main.h"
#include "testsupport/mesure_bench.h"
#include "views/selection.h"

namespace db = platform::db;

namespace {

constexpr int kCards = 200000;
const QString kTable = QStringLiteral("Photos");

// A search dialog with nothing to show: the search only closes its window.
class Sans_Fenetre : public Dialogue_Recherche {
  public:
    // No control is offered at all, so the search has to run from the globals that LancerRecherche
    // sets before it.
    QWidget* Fenetre() override { return nullptr; }
    QWidget* Champs() override { return nullptr; }
    QWidget* Operateurs() override { return nullptr; }
    QComboBox* valeur() override { return nullptr; }
    QComboBox* optionrech() override { return nullptr; }
    QPushButton* Bouton_OK() override { return nullptr; }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone before the
// statement is stepped. The length is in bytes, not characters.
void bindText(sqlite3_stmt* s, int i, const QString& t) {
    const QByteArray u = t.toUtf8();
    sqlite3_bind_text(s, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
}

// The cards, written straight into the card table in one transaction.
void fill(sqlite3* h) {
    static const char* words[] = {"été",    "Eglise", "pont", "Église",
                                  "moulin", "écluse", "Zoo",  "arbre"};
    // One transaction saves a commit for each of the 200,000 inserts.
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    // The mark is the constant 0 in the text, so parameter 11 is the protection level.
    sqlite3_prepare_v2(h,
                       "INSERT INTO \"Photos\" (Titre, Auteur, Lieu, Annee, Prix, Taille, Prise, "
                       "Couleur, Code, Note, \"stock$mark\", \"stock$Protection\") "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,0,?)",
                       -1, &s, nullptr);
    // Card 6 gets the title "pont 47514 Zoo": 42 % 8 = 2 picks "pont" and 6 * 7919 = 47514. 7919
    // shares no factor with 200,000, so the numbers in the titles are distinct. The largest
    // product, 199,999 * 7919, is about 1.58 billion and fits an int; beyond some 271,000 cards it
    // would not.
    for (int i = 0; i < kCards; ++i) {
        bindText(s, 1,
                 QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUtf8(words[(i * 7) % 8]))
                     .arg((i * 7919) % kCards)
                     .arg(QString::fromUtf8(words[i % 8])));
        bindText(s, 2, QStringLiteral("Auteur %1").arg(i % 500));
        bindText(s, 3, QStringLiteral("Lieu %1").arg(i % 97));
        sqlite3_bind_int(s, 4, 1900 + i % 120);
        // Steps of 0.25 from 0 to 249.75; i % 1000 = 51 gives 127500, or 12.75, the first price
        // above 12.5.
        sqlite3_bind_int64(s, 5, (i % 1000) * 2500);  // Currency: ten-thousandths
        sqlite3_bind_double(s, 6, i * 0.5);
        // Each part has a fixed width and stays in range, months 01 to 09 and days 10 to 18: card
        // 13 gives "2013-05-14 10:00:00".
        bindText(
            s, 7,
            QStringLiteral("20%1-0%2-1%3 10:00:00").arg(10 + i % 10).arg(1 + i % 9).arg(i % 9));
        sqlite3_bind_int(s, 8, i % 2 ? -1 : 0);
        // 20,000 distinct codes; notes of comma-separated words out of 5,000,
        // in either case.
        bindText(s, 9, QStringLiteral("C%1").arg((i * 7) % 20000));
        // Card 1 gets "mot31, Mot20 ,mot1,, mot20": stray blanks, an empty item and one word twice
        // in different case, which splitting the Memo into words has to cope with.
        bindText(s, 10,
                 QStringLiteral("mot%1, Mot%2 ,mot%3,, mot%4")
                     .arg((i * 31) % 5000)
                     .arg((i * 17 + 3) % 5000)
                     .arg(i % 5000)
                     .arg((i * 13 + 7) % 5000));
        // One card in 50 has level 3, 4,000 in all, so the queries that leave this level out still
        // read 196,000.
        sqlite3_bind_int(s, 11, i % 50 == 0 ? 3 : 0);
        if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
        // A statement has to be reset before new values can be bound to it.
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
}

// The catalogue database of the run, with its card table filled once.
struct Fixture {
    // Declared first and so destroyed last: the directory is removed after the destructor body has
    // closed both connections.
    QTemporaryDir dir;
    // A second connection to the same file, used by the bare queries.
    sqlite3* raw = nullptr;
    QString critere;

    Fixture() {
        testsupport::Dossiers_Programme(dir.path(), QStringLiteral(ORVANTEL_RESOURCES_DIR));
        Chemin_Base = dir.filePath(QStringLiteral("catalogue.mdb"));
        {
            // The inner block ends the creating Database object before the file is opened again as
            // Base_Courante.
            db::Database base = db::Database::create(Chemin_Base);
            Creer_Table_Registre(base);
        }
        Base_Courante = db::Database::open(Chemin_Base);
        Base_Ouverte = true;
        // The second value is the field type. The same codes are passed again further down and
        // have to agree: 10 for Titre and Code, 5 for Prix, 12 for Note.
        Champs_Structure = {
            {QStringLiteral("Titre"), 10, 100, -1}, {QStringLiteral("Auteur"), 10, 50, -1},
            {QStringLiteral("Lieu"), 10, 50, -1},   {QStringLiteral("Annee"), 4, 0, -1},
            {QStringLiteral("Prix"), 5, 0, -1},     {QStringLiteral("Taille"), 7, 0, -1},
            {QStringLiteral("Prise"), 8, 0, -1},    {QStringLiteral("Couleur"), 1, 0, -1},
            {QStringLiteral("Code"), 10, 20, -1},   {QStringLiteral("Note"), 12, 0, -1}};
        Creer_Table_Fiches(kTable);
        Catalogue_Courant = kTable;
        Mettre_A_Jour_Champs_Systeme();
        fill(Base_Courante.handle());
        // fill() writes through the raw handle, so the card count is set by hand.
        Nb_Fiches = kCards;
        // No view loaded: the set is opened by the benchmark itself.
        Type_Vue = 0;
        // Two conditions as the multi-criteria dialog joins them.
        const QLocale fr(QLocale::French, QLocale::France);
        // The French locale makes "12,5" mean 12.5, stored as 125000 in ten-thousandths, which is
        // the bound the bare query writes out.
        critere = QLatin1Char('(') +
                  Fragment_SQL(QStringLiteral("Titre"), 10, QStringLiteral("comme"),
                               QStringLiteral("*pont*"), fr) +
                  QStringLiteral(") AND (") +
                  Fragment_SQL(QStringLiteral("Prix"), 5, QStringLiteral(">"),
                               QStringLiteral("12,5"), fr) +
                  QLatin1Char(')');
        sqlite3_open_v2(Chemin_Base.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        // The built-in LIKE of SQLite takes "*" as an ordinary character, so '*pont*' needs the
        // registered functions on this connection too.
        db::registerTextFunctions(raw);
    }
    ~Fixture() {
        // The recordset is closed before the database it was opened on.
        Rs_Mosaique.close();
        Base_Courante.close();
        sqlite3_close_v2(raw);
    }
};

Fixture& fixture() {
    // Built on the first call and shared by the benchmarks after that, so the table is filled once
    // per run.
    static Fixture f;
    return f;
}

void LancerRecherche(benchmark::State& state) {
    auto& f = fixture();
    Sans_Fenetre dialogue;
    for (auto _ : state) {
        // A search leaves Mode_Selection at 2 and its criterion in the globals. They are put back
        // each turn so that every iteration starts from the same state.
        Mode_Selection = 0;
        Critere_Recherche.clear();
        Critere_En_Cours = f.critere;
        Clause_Application.clear();
        Lancer_Recherche(dialogue);
        Ouvrir_Selection();
        // An empty result would make the timing meaningless, so it is reported as an error.
        if (Mode_Selection != 2 || Nb_Selection == 0) state.SkipWithError("nothing found");
        benchmark::DoNotOptimize(Nb_Selection);
    }
    state.counters["cards"] = Nb_Selection;
}

// Steps through the whole result and returns the number of rows without reading a column.
int step(sqlite3* h, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    int n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) ++n;
    sqlite3_finalize(s);
    return n;
}

void DirectCountAndSet(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        // Titles containing "pont" are those with i % 4 = 2, and the price keeps i % 1000 > 50.
        // That makes 237 cards in each 1,000, so the set query below returns 47,400 rows; this
        // count leaves out the 1,800 of level 3 and gives 45,600.
        sqlite3_prepare_v2(f.raw,
                           "SELECT count(*) FROM \"Photos\" WHERE ((\"Titre\" LIKE '*pont*') AND "
                           "(\"Prix\" > 125000)) AND (\"stock$Protection\" <> 3)",
                           -1, &s, nullptr);
        sqlite3_step(s);
        benchmark::DoNotOptimize(sqlite3_column_int(s, 0));
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(step(
            f.raw,
            "SELECT * FROM \"Photos\" WHERE ((\"Titre\" LIKE '*pont*') AND (\"Prix\" > 125000))"));
    }
}

// A dialog whose field list holds the one field looked at.
class Boite_Valeurs : public Dialogue_Recherche {
  public:
    // Both widgets are children of fenetre_, which deletes them. The row is selected here so that
    // the list has a current field.
    explicit Boite_Valeurs(const QString& champ) {
        champs_ = new QListWidget(&fenetre_);
        champs_->addItem(champ);
        champs_->setCurrentRow(0);
        valeur_ = new QComboBox(&fenetre_);
        valeur_->setEditable(true);
    }
    QWidget* Fenetre() override { return &fenetre_; }
    QWidget* Champs() override { return champs_; }
    QWidget* Operateurs() override { return nullptr; }
    QComboBox* valeur() override { return valeur_; }
    QComboBox* optionrech() override { return nullptr; }
    QPushButton* Bouton_OK() override { return nullptr; }

  private:
    QWidget fenetre_;
    QListWidget* champs_;
    QComboBox* valeur_;
};

void Valeurs(benchmark::State& state, const QString& champ, int type) {
    // Called for its effect: the database and the globals must exist before values are read.
    fixture();
    // LancerRecherche leaves its criterion here; clearing it makes the result independent of the
    // order in which the benchmarks run.
    Critere_En_Cours.clear();
    Boite_Valeurs dialogue(champ);
    for (auto _ : state) {
        Remplir_Valeurs(type, dialogue, 2, QString());
        benchmark::DoNotOptimize(dialogue.valeur()->count());
    }
    state.counters["values"] = dialogue.valeur()->count();
}

void ValeursTexte(benchmark::State& state) { Valeurs(state, QStringLiteral("Code"), 10); }
void ValeursMemo(benchmark::State& state) { Valeurs(state, QStringLiteral("Note"), 12); }

// The rows of a query read as texts, straight through SQLite.
void Lire_Textes(benchmark::State& state, const char* sql) {
    auto& f = fixture();
    for (auto _ : state) {
        // Prepared inside the loop, so compiling the query is part of the time measured.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(f.raw, sql, -1, &s, nullptr);
        qint64 octets = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            // Asked for after sqlite3_column_text, so the size is that of the UTF-8 text just
            // read.
            octets += sqlite3_column_bytes(s, 0);
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(octets);
    }
}

// Codes repeat every 20,000 cards, a multiple of 50, so a code on a level-3 card occurs on no
// other level. The filter thus removes 400 codes and leaves 19,600.
void DirectDistinct(benchmark::State& state) {
    Lire_Textes(state,
                "SELECT DISTINCT \"Code\" FROM \"Photos\" WHERE (\"stock$Protection\" <> 3)");
}
void DirectMemo(benchmark::State& state) {
    Lire_Textes(state, "SELECT \"Note\" FROM \"Photos\" WHERE (\"stock$Protection\" <> 3)");
}

}  // namespace

// The fixed iteration count becomes part of the benchmark's name, hence the "/iterations:5" in
// main; the two have to change together.
BENCHMARK(ValeursTexte)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectDistinct)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ValeursMemo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectMemo)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LancerRecherche)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DirectCountAndSet)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    // Pairs each measured operation with its bare SQLite counterpart by name and prints a line
    // only for a ratio above 0. The limit is just part of the printed text; the exit status is
    // what runBenchmarks returns.
    return testsupport::runBenchmarks(argc, argv, [](const testsupport::RatioReporter& reporter) {
        if (const double r =
                reporter.ratio("LancerRecherche/iterations:5", "DirectCountAndSet/iterations:5");
            r > 0) {
            std::printf(
                "ratio search of two conditions / SQLite count and set directly: %.2f "
                "(limit 3)\n",
                r);
        }
        if (const double r =
                reporter.ratio("ValeursTexte/iterations:5", "DirectDistinct/iterations:5");
            r > 0) {
            std::printf("ratio values of a Text field / SQLite select distinct: %.2f (limit 3)\n",
                        r);
        }
        if (const double r = reporter.ratio("ValeursMemo/iterations:5", "DirectMemo/iterations:5");
            r > 0) {
            std::printf("ratio words of a Memo field / SQLite read of the column: %.2f (limit 3)\n",
                        r);
        }
    });
}
