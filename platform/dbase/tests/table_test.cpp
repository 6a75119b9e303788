/*
 * Writes small dBase files into the fixture's folder with the testsupport helpers, opens them
 * through dbase::Table and compares what the cursor gives back: types, values, movement, deleted
 * rows, memos and code pages. Most tests follow the same path, writeDbf() and then Table::open(),
 * where the table is named without its extension. Damage is made by patching bytes of a sound file
 * at known offsets, so those cases depend on the exact layout of the table they write. The last
 * test leaves tables aside and holds dbase::Decoder against iconv or against texts written out.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "platform/db/errors.h"
#include "platform/dbase/codepage.h"
#include "platform/dbase/table.h"
#include "testsupport/dbf_files.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
namespace dbase = platform::dbase;
using db::FieldType;
using db::Value;
using testsupport::DbfField;
using testsupport::DbfOptions;
using testsupport::DbfRow;

namespace {

class DbaseTableTest : public testsupport::FolderTest {
  protected:
    QString dossier() const { return folders.root(); }
    QString fichier(const QString& nom) const { return folders.path(nom); }

    // The error number of opening `nom`, 0 when it opens.
    int erreur(const QString& nom) const {
        // The table opened here is dropped at once, so only what open() itself checks can give a
        // number. An exception of another type is not caught and fails the test that called.
        try {
            dbase::Table::open(dossier(), nom);
            return 0;
        } catch (const platform::Error& e) {
            return e.number();
        }
    }
};

// The order counts: the tests below address these columns by number, from 0 for TITRE to 6 for
// BLOB, and the rows list their values in the same order.
const std::vector<DbfField> kChamps = {
    {"TITRE", 'C', 20}, {"PRIX", 'N', 10, 2}, {"POIDS", 'F', 12, 3}, {"VU", 'L', 1},
    {"PRISE", 'D', 8},  {"NOTE", 'M', 10},    {"BLOB", 'B', 10},
};

TEST_F(DbaseTableTest, EveryTypeReadsAsTheEngineGaveItAndDeletedRowsAreNotRows) {
    // French writes decimals with a comma while the rows below use a point; the table is opened
    // with this locale as the default.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Four rows are written and three are expected: the second is marked deleted, and the third
    // leaves every column empty.
    const std::vector<DbfRow> lignes = {
        {"  Pont neuf", "1.5", "-2.250", "T", "20210314", "Une note\r\nsur deux lignes", "x"},
        {"efface", "9", "9", "F", "20000101", "perdue", "y"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
        {"Moulin  ", "  12", "1e3", "n", "19991231", std::nullopt, "z"},
    };
    ASSERT_TRUE(testsupport::writeDbf(fichier("Photos.dbf"), kChamps, lignes, [] {
        auto o = DbfOptions::page("LDID/87");
        // Row numbers here count from 0 over the rows as written, so 1 is the row "efface".
        o.deleted = {1};
        return o;
    }()));
    dbase::Table t = dbase::Table::open(dossier(), QStringLiteral("Photos"));
    QLocale::setDefault(QLocale::c());

    ASSERT_EQ(t.fieldCount(), 7);
    // One entry a column of kChamps. N and F share a type and a size of 8, not their widths of 10
    // and 12 in the file; only the text column keeps its width. The B column has type 0.
    const int types[] = {10, 7, 7, 1, 8, 12, 0};
    const int tailles[] = {20, 8, 8, 1, 8, 0, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.fields()[static_cast<size_t>(i)].type, types[i]) << i;
        EXPECT_EQ(t.fields()[static_cast<size_t>(i)].size, tailles[i]) << i;
    }
    // Names are matched whatever their case, and an unknown name gives -1 here, whereas field()
    // throws for it further down.
    EXPECT_EQ(t.fieldIndex(QStringLiteral("prise")), 4);
    EXPECT_EQ(t.fieldIndex(QStringLiteral("absent")), -1);

    ASSERT_EQ(t.recordCount(), 3);
    // Leading spaces belong to the value; trailing ones do not, as "Moulin  " shows below.
    EXPECT_EQ(t.field(QStringLiteral("titre")), Value("  Pont neuf"));
    EXPECT_EQ(t.field(1), Value(1.5));
    EXPECT_EQ(t.field(2), Value(-2.25));
    EXPECT_EQ(t.field(3), Value(true));
    EXPECT_EQ(t.field(4), Value(QDate(2021, 3, 14)));
    EXPECT_EQ(t.field(5), Value::memo(QStringLiteral("Une note\r\nsur deux lignes")));
    // The column was written with "x" and still reads as null: a B column yields no value.
    EXPECT_TRUE(t.field(6).isNull());

    t.moveNext();
    // An empty column is null in every type, the logical one included: it does not become false,
    // zero or an empty text.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(t.field(i).isNull()) << i;

    t.moveNext();
    EXPECT_EQ(t.field(0), Value("Moulin"));
    // The number was written as "  12", padded on the left; the next one, "1e3", shows that an
    // exponent is accepted, and "n" in lower case reads as false.
    EXPECT_EQ(t.field(1), Value(12.0));
    EXPECT_EQ(t.field(2), Value(1000.0));
    EXPECT_EQ(t.field(3), Value(false));
    EXPECT_EQ(t.field(4), Value(QDate(1999, 12, 31)));
    EXPECT_TRUE(t.field(5).isNull());

    t.moveNext();
    EXPECT_TRUE(t.eof());
    // Past the last row there is no current row, so both reading a field and moving further on
    // throw.
    EXPECT_THROW(t.field(0), platform::Error);
    EXPECT_THROW(t.moveNext(), platform::Error);
    // moveLast() works from the end position. The place counts from 0 over the rows kept, so the
    // last of three is 2.
    t.moveLast();
    EXPECT_EQ(t.absolutePosition(), 2);
    // From row 2 the steps go to 1, to 0 and then before the first row, which sets bof() without
    // throwing.
    t.movePrevious();
    t.movePrevious();
    t.movePrevious();
    EXPECT_TRUE(t.bof());
    t.moveFirst();
    EXPECT_EQ(t.field(QStringLiteral("TITRE")), Value("  Pont neuf"));
    try {
        t.field(QStringLiteral("absent"));
        // FAIL() returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), db::kItemNotFound);
    }
}

// With no rows the cursor is at both ends at once, and even moveFirst() throws, so callers have to
// test eof() before they move.
TEST_F(DbaseTableTest, AnEmptyTableHasNoCurrentRow) {
    ASSERT_TRUE(testsupport::writeDbf(fichier("vide.dbf"), {{"NOM", 'C', 10}}, {}));
    dbase::Table t = dbase::Table::open(dossier(), QStringLiteral("vide"));
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_TRUE(t.bof());
    EXPECT_TRUE(t.eof());
    EXPECT_THROW(t.moveFirst(), platform::Error);
    EXPECT_THROW(t.field(0), platform::Error);
}

// The row without a memo stands between two that have one: it must read as null, and the row after
// it must still find its own text.
TEST_F(DbaseTableTest, DbaseThreeMemosEndAtTheirMark) {
    ASSERT_TRUE(testsupport::writeDbf(fichier("ancien.dbf"), {{"NOM", 'C', 5}, {"TEXTE", 'M', 10}},
                                      {{"a", "premier"}, {"b", std::nullopt}, {"c", "dernier"}},
                                      [] {
                                          DbfOptions o;
                                          o.dbase3Memos = true;
                                          return o;
                                      }()));
    dbase::Table t = dbase::Table::open(dossier(), QStringLiteral("ancien"));
    EXPECT_EQ(t.field(1), Value::memo(QStringLiteral("premier")));
    t.moveNext();
    EXPECT_TRUE(t.field(1).isNull());
    t.moveNext();
    EXPECT_EQ(t.field(1), Value::memo(QStringLiteral("dernier")));
}

TEST_F(DbaseTableTest, TextIsDecodedByTheTablesCodePage) {
    // One table a case. The same bytes go into a text column and into a memo, and both must decode
    // to `attendu`.
    struct Cas {
        const char* table;
        const char* codePage;  // as DbfOptions takes it
        // In these literals a hexadecimal escape runs as long as hexadecimal digits follow. The
        // letter t ends it; a letter from a to f would be taken into the escape and would need the
        // literal split in two.
        QByteArray octets;     // "été", "€" or "Ç" in that code page
        const char* attendu;
        const char* iconv;
    };
    // Byte 0x80 is what tells the pages apart: it is "Ç" in CP850 and "€" in CP1252. With no page
    // given, or an unknown LDID number, the table falls back on CP1252; an unknown name in a .cpg
    // file is refused instead, as the case "page_inconnue" further down shows.
    const Cas cas[] = {
        {"dos", "LDID/2", "\x82t\x82", "été", "CP850"},
        {"ansi", "LDID/87", "\xE9t\xE9 \x80", "été €", "CP1252"},
        {"sans", nullptr, "\xE9t\xE9", "été", "CP1252"},
        {"cpg", "850", "\x80", "Ç", "CP850"},
        {"cpgansi", "ANSI 1252", "\x80", "€", "CP1252"},
        {"utf", "UTF-8", "\xC3\xA9t\xC3\xA9", "été", "UTF-8"},
        {"inconnu", "LDID/240", "\xE9", "é", "CP1252"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.table);
        const QString nom = QString::fromLatin1(c.table);
        ASSERT_TRUE(testsupport::writeDbf(fichier(nom + ".dbf"), {{"NOM", 'C', 10}, {"M", 'M', 10}},
                                          {{c.octets, c.octets}}, DbfOptions::page(c.codePage)));
        dbase::Table t = dbase::Table::open(dossier(), nom);
        EXPECT_EQ(t.codePage(), QString::fromLatin1(c.iconv));
        EXPECT_EQ(t.field(0), Value(QString::fromUtf8(c.attendu)));
        EXPECT_EQ(t.field(1), Value::memo(QString::fromUtf8(c.attendu)));
    }
}

TEST_F(DbaseTableTest, TheFileIsFoundInTheCaseGivenThenInAnyCase) {
    ASSERT_TRUE(testsupport::writeDbf(fichier("a-b.dbf"), {{"NOM", 'C', 10}}, {{"tiret"}}));
    // Each file is written under a plain name and renamed afterwards. The two results differ only
    // by case, so this test needs a file system that tells cases apart: elsewhere the second
    // rename finds its target taken and fails.
    ASSERT_TRUE(testsupport::writeDbf(fichier("x.dbf"), {{"NOM", 'C', 10}}, {{"minuscule"}}));
    ASSERT_TRUE(QFile::rename(fichier("x.dbf"), fichier("Mixte.DBF")));
    ASSERT_TRUE(testsupport::writeDbf(fichier("y.dbf"), {{"NOM", 'C', 10}}, {{"exact"}}));
    ASSERT_TRUE(QFile::rename(fichier("y.dbf"), fichier("MIXTE.dbf")));

    EXPECT_EQ(dbase::Table::open(dossier(), QStringLiteral("a-b")).field(0), Value("tiret"));
    // No file is called exactly Mixte.dbf. The one whose name has the case asked for, Mixte.DBF,
    // must win over MIXTE.dbf, which matches only when case is ignored.
    EXPECT_EQ(dbase::Table::open(dossier(), QStringLiteral("Mixte")).field(0), Value("minuscule"));
    EXPECT_EQ(dbase::Table::open(dossier(), QStringLiteral("MIXTE")).field(0), Value("exact"));
    EXPECT_EQ(erreur(QStringLiteral("absente")), db::kFileNotFound);
}

// Damaged and hostile files: each fails at open with a clear error.
TEST_F(DbaseTableTest, HostileFilesAreRefusedWhenOpened) {
    // `abimer` gets the paths of the table and of its memo file, damages one of them or adds a
    // file beside them, and says whether it managed to. Each case below leaves `erreur` at its
    // default.
    struct Cas {
        const char* nom;
        std::function<bool(const QString& dbf, const QString& dbt)> abimer;
        int erreur = db::kNotInExpectedFormat;
    };
    const auto octet = [](int v) { return QByteArray(1, static_cast<char>(v)); };
    // Numbers in the header are little-endian: `mot` makes the two-byte ones and `long_` the
    // four-byte ones, ready for patchFile().
    const auto mot = [](int v) {
        QByteArray b(2, '\0');
        testsupport::writeLittle(b, 0, static_cast<quint32>(v), 2);
        return b;
    };
    const auto long_ = [](quint32 v) {
        QByteArray b(4, '\0');
        testsupport::writeLittle(b, 0, v, 4);
        return b;
    };
    // The table below: header 32 + 3 * 32 + 1 = 129 bytes, records of
    // 1 + 10 + 5 + 10 = 26 bytes, two records.
    const std::vector<Cas> cas = {
        {"court",
         [](const QString& f, const QString&) { return testsupport::truncateFile(f, 20); }},
        {"version", [&](const QString& f,
                        const QString&) { return testsupport::patchFile(f, 0, octet(0x30)); }},
        {"trop_de_lignes",
         [&](const QString& f, const QString&) { return testsupport::patchFile(f, 4, long_(3)); }},
        {"lignes_immenses",
         [&](const QString& f, const QString&) {
             // With 26 bytes a record, this many records take far more than 32 bits can count, so
             // the size must be worked out in a wider type before it is compared with the file's.
             return testsupport::patchFile(f, 4, long_(0xFFFFFFFFu));
         }},
        {"entete_court",
         [&](const QString& f, const QString&) { return testsupport::patchFile(f, 8, mot(97)); }},
        {"entete_long",
         [&](const QString& f, const QString&) {
             // The header claims 155 bytes, just one record too many, so the data would still
             // start on a record's boundary and only a close check notices.
             return testsupport::patchFile(f, 8, mot(129 + 26));
         }},
        {"entete_au_dela",
         [&](const QString& f, const QString&) {
             // The value fits the two-byte field, whose largest is 65535, but lies far beyond the
             // end of this small file.
             return testsupport::patchFile(f, 8, mot(60000));
         }},
        {"sans_fin", [&](const QString& f,
                         const QString&) { return testsupport::patchFile(f, 128, octet(0x20)); }},
        {"enregistrement",
         [&](const QString& f, const QString&) { return testsupport::patchFile(f, 10, mot(27)); }},
        {"aucun_champ", [&](const QString& f,
                            const QString&) { return testsupport::patchFile(f, 32, octet(0x0D)); }},
        {"nom_long",
         [&](const QString& f, const QString&) {
             // A name has eleven bytes, the last kept for the closing zero. Eleven letters fill
             // them all, up to the type byte that follows at offset 11.
             return testsupport::patchFile(f, 32, QByteArray("ABCDEFGHIJK"));
         }},
        {"nom_vide",
         [&](const QString& f, const QString&) {
             return testsupport::patchFile(f, 32, QByteArray(11, '\0'));
         }},
        {"largeur_nulle",
         [&](const QString& f, const QString&) {
             // Offset 16 of a field's 32-byte description is its width; 32 is where the first
             // description starts.
             return testsupport::patchFile(f, 32 + 16, octet(0));
         }},
        {"date_large",
         [&](const QString& f, const QString&) {
             // The second field, a number 5 wide, becomes a date, which needs 8 characters.
             return testsupport::patchFile(f, 64 + 11, QByteArray("D"));
         }},
        {"memo_au_dela",
         [&](const QString& f, const QString&) {
             // In the second record the memo column starts at 16: the deletion mark, then 10 and 5
             // characters. It now points to block 99, past the end of the memo file.
             return testsupport::patchFile(f, 129 + 26 + 16, QByteArray("        99"));
         }},
        {"memo_trop_long",
         [&](const QString&, const QString& m) {
             // The first memo is in block 1, at byte 512, and its length is four bytes further on.
             // The file is much shorter than the 100000 bytes now claimed.
             return testsupport::patchFile(m, 512 + 4, long_(100000));
         }},
        {"memo_abime",
         [&](const QString& f, const QString&) {
             // A lenient number parser would stop at the x, take 1 and find a real memo there, so
             // the whole column has to be checked.
             return testsupport::patchFile(f, 129 + 16, QByteArray("      1x  "));
         }},
        {"sans_memo", [](const QString&, const QString& m) { return QFile::remove(m); }},
        {"memo_court",
         [](const QString&, const QString& m) { return testsupport::truncateFile(m, 600); }},
        {"page_inconnue",
         [](const QString& f, const QString&) {
             // The .cpg file takes the table's own name, with the last three letters of the path
             // replaced.
             QFile cpg(f.left(f.size() - 3) + "cpg");
             return cpg.open(QIODevice::WriteOnly) && cpg.write("CP99999") > 0;
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QString::fromLatin1(c.nom);
        const QString dbf = fichier(nom + ".dbf");
        ASSERT_TRUE(testsupport::writeDbf(dbf, {{"NOM", 'C', 10}, {"N", 'N', 5}, {"M", 'M', 10}},
                                          {{"un", "1", "memo un"}, {"deux", "2", "memo deux"}}));
        // The undamaged table must open first, otherwise the error seen afterwards could come from
        // the table and not from the damage.
        ASSERT_EQ(erreur(nom), 0);
        ASSERT_TRUE(c.abimer(dbf, fichier(nom + ".dbt")));
        EXPECT_EQ(erreur(nom), c.erreur);
    }
}

}  // namespace

namespace {

// Glibc's iconv on the whole buffer at once; nothing when it fails.
std::optional<QString> Iconv(const char* codePage, const QByteArray& octets) {
    iconv_t cd = iconv_open("UTF-8", codePage);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A character takes at most four bytes in UTF-8, so four for each input byte are enough; the
    // 16 more leave room for the flush below and for an empty input.
    QByteArray sortie(octets.size() * 4 + 16, '\0');
    // iconv() takes its input through a pointer to non-const although it only reads the bytes.
    char* in = const_cast<char*>(octets.constData());
    size_t inLeft = static_cast<size_t>(octets.size());
    char* out = sortie.data();
    size_t outLeft = static_cast<size_t>(sortie.size());
    const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
    // A call without input writes out what the converter still holds, such as a letter kept back
    // in case a combining mark follows. Without it the end of a text could be lost.
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    iconv_close(cd);
    // This also covers input that ends in the middle of a character. The descriptor is closed by
    // then, so neither return leaks it.
    if (rc == static_cast<size_t>(-1)) return std::nullopt;
    return QString::fromUtf8(sortie.constData(), out - sortie.constData());
}

}  // namespace

TEST_F(DbaseTableTest, RowsAreReadInOrderAndBackAcrossTheWholeFile) {
    // Rows of 101 bytes over some 400 KB, a deleted one now and then: the
    // file is read a part at a time, and rows straddle the parts.
    constexpr int kLignes = 4000;
    std::vector<DbfRow> lignes;
    std::vector<int> gardees;
    DbfOptions options;
    for (int i = 0; i < kLignes; ++i) {
        // The longest text is 6 + 4 + 80 = 90 characters, within the column's 100. The row's
        // number in it makes a row read out of place show up.
        lignes.push_back({QByteArray("ligne ") + QByteArray::number(i) + QByteArray(80, 'x')});
        // Rows 3, 10, 17 and so on are deleted: 571 of the 4000. The first and the last row stay,
        // so both walks begin and end on a row that is kept.
        if (i % 7 == 3) {
            options.deleted.push_back(i);
        } else {
            gardees.push_back(i);
        }
    }
    ASSERT_TRUE(testsupport::writeDbf(fichier("longue.dbf"), {{"NOM", 'C', 100}}, lignes, options));
    dbase::Table t = dbase::Table::open(dossier(), QStringLiteral("longue"));
    ASSERT_EQ(t.recordCount(), static_cast<int>(gardees.size()));
    const auto attendu = [](int i) {
        return Value(QStringLiteral("ligne %1").arg(i) + QString(80, QLatin1Char('x')));
    };
    for (const int i : gardees) {
        ASSERT_FALSE(t.eof());
        ASSERT_EQ(t.field(0), attendu(i)) << i;
        t.moveNext();
    }
    EXPECT_TRUE(t.eof());
    t.moveLast();
    // The same rows once more, last to first: moving back must skip the deleted rows as well and
    // end at bof().
    for (auto i = gardees.rbegin(); i != gardees.rend(); ++i) {
        ASSERT_FALSE(t.bof());
        ASSERT_EQ(t.field(0), attendu(*i)) << *i;
        t.movePrevious();
    }
    EXPECT_TRUE(t.bof());
}

TEST_F(DbaseTableTest, ADateIsItsDayAtMidnightWhereTheClockSkippedMidnight) {
    // In São Paulo the clocks went from 0:00 to 1:00 on 4 November 2018.
    const testsupport::LocalTimeZone fuseau("America/Sao_Paulo");
    ASSERT_TRUE(testsupport::writeDbf(fichier("dates.dbf"), {{"PRISE", 'D', 8}},
                                      {{"20181104"}, {"20181103"}}));
    dbase::Table t = dbase::Table::open(dossier(), QStringLiteral("dates"));
    // The day when midnight did not exist, then the day before it as an ordinary one, in the order
    // of the rows.
    for (const QDate jour : {QDate(2018, 11, 4), QDate(2018, 11, 3)}) {
        const Value v = t.field(0);
        ASSERT_FALSE(v.isNull()) << qPrintable(jour.toString());
        // The expected value counts whole days from 30 December 1899, at 86,400,000 ms a day:
        // 43408 days for 4 November 2018. An hour added by the time zone would show.
        EXPECT_EQ(v.toDateMs(),
                  (jour.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) * 86400000);
        t.moveNext();
    }
}

TEST_F(DbaseTableTest, TextDecodesAsIconvDecodesIt) {
    QByteArray octets;
    for (int b = 1; b < 256; ++b) octets.append(static_cast<char>(b));
    // Code pages of one byte a character: every byte as iconv gives it, or
    // U+FFFD for the bytes the code page leaves out.
    for (const char* page : {"CP437", "CP850", "CP866", "CP1252", "CP1251", "MACINTOSH"}) {
        SCOPED_TRACE(page);
        const dbase::Decoder d{QString::fromLatin1(page)};
        QByteArray mappes;
        for (const char b : octets) {
            // Bytes are tried one at a time, because one unmapped byte makes iconv fail on the
            // whole buffer. Those that map are gathered and compared together below.
            if (!Iconv(page, QByteArray(1, b))) {
                EXPECT_EQ(d.decode(&b, 1), QString(QChar(0xFFFD))) << int(static_cast<uchar>(b));
            } else {
                mappes.append(b);
            }
        }
        EXPECT_EQ(std::optional<QString>(d.decode(mappes)), Iconv(page, mappes));
    }
    // A code page whose marks combine with the letter before them, and ones of
    // several bytes a character, stay with iconv's reading of the whole text.
    const struct {
        const char* page;
        QByteArray octets;
        // Written out and not taken from Iconv(), which gives nothing for the last case: there the
        // text stops inside a character, and the decoder must keep the "a" and add U+FFFD.
        const char* attendu;
    } cas[] = {
        {"CP1258", "a\xEC", "á"},
        {"UTF-8", "\xC3\xA9t\xC3\xA9", "été"},
        {"CP932", "\x82\xA0", "あ"},
        {"UTF-8", "a\xC3", "a\xEF\xBF\xBD"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(dbase::Decoder(QString::fromLatin1(c.page)).decode(c.octets),
                  QString::fromUtf8(c.attendu));
    }
}
