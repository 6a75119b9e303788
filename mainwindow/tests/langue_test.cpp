/*
 * Checks how the program finds its texts by section and number, first in small language files
 * written for the tests, then in the delivered ones. A lookup picks langue1.lex or langue2.lex
 * from the section's first character, takes the value of the numbered key and returns its piece
 * for the global Langue, or "." when there is none. Langue is shared by the whole program, so the
 * tests that change it put it back to 1. The later tests also call Appliquer_Langue and check what
 * the picture errors and the standard buttons then say. A message box has to be announced to the
 * scripted dialogs before the call that shows it.
 */
#include "core/langue.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include "core/erreur.h"
#include "core/regional.h"
#include "core/settings.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/messages.h"
#include "platform/imaging/picturebox.h"
#include "platform/profile/codepage.h"
#include "testsupport/scripteddialogs.h"
#include "testsupport/testsupport.h"

namespace {

using platform::forms::Answer;
using platform::forms::Icon;
using platform::forms::ProgramEnded;

// Language files of the test's own, in the program folder, written as the
// delivered ones are: Windows-1252 bytes and CRLF lines.
class LangueTest : public testsupport::FolderTest {
  protected:
    void SetUp() override {
        Langue = 1;
        // The values cover the shapes a lookup must handle: three pieces, one piece for all
        // languages, an empty middle piece (text 3), a missing third piece (text 4), nothing or
        // blanks after the equals sign, @ for a line break and # for an argument. The last two
        // sections have a digit and no name at all as their heading, and both belong to this file.
        ecrire(QStringLiteral("langue1.lex"),
               "[COMMUN]\r\n"
               "1=un\\zwei\\three\r\n"
               "2=partout\r\n"
               "3=a\\\\c\r\n"
               "4=a\\\r\n"
               "5=\r\n"
               "6=   \r\n"
               "7=ligne 1@ligne 2@ligne 3\r\n"
               "8=Copier # vers #\\# kopieren\r\n"
               "9=\xC9t\xE9 \x80 \x9C\r\n"  // "Été € œ" in Windows-1252
               "[9SECTION]\r\n1=chiffre\r\n"
               "[]\r\n1=vide\r\n");
        // Only key 1 exists in these sections. A later test relies on text 2 of ORVANTEL being
        // absent here.
        ecrire(QStringLiteral("langue2.lex"),
               "[ORVANTEL]\r\n1=Erreur\\Fehler\\Error\r\n"
               "[_SOUS]\r\n1=souligne\r\n"
               "[IMAGE]\r\n1=image\r\n");
    }
    void TearDown() override { Langue = 1; }

    // Replaces the whole file, and closes it on return so that the next lookup sees all the bytes.
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    void ecrire(const QString& nom, const QByteArray& contenu) {
        QFile f(folders.programDir() + '/' + nom);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenu);
    }
    void supprimer(const QString& nom) {
        ASSERT_TRUE(QFile::remove(folders.programDir() + '/' + nom));
    }

    // Any message box fails the test unless it is expected.
    testsupport::ScriptedDialogs dialogues;
};

TEST(LangueFichier, ChosenByTheFirstCharacterOfTheSection) {
    const struct {
        const char* section;
        int fichier;
    } cas[] = {{"COMMUN", 1}, {"commun", 1},      {"GLOBALS", 1},  {"h", 1},  {"IMAGE", 2},
               {"image", 2},  {"MENU_OPTION", 2}, {"ORVANTEL", 2}, {"_X", 2}, {"9A", 1},
               {"", 1},       {" ZZ", 1},         {"ZOOM", 2},     {"@", 1},  {"[", 2}};
    for (const auto& c : cas) {
        EXPECT_EQ(Fichier_Langue(QString::fromLatin1(c.section)),
                  QStringLiteral("langue%1.lex").arg(c.fichier))
            << c.section;
    }
    // Accented letters come after Z, so they select file 2 even where the plain letter E would
    // select file 1.
    EXPECT_EQ(Fichier_Langue(QStringLiteral("\u00C9DITION")), "langue2.lex");  // accented
    EXPECT_EQ(Fichier_Langue(QStringLiteral("\u00E9dition")), "langue2.lex");
}

// Languages outside 1 to 3 take the nearest one: 0 reads as 1 and 4 as 3. A value without a
// backslash serves every language, but once there is one, an absent or empty piece gives an empty
// text. So text 4, a single piece followed by a backslash, is "a" in language 1 and empty in
// languages 2 and 3.
TEST_F(LangueTest, PieceOfTheCurrentLanguage) {
    const struct {
        int numero;
        const char* attendu[5];  // languages 0 to 4
    } cas[] = {
        {1, {"un", "un", "zwei", "three", "three"}},
        {2, {"partout", "partout", "partout", "partout", "partout"}},
        {3, {"a", "a", "", "c", "c"}},
        {4, {"a", "a", "", "", ""}},
    };
    for (const auto& c : cas) {
        for (int langue = 0; langue <= 4; ++langue) {
            Langue = langue;
            EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), c.numero),
                      QString::fromLatin1(c.attendu[langue]))
                << "text " << c.numero << " language " << langue;
        }
    }
}

TEST_F(LangueTest, SectionsAndKeysOfBothFiles) {
    // Language 3 shows both cases at once: ORVANTEL gives its third piece, while the undivided
    // values come back whole. The lower-case names find the headings written in capitals.
    Langue = 3;
    EXPECT_EQ(Texte_Langue(QStringLiteral("orvantel"), 1), "Error");
    EXPECT_EQ(Texte_Langue(QStringLiteral("IMAGE"), 1), "image");
    EXPECT_EQ(Texte_Langue(QStringLiteral("_sous"), 1), "souligne");
    EXPECT_EQ(Texte_Langue(QStringLiteral("9SECTION"), 1), "chiffre");
    EXPECT_EQ(Texte_Langue(QString(), 1), "vide");
    // Missing key, missing section, empty or blank value: "." and no message.
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 99), ".");
    // A negative number is looked up like any other key and is simply absent here.
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), -1), ".");
    // The two absent sections start with A and Z, so each of the two files is tried for a section
    // it lacks.
    EXPECT_EQ(Texte_Langue(QStringLiteral("ABSENTE"), 1), ".");
    EXPECT_EQ(Texte_Langue(QStringLiteral("ZABSENTE"), 1), ".");
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 5), ".");
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 6), ".");
}

TEST_F(LangueTest, LineBreaksAndCodePage) {
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 7), "ligne 1\nligne 2\nligne 3");
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 9),
              QStringLiteral("\u00C9t\u00E9 \u20AC \u0153"));
}

TEST_F(LangueTest, ArgumentTakesTheFirstHashOnly) {
    const QString commun = QStringLiteral("COMMUN");
    // The @ in the argument stays an @, so line breaks are made in the text before the argument is
    // put in. The second # is left as it stands.
    EXPECT_EQ(Texte_Langue_Param(commun, 8, QStringLiteral("A@B")), "Copier A@B vers #");
    Langue = 2;
    // The language's piece is chosen first and its own first # filled after that, so the German
    // piece gets the argument although French has two # before it.
    EXPECT_EQ(Texte_Langue_Param(commun, 8, QStringLiteral("X")), "X kopieren");
    // With no # in the text the argument is dropped, and a text not found stays "." with nothing
    // added.
    EXPECT_EQ(Texte_Langue_Param(commun, 2, QStringLiteral("X")), "partout");
    EXPECT_EQ(Texte_Langue_Param(commun, 99, QStringLiteral("X")), ".");
}

// Only 1023 characters of a value are kept, and the cut comes before the split. The first piece
// and its backslash take 1001 of them, so the second piece keeps 1023 - 1001 = 22 of its 99
// letters.
TEST_F(LangueTest, LongValueIsCutBeforeItIsSplit) {
    const QByteArray debut(1000, 'a');
    const QByteArray fin(99, 'b');  // 1000 + 1 + 99 = 1100 characters
    ecrire(QStringLiteral("langue1.lex"), "[COMMUN]\r\n1=" + debut + '\\' + fin + "\r\n");
    Langue = 2;
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 1), QString(1023 - 1001, QLatin1Char('b')));
}

// The absence of langue2.lex is silent as long as langue1.lex is there, and texts of the first
// file are still found.
TEST_F(LangueTest, MissingSecondFileShowsDots) {
    supprimer(QStringLiteral("langue2.lex"));
    EXPECT_EQ(Texte_Langue(QStringLiteral("ORVANTEL"), 1), ".");
    EXPECT_EQ(Texte_Langue(QStringLiteral("COMMUN"), 2), "partout");
    EXPECT_TRUE(dialogues.messages().empty());
}

// Texts already read are not taken from memory once their file has changed,
// even to one of the same size written in the same instant, or gone.
TEST_F(LangueTest, AFileChangedUnderTheProgramIsReadAgain) {
    const QString section = QStringLiteral("ORVANTEL");
    // Read twice so that a text kept in memory, if any, is in place before the file changes.
    EXPECT_EQ(Texte_Langue(section, 1), "Erreur");
    EXPECT_EQ(Texte_Langue(section, 1), "Erreur");
    ecrire(QStringLiteral("langue2.lex"), "[ORVANTEL]\r\n1=Errour\r\n[_SOUS]\r\n1=dessous\r\n");
    EXPECT_EQ(Texte_Langue(section, 1), "Errour");
    // Errour and Errata have the same length, so neither the size of the file nor, within one
    // instant, its time can tell the two contents apart.
    ecrire(QStringLiteral("langue2.lex"), "[ORVANTEL]\r\n1=Errata\r\n[_SOUS]\r\n1=dessous\r\n");
    EXPECT_EQ(Texte_Langue(section, 1), "Errata");
    // The other section of the same file must be fresh too, not just the one read before.
    EXPECT_EQ(Texte_Langue(QStringLiteral("_SOUS"), 1), "dessous");
    supprimer(QStringLiteral("langue2.lex"));
    EXPECT_EQ(Texte_Langue(section, 1), ".");
}

TEST_F(LangueTest, MissingFirstFileStopsTheProgramAtTheFirstTextNotFound) {
    supprimer(QStringLiteral("langue1.lex"));
    // A text found in the second file needs no first file.
    EXPECT_EQ(Texte_Langue(QStringLiteral("ORVANTEL"), 1), "Erreur");
    EXPECT_TRUE(dialogues.messages().empty());

    dialogues.expectMessage(Answer::Ok, QStringLiteral("Fichier Absent !"));
    // ORVANTEL has no text 2, so the lookup fails in langue2.lex, and only then does the missing
    // langue1.lex matter. The message names that file in its title, and the program's end reaches
    // the test as an exception.
    EXPECT_THROW(Texte_Langue_Param(QStringLiteral("ORVANTEL"), 2, QStringLiteral("x")),
                 ProgramEnded);
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_EQ(dialogues.messages()[0].text, "Fichier Absent !");
    EXPECT_EQ(dialogues.messages()[0].title, "langue1.lex");
    EXPECT_EQ(dialogues.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(dialogues.messages()[0].buttons, platform::forms::Buttons::Ok);
    EXPECT_NE(dialogues.endedWith(), -1);
}

// The delivered files: every section the program uses lies in the file that
// the lookup picks for it, and every text has its three languages.
TEST(LangueFichiersLivres, EverySectionInItsFileWithThreeLanguages) {
    // The pieces of the literal are joined before the split, so each one but the last must end in
    // a space. Without it two names would fuse into one, which the size checks below would catch.
    const QStringList sections1 =
        QStringLiteral(
            "ACQUISI ADMIN ALLER_A APROPOS BASE BOITEEXP BOITE_SUP CALENDAR CATAIMP CDROM COMMUN "
            "CONFIGG CONFIRM CREACATA DEFMOD DEVALCOD DIM DOCUMENT EDITERSAI EXIMCATA EXPDISK "
            "FENETRES "
            "FICHEPRE FICHETYP GLOBALS")
            .split(' ');
    const QStringList sections2 =
        QStringLiteral(
            "IMAGE IMAGEINFO IMAGERIE IMAGEUR IMPORT IMPRIMER INFOIMAG LIMITES LISTCATA LISTECHAMP "
            "LISTEIMP "
            "LISTEVAL LOGO MAJRAP MENU_AFFICHAGE MENU_CATALOGUE MENU_EDITION MENU_HELP MENU_OPTION "
            "MENU_RECHERCHE MODCATA MODIFCHA MOSAIMA MOSATXT NETERR NEWFILE NEWNAME NOUVEAU "
            "ORVANTEL "
            "PANIERS PARAMETR PLUGIMP PROTECTFI RAPPORT RECHCIBL RECHERCH RECHIMG RECHMULT "
            "RECHSIMPL "
            "REGENJPG REGLIMAG REMPLIR SCENARIO SELECTIO TOOLBAR TOOLTIPS TOOLTIPSIMG TOOLTIPSPAL "
            "TRI "
            "VDMDI VGRILLE")
            .split(' ');
    ASSERT_EQ(sections1.size(), 25);
    ASSERT_EQ(sections2.size(), 51);
    const QRegularExpression entete(QStringLiteral("^\\[([^\\]]*)\\]$"));
    // Exactly two backslashes, hence three pieces, any of which may be empty; the key may be
    // negative. "1=Erreur\Fehler\Error" passes, "2=partout" does not.
    const QRegularExpression texte(QStringLiteral("^-?\\d+=[^\\\\]*\\\\[^\\\\]*\\\\[^\\\\]*$"));
    for (const auto& [nom, attendues] :
         {std::pair{QStringLiteral("langue1.lex"), sections1}, {"langue2.lex", sections2}}) {
        QFile f(testsupport::resourcesDir() + '/' + nom);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nom.toStdString();
        const QByteArray octets = f.readAll();
        EXPECT_TRUE(octets.endsWith("\r\n"));
        // Counted on the raw bytes, before decoding: the two counts agree only if a CR stands
        // before each LF.
        EXPECT_EQ(octets.count("\n"), octets.count("\r\n")) << "CRLF lines only";
        QSet<QString> trouvees;
        for (const QString& ligne :
             platform::codepage::fromWindows1252(octets).split(QStringLiteral("\r\n"))) {
            // The final CRLF leaves an empty string after the last split.
            if (ligne.isEmpty()) continue;
            const auto m = entete.match(ligne);
            if (m.hasMatch()) {
                EXPECT_FALSE(trouvees.contains(m.captured(1))) << "twice: " << ligne.toStdString();
                trouvees.insert(m.captured(1));
                // A section in the wrong file would never be found, since the lookup opens the
                // file chosen from the name alone.
                EXPECT_EQ(Fichier_Langue(m.captured(1)), nom) << ligne.toStdString();
            } else {
                EXPECT_TRUE(texte.match(ligne).hasMatch())
                    << nom.toStdString() << ": " << ligne.toStdString();
            }
        }
        // Checked one way only: the files may hold sections that are not in the lists.
        for (const QString& s : attendues) EXPECT_TRUE(trouvees.contains(s)) << s.toStdString();
    }
}

// A picture the imaging layer refuses is told in the program's language, as
// the picture control's error box shows it.
TEST(LangueFichiersLivres, RefusedPicturesAreToldInTheProgramLanguage) {
    testsupport::TempFolders folders;
    testsupport::ScriptedDialogs dialogues;
    // A default-constructed QLocale is the current default, kept here to be restored at the end.
    const QLocale avant;
    const QLocale francais(QLocale::French, QLocale::France);
    // The expected messages write sizes with a decimal comma, as in 513,0, so the result must not
    // depend on the machine's own locale.
    Remplacer_Locale_Systeme(&francais);
    Langue = 1;
    Appliquer_Langue();
    // The 54 bytes are the 14-byte file header and the 40-byte info header. The fields set below
    // are, in order, the offset of the pixels, the info header's size, width, height, planes and
    // bits per pixel, all little-endian. No pixels follow, so the refusal must come from the
    // announced size: 40000 x 40000 is 1600 megapixels, against a limit of 128.
    QByteArray enTete(54, '\0');  // a bitmap header alone, 40000 x 40000 pixels
    enTete[0] = 'B';
    enTete[1] = 'M';
    qToLittleEndian(quint32(54), enTete.data() + 10);
    qToLittleEndian(quint32(40), enTete.data() + 14);
    qToLittleEndian(qint32(40000), enTete.data() + 18);
    qToLittleEndian(qint32(40000), enTete.data() + 22);
    qToLittleEndian(quint16(1), enTete.data() + 26);
    qToLittleEndian(quint16(24), enTete.data() + 28);
    struct Cas {
        const char* nom;
        QByteArray octets;
        qint64 taille;  // grown without writing, 0 to keep the bytes
        // Only the start and the end are compared, because what lies between, such as the folder
        // of the temporary file, is not fixed. An empty end matches any message.
        const char* debut;
        const char* fin;
    };
    const Cas cas[] = {
        {"vide.jpg", {}, 0, "Le fichier est vide.", ""},
        {"texte.jpg", "Ceci n'est pas une image.", 0,
         "Le fichier ne contient aucune image dans un format que le programme sait lire.", ""},
        {"geante.bmp", enTete, 0, "L'image est trop grande : 40000 × 40000 pixels ; ",
         " 16000 pixels de côté et 128 mégapixels."},
        {"enorme.jpg", "\xFF\xD8\xFF", 513 * platform::imaging::limits::MiB, "Le fichier ",
         "enorme.jpg est trop grand : 513,0 Mo ; au plus 512,0 Mo."},
    };
    for (const Cas& c : cas) {
        const QString chemin = folders.path(QString::fromLatin1(c.nom));
        {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.octets);
            // The file is lengthened to 513 MiB, one more than the limit, without building that
            // much data in memory.
            if (c.taille > 0) {
                ASSERT_TRUE(f.resize(c.taille));
            }
        }
        platform::imaging::PictureBox boite;
        EXPECT_FALSE(boite.loadFile(chemin)) << c.nom;
        dialogues.expectMessage(Answer::Ok);
        Message_Erreur_Image(boite);
        ASSERT_FALSE(dialogues.messages().empty());
        // Messages pile up over the loop, so the last one belongs to this picture.
        const QString message = dialogues.messages().back().text;
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.debut)) &&
                    message.endsWith(QString::fromUtf8(c.fin)))
            << c.nom << ": " << message.toStdString();
    }
    // These settings outlast the test, so the locale, the language, the imaging texts and Qt's
    // default locale are each put back for the tests that follow.
    Remplacer_Locale_Systeme(nullptr);
    Langue = 1;
    platform::imaging::setMessageTexts({});
    QLocale::setDefault(avant);
}

// The imaging kit's failures it knows are told in the program's own words,
// in French and in English: a picture cut short, one whose data is damaged.
TEST(LangueFichiersLivres, TheKitsKnownFailuresAreToldInTheProgramsWords) {
    testsupport::TempFolders folders;
    testsupport::ScriptedDialogs dialogues;
    QByteArray png;
    {
        QImage image(64, 48, QImage::Format_RGB32);
        // The colours vary from pixel to pixel so that the compressed data is long enough to
        // damage. The largest values, 63 * 4 = 252 and 47 * 5 = 235, fit in a byte.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 255));
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&tampon, "PNG"));
    }
    QByteArray abimee = png;
    // Every seventh byte is changed, and XOR with a non-zero value changes it for certain. The
    // first 60 bytes stay intact, so the PNG signature and header, 33 bytes together, can still be
    // read and the failure comes from the data.
    for (qsizetype i = 60; i < abimee.size() - 20; i += 7) abimee[i] = char(abimee[i] ^ 0x5A);
    const struct {
        const char* nom;
        QByteArray octets;
        // Index into the messages of each language: 0 for the cut picture, whose 40 bytes hold the
        // signature, the header and only 7 bytes more, 1 for the damaged one.
        int message;  // in the languages below
    } fichiers[] = {{"coupee.png", png.left(40), 0}, {"abimee.png", abimee, 1}};
    const struct {
        int langue;
        const char* messages[2];
    } langues[] = {{1, {"L'image est vide ou endommagée.", "L'image n'a pas pu être lue."}},
                   {3, {"The picture is empty or damaged.", "The picture could not be read."}}};
    for (const auto& l : langues) {
        Langue = l.langue;
        Appliquer_Langue();
        for (const auto& f : fichiers) {
            const QString chemin = folders.path(QString::fromLatin1(f.nom));
            {
                QFile fichier(chemin);
                ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
                fichier.write(f.octets);
            }
            platform::imaging::PictureBox boite;
            EXPECT_FALSE(boite.loadFile(chemin)) << f.nom;
            dialogues.expectMessage(Answer::Ok);
            Message_Erreur_Image(boite);
            ASSERT_FALSE(dialogues.messages().empty());
            EXPECT_EQ(dialogues.messages().back().text, QString::fromUtf8(l.messages[f.message]))
                << f.nom;
        }
    }
    Langue = 1;
    Appliquer_Langue();
    // Cleared after the last Appliquer_Langue, so that no language's texts stay set in the imaging
    // layer.
    platform::imaging::setMessageTexts({});
}

TEST(LangueFichiersLivres, ViewNamesInEveryLanguage) {
    testsupport::TempFolders folders;
    testsupport::ScriptedDialogs dialogues;
    const char* const attendu[3][6] = {
        {"Fiche mixte", "Fiche simple", "Fiche double", "Fiche pr\u00e9d\u00e9finie", "Liste",
         "Imagettes"},
        {"Gemischte Karte", "Einfache Karte", "Doppelkarte", "Vordefinierte Karte", "Liste",
         "Miniaturen"},
        {"Mixed card", "Single card", "Double card", "Predefined card", "List", "Thumbnails"}};
    for (int langue = 1; langue <= 3; ++langue) {
        // Setting Langue is enough for a text lookup, which reads it at each call;
        // Appliquer_Langue is not needed here.
        Langue = langue;
        for (int i = 1; i <= 6; ++i) {
            // Languages and text numbers start at 1, the table at 0: language 3 and text 4 give
            // attendu[2][3], "Predefined card".
            EXPECT_EQ(Texte_Langue(QStringLiteral("TOOLBAR"), i),
                      QString::fromUtf8(attendu[langue - 1][i - 1]));
        }
    }
    Langue = 1;
}

// A question's standard buttons speak the program's language;
// a box without a caption bears the program's title.
TEST(LangueQt, StandardButtonsFollowTheLanguageAndBoxesBearTheTitle) {
    struct Cas {
        int langue;
        const char* oui;
        const char* non;
        const char* annuler;
    };
    const QString titre_avant = platform::forms::programTitle();
    platform::forms::setProgramTitle(QStringLiteral("ORVANTEL"));
    // French comes back at the end to show that the buttons also return to it after other
    // languages, not only that they start in it. It also leaves French applied when the loop is
    // over.
    for (const Cas& c : {Cas{1, "&Oui", "&Non", "Annuler"}, Cas{2, "&Ja", "&Nein", "Abbrechen"},
                         Cas{3, "&Yes", "&No", "Cancel"}, Cas{1, "&Oui", "&Non", "Annuler"}}) {
        Langue = c.langue;
        Appliquer_Langue();
        // The empty caption is what makes the box fall back on the program's title.
        const auto boite = platform::forms::makeMessageBox(
            {QStringLiteral("?"), platform::forms::Buttons::YesNoCancel, Icon::Question, {}, 1});
        SCOPED_TRACE(c.langue);
        EXPECT_EQ(boite->button(QMessageBox::Yes)->text(), QString::fromUtf8(c.oui));
        EXPECT_EQ(boite->button(QMessageBox::No)->text(), QString::fromUtf8(c.non));
        EXPECT_EQ(boite->button(QMessageBox::Cancel)->text(), QString::fromUtf8(c.annuler));
        EXPECT_EQ(boite->windowTitle(), QStringLiteral("ORVANTEL"));
    }
    Langue = 1;
    platform::forms::setProgramTitle(titre_avant);
}

}  // namespace
