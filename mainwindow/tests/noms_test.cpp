/*
 * Checks the two name tests, one for catalogues and one for value lists, against a small database
 * whose tables are there to be collided with. Each check gets the name by reference, writes the
 * trimmed form back and, on refusal, shows one message. The tests therefore compare three things:
 * the verdict, the name left behind and the text shown. ScriptedDialogs stands in for the user and
 * must be told of a message before the check that raises it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/langue.h"
#include "core/noms.h"
#include "core/session.h"
#include "platform/db/database.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace db = platform::db;
namespace forms = platform::forms;

namespace {

// A catalogue database holding a catalogue, a value list, the registry and
// "Admin$".
class NomsTest : public testsupport::FolderTest {
  protected:
    // The tables hold no rows, as the checks only need the names to be taken. Their mixed case
    // matters: the tests ask for "OISEAUX" and "couleurs" to prove that collisions ignore case.
    void SetUp() override {
        Base_Courante = db::Database::create(folders.path(QStringLiteral("catalogues.mdb")));
        for (const char* table : {"Oiseaux", "liste$Couleurs", "20vetrask", "Admin$"}) {
            db::TableDef def;
            def.name = QString::fromUtf8(table);
            db::FieldDef champ;
            champ.name = QStringLiteral("Valeur");
            champ.size = 50;
            def.fields.push_back(champ);
            Base_Courante.createTable(def);
        }
    }
    // Base_Courante and the rest of the session live outside the fixture, so they are reset here
    // rather than left to the next test.
    void TearDown() override { Reinitialiser_Session(); }
};

// The pointers own nothing. Rows built with c_str() hold only while their strings live, so the
// tests keep those strings in named locals declared before the table.
struct Cas {
    const char* nom;
    const char* garde;  // the name once trimmed
    int refus;          // CREACATA text of the refusal; 0 = accepted
    const char* raison;
};

QString Lettres(int n) { return QString(n, QLatin1Char('a')); }

}  // namespace

TEST_F(NomsTest, CatalogueNamesAcceptedAndRefused) {
    const QString a30 = Lettres(30);
    const std::string trente = a30.toStdString();
    // 34 characters in all, 30 once trimmed: it passes only if the length is measured after the
    // trimming.
    const std::string entoure = "  " + trente + "  ";
    const std::string trente_et_un = Lettres(31).toStdString();
    const Cas cas[] = {
        {"", "", 18, "empty"},
        {"    ", "", 18, "spaces only are empty"},
        {"  Vacances 2024  ", "Vacances 2024", 0, "trimmed, inner space kept"},
        {entoure.c_str(), trente.c_str(), 0, "30 characters between spaces"},
        {trente_et_un.c_str(), trente_et_un.c_str(), 6, "longer than the registry column"},
        {"Mes_photos & co", "Mes_photos & co", 0, "underscore and ampersand"},
        {"été à Noël", "été à Noël", 0, "lower-case accents"},
        {"Arbres-fruitiers", "Arbres-fruitiers", 18, "hyphen"},
        {"v1.2", "v1.2", 18, "full stop"},
        {"l'été", "l'été", 18, "apostrophe"},
        {"Été", "Été", 18, "capital with accent"},
        {"œuvres", "œuvres", 18, "code 156"},
        {"ærø", "ærø", 18, "æ and ø"},
        {"日本", "日本", 18, "outside the code page"},
        {"OISEAUX", "OISEAUX", 9, "existing catalogue in another case"},
        {"liste$Couleurs", "liste$Couleurs", 9, "existing value-list table"},
        {"20VETRASK", "20VETRASK", 9, "the registry"},
        {"admin$", "admin$", 9, "the administrator table"},
        {"LISTE$Nouvelle", "LISTE$Nouvelle", 9, "would be taken for a value list"},
        {"sqlite_stat1", "sqlite_stat1", 9, "the engine's own tables"},
        {"orv$Tables", "orv$Tables", 9, "the layer's metadata"},
        {"orv$fields", "orv$fields", 9, "the layer's metadata"},
        {"orv$rebuild2", "orv$rebuild2", 9, "the layer's rebuild tables"},
        {"Oiseaux_paniers1", "Oiseaux_paniers1", 9, "a basket table name"},
        {"x_PANIERS", "x_PANIERS", 9, "a basket table name"},
        {"paniers", "paniers", 0, "the word alone"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.raison);
        // New for each row, so that messages()[0] and the beep count belong to this row alone.
        testsupport::ScriptedDialogs dialogues;
        QString nom = QString::fromUtf8(c.nom);
        const QString garde = QString::fromUtf8(c.garde);
        QString message;
        if (c.refus != 0) {
            // Text 9 has the name put into it, already trimmed; the other refusals are fixed
            // texts.
            message = c.refus == 9 ? Texte_Langue_Param(QStringLiteral("CREACATA"), 9, garde)
                                   : Texte_Langue(QStringLiteral("CREACATA"), c.refus);
            dialogues.expectMessage(forms::Answer::Ok);
        }
        EXPECT_EQ(NomCataOk(nom), c.refus == 0) << c.nom;
        EXPECT_EQ(nom, garde);
        // A failed EXPECT does not stop the test, so the list is checked before index 0 is read.
        if (c.refus != 0 && !dialogues.messages().empty()) {
            EXPECT_EQ(dialogues.messages()[0].text, message) << c.nom;
            EXPECT_EQ(dialogues.messages()[0].icon, forms::Icon::Exclamation);
            EXPECT_EQ(dialogues.beeps(), 1);
        }
    }
}

// Lists follow rules of their own: 44 characters pass where a catalogue stops at 30, and "Oiseaux"
// is free although a catalogue bears it. "couleurs" is refused because the table "liste$Couleurs"
// exists.
TEST_F(NomsTest, ValueListNamesAcceptedAndRefused) {
    const std::string l44 = Lettres(44).toStdString();
    const Cas cas[] = {
        {"  ", "", 19, "spaces only are empty"},
        {" Oiseaux ", "Oiseaux", 0, "a catalogue's name is free for a list"},
        {l44.c_str(), l44.c_str(), 0, "44 characters"},
        {"a-b", "a-b", 19, "hyphen"},
        {"couleurs", "couleurs", 10, "its table exists in another case"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.raison);
        testsupport::ScriptedDialogs dialogues;
        QString nom = QString::fromUtf8(c.nom);
        if (c.refus != 0) {
            dialogues.expectMessage(forms::Answer::Ok);
        }
        EXPECT_EQ(NomListeValOk(nom), c.refus == 0);
        EXPECT_EQ(nom, QString::fromUtf8(c.garde));
        // The rows hold only refusals 10 and 19, so whatever is not 10 is compared with text 19.
        // By now nom is the trimmed name, the one that text 10 quotes.
        if (c.refus == 10 && !dialogues.messages().empty()) {
            EXPECT_EQ(dialogues.messages()[0].text,
                      Texte_Langue_Param(QStringLiteral("CREACATA"), 10, nom));
        } else if (c.refus != 0 && !dialogues.messages().empty()) {
            EXPECT_EQ(dialogues.messages()[0].text, Texte_Langue(QStringLiteral("CREACATA"), 19));
        }
    }
}

TEST_F(NomsTest, TooLongValueListNameCutsTheCallersBox) {
    testsupport::ScriptedDialogs dialogues;
    dialogues.expectMessage(forms::Answer::Ok);
    QLineEdit boite;
    // One space and 45 letters make 46 characters. The name is judged trimmed, at 45, one over the
    // limit, while the box is cut untrimmed to 44 characters: the space and 43 letters. The two
    // results therefore differ in length, and nom keeps all its 45 letters.
    boite.setText(QStringLiteral(" ") + Lettres(45));
    QString nom = boite.text();
    EXPECT_FALSE(NomListeValOk(nom, &boite));
    EXPECT_EQ(dialogues.messages().at(0).text, Texte_Langue(QStringLiteral("CREACATA"), 11));
    EXPECT_EQ(nom, Lettres(45));
    EXPECT_EQ(boite.text(), QStringLiteral(" ") + Lettres(43));
}
