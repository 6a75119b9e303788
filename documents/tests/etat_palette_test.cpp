/*
 * Checks the rules behind the document palette. The first two tests are tables over functions that
 * take their whole input as arguments: which buttons are enabled, and whether a comment respects a
 * restriction string. The last one takes the restriction the whole way, from a scrambled registry
 * field of the current catalogue to the warning shown, and so needs the database fixture.
 */
#include <gtest/gtest.h>

#include "core/brouiller.h"
#include "core/langue.h"
#include "core/registre.h"
#include "documents/etat_palette.h"
#include "documents/tests/fixture.h"
#include "testsupport/scripteddialogs.h"

TEST(EtatPalette, ButtonsByDocumentsFrameLevelAndRights) {
    using E = Etat_Boutons_Palette;
    struct Cas {
        const char* nom;
        int n, k, l;
        bool tag, extra, pro, modif, droit, reseau;
        E attendu;  // ajouter, remplacer, effacer, zoom, navigation, mosaimage, copier, verrou
    };
    // Some rows are best read in pairs. Without the list field a card that has a picture cannot
    // take another, so adding is off while replacing and erasing stay on. A picture without a tag
    // loses the zoom but can still be copied. At level 2 only navigation is left. The last button
    // is on only in the row where reseau is set.
    const std::vector<Cas> cas = {
        {"one picture, no list field",
         1,
         1,
         0,
         true,
         false,
         true,
         true,
         true,
         false,
         {false, true, true, true, false, false, true, false}},
        {"no document",
         0,
         2,
         0,
         false,
         true,
         true,
         true,
         true,
         false,
         {true, false, false, false, false, false, false, false}},
        {"three documents",
         3,
         1,
         0,
         true,
         true,
         true,
         true,
         true,
         true,
         {true, true, true, true, true, true, true, true}},
        {"three documents, level 2",
         3,
         0,
         2,
         true,
         true,
         true,
         true,
         true,
         false,
         {false, false, false, false, true, false, false, false}},
        {"without the modify right",
         2,
         4,
         0,
         true,
         true,
         true,
         true,
         false,
         false,
         {false, false, false, false, true, true, false, false}},
        {"viewer edition",
         2,
         1,
         1,
         true,
         true,
         false,
         false,
         false,
         false,
         {false, false, false, true, true, true, true, false}},
        {"icon shown, two documents, not pro",
         2,
         4,
         0,
         true,
         true,
         false,
         true,
         true,
         false,
         {false, false, true, false, true, true, false, false}},
        {"picture without tag",
         1,
         1,
         0,
         false,
         true,
         true,
         true,
         true,
         false,
         {true, true, true, false, false, false, true, false}},
        {"missing file",
         1,
         2,
         0,
         true,
         true,
         true,
         true,
         true,
         false,
         {true, true, true, false, false, false, false, false}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Boutons_Palette(c.n, c.k, c.l, c.tag, c.extra, c.pro, c.modif, c.droit, c.reseau),
                  c.attendu)
            << c.nom;
    }
}

TEST(EtatPalette, RestrictionStringsAreCaseSensitivePartsOfTheComment) {
    // The digit before the first semicolon is the mode and the rest are the strings. Mode 0 wants
    // all of them in the comment, mode 1 at least one. "0;port;x" fails on "vue du port" for want
    // of an x, while "1;Port;vue" passes by "vue" alone. The empty piece in "0;a;;b" does not
    // count against "ab", and an empty information restricts nothing.
    const std::vector<std::tuple<const char*, const char*, bool>> cas = {
        {"", "rien", true},
        {"0;", "rien", true},
        {"0;port;x", "vue du port", false},  // the one-letter string counts too
        {"0;port;v", "vue du port", true},
        {"1;Port;quai", "vue du port", false},  // case counts
        {"1;Port;vue", "vue du port", true},
        {"1;", "vue du port", false},  // mode 1 without strings is never met
        {"0;a;;b", "ab", true},
    };
    for (const auto& [info, commentaire, respectee] : cas) {
        EXPECT_EQ(
            Restriction_Respectee(QString::fromLatin1(info), QString::fromLatin1(commentaire)),
            respectee)
            << info << " / " << commentaire;
    }
}

namespace {
class Restriction : public documents_test::Base_Documents {};
}  // namespace

TEST_F(Restriction, WarningFromTheCataloguesScrambledInformation) {
    // The order matters: the table must exist before the InfoRest column is added to it, and the
    // catalogue's row before Ecrire_Registre fills that column.
    Creer_Table_Registre(Base_Courante);
    platform::db::FieldDef colonne;
    colonne.name = QStringLiteral("InfoRest");
    colonne.type = platform::db::FieldType::Memo;
    colonne.allowZeroLength = true;
    Base_Courante.appendField(QStringLiteral("20vetrask"), colonne);
    // The apostrophe and the accents check that the name is found as it stands; the insert passes
    // it as a parameter, so the quote cannot end the SQL text.
    Catalogue_Courant = QString::fromUtf8("l'été");
    Base_Courante.execute(QStringLiteral("insert into [20vetrask] (NomCatalogue) values (?)"),
                          {platform::db::Value(Catalogue_Courant)});
    QString information = QStringLiteral("0;port;Quai");
    // Scrambles the string in place, so the registry receives the scrambled form and
    // Verifier_Restriction has to undo it.
    Brouiller(information, Cle_Brouillage);
    ASSERT_TRUE(Ecrire_Registre(Catalogue_Courant, QStringLiteral("InfoRest"), information));
    testsupport::ScriptedDialogs dialogues;
    // Both strings are in this comment, so no message is announced to the scripted dialogs before
    // the call.
    Verifier_Restriction(QStringLiteral("port et Quai"));
    // The expected text is the part of the message before its first "#".
    dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("PROTECTFI"), 40).section('#', 0, 0));
    // Mode 0 needs "Quai" as well as "port"; the small q is enough to bring the warning.
    Verifier_Restriction(QStringLiteral("port et quai"));
}
