/*
 * Checks how a card's documents are written to its row and read back. The first document's paths
 * and label have their own fields; its comment and the other documents go into the text of
 * stock$Extra, as lengths followed by texts. The tests cover the round trip through
 * Ecrire_Documents and Lire_Documents, the parser alone, the precedence between fields and list,
 * the quicker reading of paths, older tables without the list field, and refused writes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "documents/tests/fixture.h"
#include "platform/db/errors.h"

using namespace documents_test;
namespace db = platform::db;

namespace {

class ListeDocuments : public Base_Documents {};

}  // namespace

TEST_F(ListeDocuments, WrittenListIsStoredInTheSharedFormatAndReadsBackWhole) {
    const QString long_commentaire = QString(40000, QLatin1Char('x'));
    struct Cas {
        const char* nom;
        Liste_Documents liste;
        int nombre;
        QString extra;  // stored text of stock$Extra
        int nombre_relu;
    };
    // Each document is four items, source, stored copy, label and comment, each written as its
    // length, ";" and the text, with nothing after the text. The first document's paths and label
    // are written as "0;0;0;" because they have their own fields. So "0;0;0;11;vue du
    // port16;e:\..." is an 11 character comment, then the second document's 16 character source.
    // As the lengths rule, semicolons and digits inside a text do no harm.
    const std::vector<Cas> cas = {
        {"empty list", {Doc("", "", "", "")}, 0, QString(), 0},
        {"one document, no comment",
         {Doc("/stock/a.jpg", "/photos/a.jpg", "PHOTOS", "")},
         1,
         QStringLiteral("0;0;0;0;"),
         1},
        {"two documents with comments",
         {Doc("", "/photos/p0.jpg", "", "vue du port"),
          Doc("c:\\stock\\a1b2c3.jpg", "e:\\photos\\p1.jpg", "PHOTOS", "")},
         2,
         QStringLiteral(
             "0;0;0;11;vue du port16;e:\\photos\\p1.jpg19;c:\\stock\\a1b2c3.jpg6;PHOTOS0;"),
         2},
        {"semicolons, digits and line breaks in items",
         {Doc("", "/a.jpg", "", "a;b"), Doc("/s/12;3.jpg", "/x/4;5.jpg", "~1", "l1\nl2;9;"),
          Doc("", "/y.doc", "~1", "")},
         3,
         QStringLiteral("0;0;0;3;a;b10;/x/4;5.jpg11;/s/12;3.jpg2;~18;l1\nl2;9;6;/y.doc0;2;~10;"),
         3},
        {"beyond 32000 characters",
         {Doc("", "/a.jpg", "", ""),
          Document_Fiche{QString(), QStringLiteral("/b.jpg"), QString(), long_commentaire},
          Doc("/s/c.jpg", "/c.jpg", "CD", "fin")},
         3,
         QStringLiteral("0;0;0;0;6;/b.jpg0;0;40000;") + long_commentaire +
             QStringLiteral("6;/c.jpg8;/s/c.jpg2;CD3;fin"),
         3},
        {"only a comment", {Doc("", "", "", "seul")}, 1, QStringLiteral("0;0;0;4;seul"), 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        db::Recordset rs = Table_Avec_Une_Fiche();
        // Set beforehand to show that a successful write clears it.
        Saisie_Modifiee = true;
        ASSERT_TRUE(Ecrire_Documents(rs, c.liste, c.nombre));
        EXPECT_FALSE(Saisie_Modifiee);
        rs.requery();
        rs.moveFirst();
        EXPECT_EQ(rs.field(QStringLiteral("stock$Extra")).toString(), c.extra);
        const Document_Fiche premier = c.nombre > 0 ? c.liste.front() : Document_Fiche{};
        EXPECT_EQ(rs.field(QStringLiteral("stock$Source")).toString(), premier.Source);
        // Empty text and Null are not the same here: on reading, a Null field lets the list's
        // entry 0 stand, while an empty one replaces it.
        EXPECT_FALSE(rs.field(QStringLiteral("stock$Source")).isNull());
        EXPECT_EQ(rs.field(QStringLiteral("stock$Cible")).toString(), premier.Cible);
        EXPECT_EQ(rs.field(QStringLiteral("stock$Label")).toString(), premier.Label);

        Liste_Documents lue;
        // Starting values that the reading must overwrite, even for an empty list.
        int nombre = -1;
        int courant = 7;
        Lire_Documents(rs, lue, nombre, courant);
        EXPECT_EQ(nombre, c.nombre_relu);
        EXPECT_EQ(courant, 0);
        // Even a card without documents reads back as one blank entry, so front() can be used.
        ASSERT_GE(lue.size(), 1u);
        // Goes by the number written, not the number read: a document with only a comment is not
        // counted but is still in the array.
        for (int i = 0; i < c.nombre; ++i) {
            EXPECT_EQ(lue[static_cast<size_t>(i)], c.liste[static_cast<size_t>(i)])
                << "entry " << i;
        }
        // Table_Avec_Une_Fiche creates the table again for the next case.
        Base_Courante.execute(QStringLiteral("drop table [Photos]"));
    }
}

TEST_F(ListeDocuments, ParsingFollowsTheLengthsAndCountsOnlyWholeEntries) {
    struct Cas {
        const char* texte;
        int nombre;
        std::vector<Document_Fiche> entrees;  // the array as parsed, incomplete entries too
    };
    // In the second row, after three empty items, 3 takes "abc" and ends the first entry; then 2
    // takes "s1", 2 takes "c2", 3 takes "LAB" and 1 takes "x". The parser leaves the array empty
    // for an empty text; the blank entry comes from Lire_Documents.
    const std::vector<Cas> cas = {
        {"", 0, {}},
        {"0;0;0;3;abc2;s12;c23;LAB1;x", 2, {Doc("", "", "", "abc"), Doc("c2", "s1", "LAB", "x")}},
        // The last length runs past the end: what remains is taken.
        {"0;0;0;9;ab", 1, {Doc("", "", "", "ab")}},
        // An incomplete last entry is in the array but not counted.
        {"0;0;0;0;2;s12;c2", 1, {Doc("", "", "", ""), Doc("c2", "s1", "", "")}},
        // Text after the last item without a ";" is ignored.
        {"0;0;0;1;a7", 1, {Doc("", "", "", "a")}},
        // Lengths with blanks, a sign or leading zeros, however long, are numbers.
        {"0; 0;+0;0000000000002;ab", 1, {Doc("", "", "", "ab")}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        Liste_Documents liste;
        int nombre = -1;
        Analyser_Extra(QString::fromUtf8(c.texte), liste, nombre);
        EXPECT_EQ(nombre, c.nombre);
        EXPECT_EQ(liste, c.entrees);
    }
    // Refused lengths: not a number, negative, empty, with a blank between digits, or too large.
    // Size is judged by value and not by the count of digits, since thirteen digits worth 2 pass
    // above.
    for (const char* faux : {"x;abc", "-1;a", ";a", "1 2;a", "99999999999;a"}) {
        Liste_Documents liste;
        int nombre = 0;
        EXPECT_THROW(Analyser_Extra(QString::fromUtf8(faux), liste, nombre), platform::Error)
            << faux;
    }
}

TEST_F(ListeDocuments, MainDocumentFieldsOverTheStoredListUnlessNull) {
    db::Recordset rs = Table_Avec_Une_Fiche();
    // Null fields keep what stock$Extra gives for entry 0.
    rs.edit();
    // Entry 0 in full, as the writer does not store it: source "/x.jpg", no stored copy, label
    // "LAB", comment "ok".
    rs.setField(QStringLiteral("stock$Extra"),
                db::Value::memo(QStringLiteral("6;/x.jpg0;3;LAB2;ok")));
    rs.update();
    Liste_Documents liste;
    int nombre = 0;
    int courant = 0;
    Lire_Documents(rs, liste, nombre, courant);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(liste.front(), Doc("", "/x.jpg", "LAB", "ok"));
    // Empty texts do replace.
    rs.edit();
    rs.setField(QStringLiteral("stock$Source"), db::Value(QStringLiteral("/y.jpg")));
    rs.setField(QStringLiteral("stock$Cible"), db::Value(QString()));
    rs.setField(QStringLiteral("stock$Label"), db::Value(QString()));
    rs.update();
    Lire_Documents(rs, liste, nombre, courant);
    EXPECT_EQ(liste.front(), Doc("", "/y.jpg", "", "ok"));
    // A stored copy made of blanks is the path: nothing, not the source.
    rs.edit();
    rs.setField(QStringLiteral("stock$Cible"), db::Value(QStringLiteral("   ")));
    rs.update();
    Lire_Documents(rs, liste, nombre, courant);
    EXPECT_EQ(nombre, 0);
    // Asked with a count of 1, since with the 0 just read any index would give nothing.
    EXPECT_EQ(Element_Document(liste, 1, 0), QString());
}

// A reader of many rows takes the paths without the list: the paths the list
// read from the same row names, and the error it throws.
TEST_F(ListeDocuments, PathsOfARowAreThoseOfItsList) {
    struct Cas {
        const char* nom;
        std::optional<QString> source, cible, extra;  // nothing: Null
        QStringList chemins;                          // sorted
        int erreur = 0;
    };
    // Gives "0;0;0;1;c6;/b.jpg8;/s/b.jpg1;V0;": entry 0 has only a comment, entry 1 has both
    // paths.
    const QString deux = Texte_Extra({Doc("", "", "", "c"), Doc("/s/b.jpg", "/b.jpg", "V", "")}, 2);
    const QString x = QStringLiteral("6;/x.jpg8;/s/x.jpg0;0;");
    const QString a = QStringLiteral("/a.jpg");
    // A stored copy of blanks leaves a lone document uncounted, so it gives no path. With a second
    // entry the count is 2, and the blanks come out untrimmed beside the source. An unfinished
    // entry gives none of its paths, but a last comment cut short still completes its entry.
    const std::vector<Cas> cas = {
        {"all Null", {}, {}, {}, {}},
        {"main document only", a, QStringLiteral("/s/a.jpg"), {}, {a, "/s/a.jpg"}},
        {"main document, empty list", a, QString(), QStringLiteral("0;0;0;0;"), {a}},
        {"two documents", a, QString(), deux, {a, "/b.jpg", "/s/b.jpg"}},
        {"second document, no main one", QString(), QString(), deux, {"/b.jpg", "/s/b.jpg"}},
        {"entry 0 from the list where its fields are Null", {}, {}, x, {"/s/x.jpg", "/x.jpg"}},
        {"entry 0's fields over the list", a, {}, x, {a, "/s/x.jpg"}},
        {"a stored copy of blanks, alone", a, QStringLiteral("  "), {}, {}},
        {"a stored copy of blanks, and a second entry",
         a,
         QStringLiteral("  "),
         deux,
         {"  ", a, "/b.jpg", "/s/b.jpg"}},
        {"an unfinished entry", a, QString(), QStringLiteral("0;0;0;0;6;/b.jpg8;/s/b.jpg"), {a}},
        {"an unfinished entry 0", {}, {}, QStringLiteral("6;/x.jpg8;/s/x.jpg"), {}},
        {"lengths with blanks and past the end",
         {},
         QStringLiteral("/s/a.jpg"),
         QStringLiteral("0;0;0;0; 6;/b.jpg0;0;0;6;/c.jpg0;0;9;e"),
         {"/b.jpg", "/c.jpg", "/s/a.jpg"}},
        {"a length that is not a number",
         a,
         {},
         QStringLiteral("0;0;0;0;x;/b.jpg"),
         {},
         db::kTypeMismatch},
        {"a length past 31 bits",
         a,
         {},
         QStringLiteral("0;0;0;0;9999999999;/b.jpg"),
         {},
         db::kOverflow},
    };
    // Keeps Null apart from empty text, which the cases depend on.
    const auto valeur = [](const std::optional<QString>& v) {
        return v ? db::Value(*v) : db::Value();
    };
    db::Recordset rs = Table_Avec_Une_Fiche();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Base_Courante.execute(
            QStringLiteral("update [Photos] set [stock$Source] = ?, [stock$Cible] = ?, "
                           "[stock$Extra] = ?"),
            {valeur(c.source), valeur(c.cible), c.extra ? db::Value::memo(*c.extra) : db::Value()});
        rs.requery();
        rs.moveFirst();
        QStringList de_la_liste;
        int erreur_liste = 0;
        try {
            Liste_Documents liste;
            int nombre = 0;
            int courant = 0;
            Lire_Documents(rs, liste, nombre, courant);
            // Stops at the count, so an unfinished entry still in the array adds no path.
            for (int i = 0; i < nombre; ++i) {
                for (const QString& p : {liste[i].Source, liste[i].Cible})
                    if (!p.isEmpty()) de_la_liste << p;
            }
        } catch (const platform::Error& e) {
            erreur_liste = e.number();
        }
        // The paths from the fields' texts read as the search reads them.
        QStringList chemins;
        int erreur = 0;
        try {
            Base_Courante.readTextRows(
                QStringLiteral("select [stock$Source], [stock$Cible], [stock$Extra] from [Photos]"),
                [&](std::span<const QString> t) {
                    Chemins_Documents(t[0], t[1], t[2],
                                      [&](QStringView p) { chemins << p.toString(); });
                });
        } catch (const platform::Error& e) {
            erreur = e.number();
        }
        EXPECT_EQ(erreur_liste, c.erreur);
        EXPECT_EQ(erreur, c.erreur);
        // After an error only its number is compared, as some paths may have been handed over
        // before the faulty length was met.
        if (c.erreur != 0) continue;
        // The order of the paths is not compared; the expected ones are listed already sorted.
        de_la_liste.sort();
        chemins.sort();
        EXPECT_EQ(de_la_liste, c.chemins);
        EXPECT_EQ(chemins, c.chemins);
    }
}

TEST_F(ListeDocuments, TableWithoutTheListFieldKeepsTheMainDocumentOnly) {
    db::Recordset rs = Table_Avec_Une_Fiche(false);
    EXPECT_FALSE(Champ_Extra_Present(rs));
    const Liste_Documents liste = {Doc("/s/a.jpg", "/a.jpg", "VOL", "c0"),
                                   Doc("", "/b.jpg", "", "")};
    // The write succeeds although this table has no place for the first comment or the second
    // document; both are missing when read back.
    ASSERT_TRUE(Ecrire_Documents(rs, liste, 2));
    Liste_Documents lue;
    int nombre = 0;
    int courant = 0;
    Lire_Documents(rs, lue, nombre, courant);
    EXPECT_EQ(nombre, 1);
    EXPECT_EQ(lue.front(), Doc("/s/a.jpg", "/a.jpg", "VOL", ""));
}

TEST_F(ListeDocuments, RefusedWriteChangesNothingAndSaysSo) {
    db::Recordset rs = Table_Avec_Une_Fiche();
    ASSERT_TRUE(Ecrire_Documents(rs, {Doc("", "/a.jpg", "A", "")}, 1));
    Saisie_Modifiee = true;
    // A label longer than its 20 characters.
    EXPECT_FALSE(Ecrire_Documents(rs, {Doc("", "/b.jpg", "LABEL-DE-PLUS-DE-VINGT", "")}, 1));
    // A refused write clears the flag too, and leaves no edit pending on the recordset.
    EXPECT_FALSE(Saisie_Modifiee);
    EXPECT_EQ(rs.editMode(), db::EditMode::None);
    // Reads the row again from the database, so the check is on what was stored and not on values
    // left in the recordset.
    rs.requery();
    rs.moveFirst();
    EXPECT_EQ(rs.field(QStringLiteral("stock$Source")).toString(), QStringLiteral("/a.jpg"));
    EXPECT_EQ(rs.field(QStringLiteral("stock$Label")).toString(), QStringLiteral("A"));
}

TEST(ElementDocument, StoredCopyFirstThenSourceTrimmedWithinTheCount) {
    const Liste_Documents liste = {
        {QString(), QStringLiteral(" /src.jpg "), {}, {}},
        {QStringLiteral("/stk.jpg "), QStringLiteral("/src2.jpg"), {}, {}},
        {QStringLiteral(" "), QStringLiteral("/src3.jpg"), {}, {}}};
    EXPECT_EQ(Element_Document(liste, 3, 0), QStringLiteral("/src.jpg"));
    EXPECT_EQ(Element_Document(liste, 3, 1), QStringLiteral("/stk.jpg"));
    // The stored copy is chosen before trimming: " " is not empty, so it wins over "/src3.jpg" and
    // then trims to nothing.
    EXPECT_EQ(Element_Document(liste, 3, 2), QString());
    // The count is the limit, not the size of the array: entry 2 exists but lies outside a count
    // of 2.
    EXPECT_EQ(Element_Document(liste, 2, 2), QString());
    EXPECT_EQ(Element_Document(liste, 3, -1), QString());
}
