#include <gtest/gtest.h>

#include <QLocale>

#include "core/brouiller.h"
#include "core/erreur.h"
#include "core/settings.h"
#include "core/textes.h"
#include "mainwindow/langue.h"
#include "platform/db/errors.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

using platform::db::Value;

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
        EXPECT_EQ(Partie_Chemin(chemin, 0), QString()) << c.chemin;
        EXPECT_EQ(Partie_Chemin(chemin, 5), QString()) << c.chemin;
    }
}

TEST(Format_Nombre, GroupsDigitsKeepsThreeDecimalsAndDropsEmptyParts) {
    const QLocale francais(QLocale::French, QLocale::France);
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

TEST(Texte_Imprimable, BlanksControlCharactersOnly) {
    const QString lisible = QStringLiteral("Été à l'Œil — 5 € œ ~ é È");
    EXPECT_EQ(Texte_Imprimable(lisible), lisible);
    EXPECT_EQ(Texte_Imprimable(QStringLiteral("a\tb\nc\rd") + QChar(0x7F) + QChar(0x85) + QChar(1)),
              QStringLiteral("a b c d   "));
    EXPECT_EQ(Texte_Imprimable(QString()), QString());
}

TEST(Brouiller, RepeatsTheKeyAndIsItsOwnInverse) {
    const QString cle = QStringLiteral("abcdefg");
    // Each character equal to its key character scrambles to code 0.
    QString texte = QStringLiteral("abcdefgabc");
    Brouiller(texte, cle);
    EXPECT_EQ(texte, QString(10, Caractere_Code_Nul));
    Brouiller(texte, cle);
    EXPECT_EQ(texte, QStringLiteral("abcdefgabc"));

    // Key characters 1 to 7 then 1 to 3 over ten characters.
    QString dix = QStringLiteral("AAAAAAAAAA");
    Brouiller(dix, cle);
    EXPECT_EQ(dix, QStringLiteral(" #\"%$'& #\""));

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

TEST_F(Message_Erreur_Test, ShowsTheLanguageTextsWithTheNumberAfterABeep) {
    testsupport::ScriptedDialogs dialogs;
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
