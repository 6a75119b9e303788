/*
 * Table-driven checks of the core text helpers: splitting paths, writing and reading values in a
 * locale's notation, blanking control characters, scrambling with a repeated key, and wording
 * error boxes. Some helpers read globals such as Langue and the Libelle_Oui and Libelle_Non
 * labels, so a test that changes them restores or clears them at its end. The message box tests
 * first queue answers in ScriptedDialogs, then call the helper, then inspect the recorded texts,
 * icons and beeps.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "core/brouiller.h"
#include "core/demarrage.h"
#include "core/erreur.h"
#include "core/langue.h"
#include "core/regional.h"
#include "core/settings.h"
#include "core/textes.h"
#include "platform/db/errors.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

using platform::db::Value;

// The part number picks the result: 1 folder, 2 name, 3 extension, 4 name with extension. The cut
// is at the last slash, then at the last dot after it, so photo.final keeps its first dot and
// /old.dir/file has no extension. The dot that opens .profile starts no extension. A file directly
// under the root has an empty folder, and its part 4 keeps the slash: /file.txt.
TEST(Partie_Chemin, SplitsFolderNameAndExtensionInLowerCase) {
    const struct {
        const char* chemin;
        const char* dossier;
        const char* nom;
        const char* extension;
        const char* nom_complet;
    } cas[] = {
        {"/Images/Photo.Final.JPG", "/images", "photo.final", "jpg", "photo.final.jpg"},
        {"readme", "", "readme", "", "readme"},
        {"/old.dir/file", "/old.dir", "file", "", "file"},
        {"/file.txt", "", "file", "txt", "/file.txt"},
        {".profile", "", ".profile", "", ".profile"},
        {"/photos/", "/photos", "", "", ""},
        {"", "", "", "", ""},
        // A backslash is an ordinary character of a POSIX name.
        {"C:\\Images\\A.Jpg", "", "c:\\images\\a", "jpg", "c:\\images\\a.jpg"},
    };
    for (const auto& c : cas) {
        const QString chemin = QString::fromUtf8(c.chemin);
        EXPECT_EQ(Partie_Chemin(chemin, 1), QString::fromUtf8(c.dossier)) << c.chemin;
        EXPECT_EQ(Partie_Chemin(chemin, 2), QString::fromUtf8(c.nom)) << c.chemin;
        EXPECT_EQ(Partie_Chemin(chemin, 3), QString::fromUtf8(c.extension)) << c.chemin;
        EXPECT_EQ(Partie_Chemin(chemin, 4), QString::fromUtf8(c.nom_complet)) << c.chemin;
        // Numbers on either side of the range 1 to 4 give an empty string rather than the nearest
        // part.
        EXPECT_EQ(Partie_Chemin(chemin, 0), QString()) << c.chemin;
        EXPECT_EQ(Partie_Chemin(chemin, 5), QString()) << c.chemin;
    }
}

// The same parts with their letters kept, for the callers that hand a part
// on or show it.
TEST(Partie_Chemin, TheExactPartKeepsTheLettersOfThePath) {
    const QString chemin = QStringLiteral("/Images/Été/Photo.Final.JPG");
    const QStringList parties = {QStringLiteral("/Images/Été"), QStringLiteral("Photo.Final"),
                                 QStringLiteral("JPG"), QStringLiteral("Photo.Final.JPG")};
    for (int partie = 1; partie <= 4; ++partie) {
        EXPECT_EQ(Partie_Chemin_Exacte(chemin, partie), parties[partie - 1]) << partie;
        EXPECT_EQ(Partie_Chemin(chemin, partie), parties[partie - 1].toLower()) << partie;
    }
    EXPECT_EQ(Partie_Chemin_Exacte(QStringLiteral("README"), 4), QStringLiteral("README"));
    EXPECT_EQ(Partie_Chemin_Exacte(QStringLiteral("README"), 1), QString());
}

TEST(Format_Nombre, GroupsDigitsKeepsThreeDecimalsAndDropsEmptyParts) {
    const QLocale francais(QLocale::French, QLocale::France);
    // The French group separator is a kind of no-break space that depends on Qt's locale data, so
    // it is read from QLocale instead of being typed into the expected texts.
    const QString g = francais.groupSeparator();
    const struct {
        Value valeur;
        QString attendu;
    } cas[] = {
        {Value(1234.5), "1" + g + "234,5"},
        {Value(1234), "1" + g + "234"},
        {Value(2.34567), "2,346"},
        {Value(0.0), ""},
        {Value(), ""},
        {Value(1234.0001), "1" + g + "234"},  // rounds to no decimal: no trailing sign
        {Value(0.5), ",5"},                   // optional digits only: no leading zero
        {Value(-1234567.25), "-1" + g + "234" + g + "567,25"},
        {Value::currency(123456789), "12" + g + "345,679"},
        {Value("abc"), "abc"},
    };
    // The currency row shows the scaling: 123456789 counts ten-thousandths, that is 12345.6789,
    // which three decimals round to 12 345,679. Zero and null both come out empty, and a text that
    // is no number passes through unchanged.
    for (const auto& c : cas) {
        EXPECT_EQ(Format_Nombre(c.valeur, francais), c.attendu)
            << c.valeur.toString().toStdString();
    }
    EXPECT_EQ(Format_Nombre(Value(1234.5), QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("1,234.5"));
}

TEST(Texte_Non_Nul, NullIsEmpty) {
    EXPECT_EQ(Texte_Non_Nul(Value()), QString());
    EXPECT_EQ(Texte_Non_Nul(Value(QStringLiteral("Été"))), QStringLiteral("Été"));
    EXPECT_EQ(Texte_Non_Nul(Value(12)), QStringLiteral("12"));
}

// Values are shown in the regional notation (the program's language's when
// the system has none) and the text shown, or the one a user of those
// settings types, reads back as the same value.
TEST(Texte_Non_Nul, ValuesAreShownAndReadInTheRegionalNotation) {
    using platform::db::FieldType;
    const int langue = Langue;
    Langue = 1;
    Libelle_Oui = QStringLiteral("Oui");
    Libelle_Non = QStringLiteral("Non");
    const QLocale fr(QLocale::French, QLocale::France);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale c = QLocale::c();  // C.UTF-8: the French program's notation
    const Value jour(QDate(2024, 7, 14));
    const Value moment(QDateTime(QDate(1996, 5, 14), QTime(16, 5, 9)));
    const Value prix = Value::currency(12345678);  // 1234.5678
    const Value taille = Value::single(4.5f);
    // -0.1 has no exact binary form, so the shown text must be short and still parse back to the
    // same double.
    const Value mesure(-0.1);
    struct Cas {
        QLocale systeme;
        Value valeur;
        const char* montre;
        const char* tape;  // another way a user of these settings writes it
    };
    // Both texts of a row must read back as its value. The typed forms cover two-digit years
    // (14-7-24 is 2024), a twelve-hour clock (4:05:09 PM is 16:05:09), grouped digits that the
    // display leaves out (1.234,5678), a missing zero before the decimals (-,1), and 0 or -1 for a
    // Boolean.
    const Cas cas[] = {
        {fr, jour, "14/07/2024", "14-7-24"},
        {us, jour, "7/14/2024", "7/14/24"},
        {de, jour, "14.07.2024", "14.7.2024"},
        {c, jour, "14/07/2024", "14/7/2024"},
        {fr, moment, "14/05/1996 16:05:09", "14/05/1996 4:05:09 PM"},
        {us, moment, "5/14/1996 16:05:09", "5/14/1996 4:05:09 pm"},
        {fr, prix, "1234,5678", "1 234,5678"},
        {us, prix, "1234.5678", "1,234.5678"},
        {de, prix, "1234,5678", "1.234,5678"},
        {c, prix, "1234,5678", "1234.5678"},
        {fr, taille, "4,5", "4.5"},
        {de, taille, "4,5", "4,50"},
        {us, taille, "4.5", "4.50"},
        {c, taille, "4,5", "4,5"},
        {fr, mesure, "-0,1", "-,1"},
        {us, mesure, "-0.1", "-.1"},
        {de, mesure, "-0,1", "-0,10"},
        {c, mesure, "-0,1", "-0.1"},
        {fr, Value(true), "Oui", "oui"},
        {us, Value(false), "Non", "0"},
        {de, Value(true), "Oui", "-1"},
        {c, Value(false), "Non", "non"},
    };
    for (const Cas& k : cas) {
        // Settles which notation applies: the rows with the C locale expect the French forms,
        // 14/07/2024 and 4,5, because Langue is 1 here.
        const QLocale regional = Parametres_Regionaux(k.systeme);
        const QString montre = QString::fromUtf8(k.montre);
        const std::string trace = k.systeme.name().toStdString() + " " + k.montre;
        EXPECT_EQ(Texte_Non_Nul(k.valeur, regional), montre) << trace;
        for (const QString& texte : {montre, QString::fromUtf8(k.tape)}) {
            const auto lu = Valeur_Texte(texte, k.valeur.type(), regional);
            ASSERT_TRUE(lu.has_value()) << trace << " / " << texte.toStdString();
            EXPECT_EQ(*lu, k.valeur) << trace << " / " << texte.toStdString();
        }
    }
    // What no value of the type is, or a number the type cannot hold.
    const struct {
        const char* texte;
        FieldType type;
    } refus[] = {{"31/02/2024", FieldType::Date},   {"7/14/2024", FieldType::Date},
                 {"4,5", FieldType::Double},        {"douze", FieldType::Currency},
                 {"peut-être", FieldType::Boolean}, {"300", FieldType::Byte},
                 {"1e400", FieldType::Double}};
    // February has no 31st, 14 is no month in the French day-first order, 300 is over the 255 a
    // byte holds, and 1e400 is beyond the range of a double. The Double rows are read with the US
    // locale, where the comma in 4,5 is no decimal sign.
    for (const auto& r : refus) {
        EXPECT_FALSE(
            Valeur_Texte(QString::fromUtf8(r.texte), r.type, r.type == FieldType::Double ? us : fr))
            << r.texte;
    }
    // An empty text is not a refusal: the optional is filled and holds a null value.
    EXPECT_TRUE(Valeur_Texte(QString(), FieldType::Date, fr)->isNull());
    Libelle_Oui.clear();
    Libelle_Non.clear();
    Langue = langue;
}

// One control character becomes one space, so the length is kept: the seven characters up to d,
// then 0x7F, 0x85 and 1, give ten characters that end in three spaces.
TEST(Texte_Imprimable, BlanksControlCharactersOnly) {
    const QString lisible = QStringLiteral("Été à l'Œil — 5 € œ ~ é È");
    EXPECT_EQ(Texte_Imprimable(lisible), lisible);
    EXPECT_EQ(Texte_Imprimable(QStringLiteral("a\tb\nc\rd") + QChar(0x7F) + QChar(0x85) + QChar(1)),
              QStringLiteral("a b c d   "));
    EXPECT_EQ(Texte_Imprimable(QString()), QString());
}

// Scrambling is an exclusive or of each character with the key character at its place, the key
// starting again when it runs out. A second pass with the same key therefore restores the text.
TEST(Brouiller, RepeatsTheKeyAndIsItsOwnInverse) {
    const QString cle = QStringLiteral("abcdefg");
    // Each character equal to its key character scrambles to code 0.
    QString texte = QStringLiteral("abcdefgabc");
    Brouiller(texte, cle);
    // Code 0 is stored as Caractere_Code_Nul, which keeps null characters out of the scrambled
    // string and lets the second pass recognise it.
    EXPECT_EQ(texte, QString(10, Caractere_Code_Nul));
    Brouiller(texte, cle);
    EXPECT_EQ(texte, QStringLiteral("abcdefgabc"));

    // Key characters 1 to 7 then 1 to 3 over ten characters.
    QString dix = QStringLiteral("AAAAAAAAAA");
    Brouiller(dix, cle);
    // A is 0x41 and a is 0x61, which gives 0x20, a space; b gives 0x23, the # sign, and c gives
    // 0x22, the quotation mark. The eighth character meets a again, so the last three repeat the
    // first three.
    EXPECT_EQ(dix, QStringLiteral(" #\"%$'& #\""));

    // The samples include an empty text, an emoji held as two UTF-16 units, and a text that
    // already contains the marker for code 0 and must still come back intact.
    const QString exemples[] = {QStringLiteral("Été à l'Œil — 5 €"), QString(),
                                QStringLiteral("0;rouge;vert"), QStringLiteral("ſ Ł 日本 😀"),
                                QString(Caractere_Code_Nul) + "x"};
    for (const QString& original : exemples) {
        QString t = original;
        Brouiller(t, Cle_Brouillage_Defaut);
        EXPECT_EQ(t.size(), original.size());
        EXPECT_FALSE(t.contains(QChar(0)));
        Brouiller(t, Cle_Brouillage_Defaut);
        EXPECT_EQ(t, original);
    }
}

TEST(Brouiller, KeyIsASettingWithASevenLetterDefault) {
    testsupport::TempFolders folders;
    Lire_Cle_Brouillage();
    EXPECT_EQ(Cle_Brouillage, Cle_Brouillage_Defaut);
    EXPECT_EQ(Cle_Brouillage_Defaut.size(), 7);
}

class Message_Erreur_Test : public testsupport::FolderTest {};

// The first two errors have sentences of their own, texts 1 and 11. The third goes through the
// general form: text 2 around the engine's sentence, then text 3 around the number.
TEST_F(Message_Erreur_Test, ShowsTheLanguageTextsWithTheNumberAfterABeep) {
    testsupport::ScriptedDialogs dialogs;
    // Answers are queued in the order of the calls that will use them. The text given is a
    // fragment to be found in the box; the third is just the start of the engine's sentence.
    dialogs.expectMessage(platform::forms::Answer::Ok, Texte_Langue("ORVANTEL", 1));
    dialogs.expectMessage(platform::forms::Answer::Ok, Texte_Langue("ORVANTEL", 11));
    dialogs.expectMessage(platform::forms::Answer::Ok, QStringLiteral("Aucun enregistrement"));

    Message_Erreur(platform::db::makeError(platform::db::kTypeMismatch));
    Message_Erreur(platform::db::makeError(platform::db::kRecordChanged));
    Message_Erreur(platform::db::makeError(platform::db::kNoCurrentRecord));

    ASSERT_EQ(dialogs.messages().size(), 3u);
    EXPECT_EQ(dialogs.beeps(), 3);
    EXPECT_EQ(dialogs.messages()[0].text, Texte_Langue("ORVANTEL", 1));
    EXPECT_FALSE(dialogs.messages()[0].text.contains(QStringLiteral("13")));
    EXPECT_EQ(dialogs.messages()[1].text, Texte_Langue("ORVANTEL", 11));
    EXPECT_EQ(dialogs.messages()[2].text,
              Texte_Langue_Param("ORVANTEL", 2, QStringLiteral("Aucun enregistrement en cours.")) +
                  Texte_Langue_Param("ORVANTEL", 3, QStringLiteral("3021")));
    // Spelled out in full as well, because both sides of the comparison above read the language
    // texts and would agree on a wrong one.
    EXPECT_EQ(
        dialogs.messages()[2].text,
        QStringLiteral("Une erreur est survenue :\nAucun enregistrement en cours.\n(erreur n° "
                       "3021)"));
    for (const auto& m : dialogs.messages()) {
        EXPECT_EQ(m.buttons, platform::forms::Buttons::Ok);
        EXPECT_EQ(m.icon, platform::forms::Icon::None);
        EXPECT_EQ(m.title, QString());
    }
}

// The engine's own words follow the program's language; other texts stay.
TEST_F(Message_Erreur_Test, TellsTheEnginesErrorInTheProgramsLanguage) {
    // The words are translated when they are the engine's own for that number. The last row has
    // the same number, 3044, with another text, which is framed but not replaced.
    struct Cas {
        int langue;
        int numero;
        QString texte;
        const char* attendu;
    };
    const QString moteur = platform::db::errorText(platform::db::kInvalidPath, QString());
    const Cas cas[] = {
        {1, platform::db::kInvalidPath, moteur,
         "Une erreur est survenue :\n'' n'est pas un chemin valide.\n(erreur n° 3044)"},
        {2, platform::db::kInvalidPath, moteur,
         "Ein Fehler ist aufgetreten:\n'' ist kein gültiger Pfad.\n(Fehler Nr. 3044)"},
        {3, platform::db::kInvalidPath, moteur,
         "An error occurred:\n'' isn't a valid path.\n(error no. 3044)"},
        // A picture's error under a number of its own keeps its text.
        {1, 3044, QStringLiteral("Bad JPEG"),
         "Une erreur est survenue :\nBad JPEG\n(erreur n° 3044)"},
    };
    const int avant = Langue;
    for (const Cas& c : cas) {
        Langue = c.langue;
        EXPECT_EQ(Texte_Message_Erreur(c.numero, c.texte), QString::fromUtf8(c.attendu));
    }
    Langue = avant;
}

TEST(Message_Erreur_Image, ShowsThePictureControlsErrorWithTheInformationIcon) {
    testsupport::TempFolders folders;
    platform::imaging::PictureBox controle;
    ASSERT_FALSE(controle.loadFile(folders.path("absente.jpg")));
    ASSERT_FALSE(controle.errorText().isEmpty());

    testsupport::ScriptedDialogs dialogs;
    dialogs.expectMessage(platform::forms::Answer::Ok, controle.errorText());
    Message_Erreur_Image(controle);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::forms::Icon::Information);
    EXPECT_EQ(dialogs.beeps(), 0);
}
