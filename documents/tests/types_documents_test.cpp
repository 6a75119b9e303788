/*
 * Checks the document-type functions against tables of examples, each row pairing an input with
 * the exact answer wanted. Before each test the fixture fills the two global tables that the type
 * lookups read. Failures in the table loops print the input, except for tags, where the compared
 * strings show it. Tags are tested as a round trip: a path and type are encoded, the text is
 * compared, then it is decoded back into the same pair.
 */
#include <gtest/gtest.h>

#include "documents/types_documents.h"
#include "testsupport/testsupport.h"

namespace {

class TypesDocuments : public testsupport::FolderTest {
  protected:
    void SetUp() override { Init_Documents(); }
};

}  // namespace

TEST_F(TypesDocuments, TypeOfAPathByItsWholeExtension) {
    // The last rows guard against prefix matches: "docx" begins with the known "doc" and "do" is a
    // part of it, yet both must give -1. Excluded extensions give 0, which is a different answer
    // from unknown.
    const std::vector<std::pair<const char*, int>> cas = {
        {"/docs/lettre.doc", 1}, {"/docs/LETTRE.DOC", 1},   {"/docs/note.wri", 2},
        {"/t/calc.xls", 3},      {"/s/son.WAV", 4},         {"/v/film.avi", 5},
        {"/t/lisez.txt", 6},     {"/t/run.bat", 7},         {"/t/prog.ini", 8},
        {"/bin/prog.EXE", 0},    {"/lib/x.dll", 0},         {"/tmp/a.pif", 0},
        {"/p/photo.jpg", -1},    {"/p/sans_extension", -1}, {"/p/plan.dxf", -1},
        {"/p/archive.docx", -1}, {"/p/x.do", -1},
    };
    for (const auto& [chemin, type] : cas) {
        EXPECT_EQ(Type_Document(QString::fromUtf8(chemin)), type) << chemin;
    }
}

TEST_F(TypesDocuments, VectorExtensionsAreWholeExtensions) {
    for (const char* e :
         {"drw", "cgm", "WPG", "cdr", "gem", "DXF", "eps", "hgl", "plt", "pic", "ps", "PS"}) {
        EXPECT_TRUE(Est_Vectoriel(QString::fromLatin1(e))) << e;
    }
    // "drw cgm" and "r c" are pieces of the blank-separated list of extensions, so a plain
    // substring search would wrongly accept them.
    for (const char* e : {"", "dx", "d", "xf", "r c", "jpg", " ", "drw cgm", "ep", "s"}) {
        EXPECT_FALSE(Est_Vectoriel(QString::fromLatin1(e))) << e;
    }
}

TEST_F(TypesDocuments, LabelsAndTagsOfDocuments) {
    const std::vector<std::pair<const char*, int>> numeros = {
        {"~5", 5}, {"~", 0}, {"~12x", 12}, {"PHOTOS", -1}, {"", -1}, {" ~3", -1}, {"~x", 0}};
    for (const auto& [label, n] : numeros) {
        EXPECT_EQ(Numero_Type_Document(QString::fromUtf8(label)), n) << label;
    }
    EXPECT_EQ(Libelle_Sans_Type(QStringLiteral("  PHOTOS ")), QStringLiteral("PHOTOS"));
    EXPECT_EQ(Libelle_Sans_Type(QStringLiteral("~5")), QString());
    EXPECT_EQ(Libelle_Sans_Type(QStringLiteral("VOL;kodak")), QStringLiteral("VOL;kodak"));

    struct Tag {
        const char* chemin;
        int type;
        const char* tag;
    };
    for (const Tag& t : std::vector<Tag>{{"/d/lettre.doc", 1, "~1 /d/lettre.doc"},
                                         {"/p/photo 1.jpg", -1, "/p/photo 1.jpg"},
                                         {"/b/a b.exe", 0, "~0 /b/a b.exe"},
                                         {"~x.jpg", -1, "~x.jpg"}}) {
        const QString tag = Chemin_Avec_Type(QString::fromUtf8(t.chemin), t.type);
        EXPECT_EQ(tag, QString::fromUtf8(t.tag));
        // A path that itself begins with "~" is stored unchanged for type -1. Decoding "~x.jpg"
        // would give type 0 and an empty path, so this case has no round trip.
        if (t.type == -1 && tag.startsWith(QLatin1Char('~'))) continue;  // not a type marker
        QString chemin;
        // No case expects 99, so a decoder that left the type unwritten would be noticed.
        int type = 99;
        Decoder_Tag_Document(tag, chemin, type);
        EXPECT_EQ(chemin, QString::fromUtf8(t.chemin));
        EXPECT_EQ(type, t.type);
    }
}

TEST_F(TypesDocuments, TypeTextNamesTheTypeAfterTheWordDocument) {
    const QString document = Texte_Type_Document(0);
    EXPECT_EQ(document, QStringLiteral("Document"));
    EXPECT_EQ(Texte_Type_Document(3), QStringLiteral("Document EXCEL"));
    EXPECT_EQ(Texte_Type_Document(-1), document);
}
