/*
 * Checks where Ouvrir_Document sends a document: a window of the program, the desktop, a program,
 * or a message. Each test writes files under the fixture's folders and sets the globals the choice
 * depends on, such as Droits_Poste, Restitution_Interne and Types_Documents. Expected windows and
 * messages are scripted before the call, because they are answered while it runs. Launches land in
 * the lists of a Lanceur_Enregistreur, which the tests read afterwards.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "core/langue.h"
#include "documents/ouvrir_document.h"
#include "fixture.h"
#include "imagewindow/imageur.h"
#include "imagewindow/playmci.h"
#include "platform/system/opener.h"
#include "rights/droits_poste.h"
#include "testsupport/lanceur_enregistreur.h"
#include "testsupport/scripteddialogs.h"
#include "views/vue.h"

namespace ps = platform::system;

namespace documents_test {
namespace {

using testsupport::Lanceur_Enregistreur;

class OuvrirDocumentTest : public Base_Documents {
  protected:
    // The right is granted here so that a test meets its effect only by turning it off. The two
    // view flags start neutral, so a refresh or a change seen later comes from the test itself.
    void SetUp() override {
        Base_Documents::SetUp();
        Droits_Poste.Modification_Fiches = true;
        Nb_Rafraichissements = 0;
        Document_Modifie = false;
    }
    // The globals are reset before the base fixture is taken down, so neither rights nor a file to
    // play reach the next test.
    void TearDown() override {
        Droits_Poste = {};
        Fichier_A_Jouer.clear();
        Base_Documents::TearDown();
    }
    // Writes the bytes as given, without text translation, so CRLF and binary content stay intact,
    // and returns the full path. A failed open is recorded but does not stop the test.
    QString Fichier(const char* nom, const QByteArray& contenu, bool executable = false) {
        const QString chemin = folders.path(QString::fromUtf8(nom));
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        // The owner's execute bit is added to the existing permissions, which keeps the file
        // readable.
        if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return chemin;
    }
    // Replaces the whole file at each call, so all extensions of a test go in one argument, each
    // line ended by CRLF.
    void Win_Ini(const QByteArray& extensions) {
        Fichier("windows/WIN.INI", "[Extensions]\r\n" + extensions);
    }
};

// Gives real program bytes to put under a document's name. If the file cannot be read the result
// is empty, and the cases built on it no longer hold a program.
QByteArray Elf() {
    QFile f(QStringLiteral("/bin/true"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Content counts as well as the extension: rapport.doc holds a program and notes.txt a script, and
// both end in message 5, while lisez-moi.txt goes to the desktop.
TEST_F(OuvrirDocumentTest, EachKindOfDocumentGoesToItsViewerAndNothingEverRuns) {
    const QString visionneuse = Fichier("visionneuse", "#!/bin/sh\n", true);
    Win_Ini("xls=" + visionneuse.toUtf8() + " ^.xls\r\n");
    struct Cas {
        const char* nom;
        QByteArray contenu;
        bool interne;        // Restitution_Interne
        const char* joue;    // the player shows it
        const char* bureau;  // handed to the desktop
        bool programme;      // WIN.INI's program started on it
        int message;         // DOCUMENT n, 0 for none
    } cas[] = {
        {"lisez-moi.txt", "Quelques mots.\n", false, nullptr, "lisez-moi.txt", false, 0},
        {"tableau.xls", "a;b\n", false, nullptr, nullptr, true, 0},
        {"film.avi", "RIFF", true, "film.avi", nullptr, false, 0},
        {"son.wav", "RIFF", true, "son.wav", nullptr, false, 0},
        {"son2.wav", "RIFF", false, nullptr, "son2.wav", false, 0},
        {"setup.exe", "MZ\x90", false, nullptr, nullptr, false, 5},
        {"rapport.doc", Elf(), false, nullptr, nullptr, false, 5},
        {"notes.txt", "#!/bin/sh\ntouch pwned\n", false, nullptr, nullptr, false, 5},
        {"lettre.doc", "[Desktop Entry]\nType=Application\nExec=touch pwned\n", false, nullptr,
         nullptr, false, 5},
    };
    // The recorder and the scripted dialogs are made anew for each case, so launches of one row
    // cannot satisfy or spoil the next.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = Fichier(c.nom, c.contenu);
        // This flag alone separates son.wav, which is played internally, from son2.wav, which has
        // the same bytes and goes to the desktop.
        Restitution_Interne = c.interne;
        Lanceur_Enregistreur lanceur;
        testsupport::ScriptedDialogs dialogues;
        QString joue;
        if (c.joue != nullptr) {
            // The lambda runs while the player is open. A failed ASSERT leaves only the lambda, so
            // joue stays empty and the comparison after the call fails too.
            dialogues.expectModal([&](QWidget* w) {
                auto* lecteur = dynamic_cast<PlayMCI*>(w);
                ASSERT_NE(lecteur, nullptr);
                joue = lecteur->windowTitle();
            });
        }
        if (c.message != 0) {
            dialogues.expectMessage(platform::forms::Answer::Ok,
                                    Texte_Langue(QStringLiteral("DOCUMENT"), c.message));
        }
        Ouvrir_Document(Chemin_Avec_Type(chemin, Type_Document(chemin)));
        EXPECT_EQ(joue, c.joue ? folders.path(QString::fromUtf8(c.joue)) : QString());
        EXPECT_EQ(lanceur.bureau, c.bureau ? QStringList{folders.path(QString::fromUtf8(c.bureau))}
                                           : QStringList());
        if (c.programme) {
            ASSERT_EQ(lanceur.programmes.size(), 1);
            // The ^.xls of the WIN.INI line must have become the document's full path, passed as
            // one argument after the program.
            EXPECT_EQ(lanceur.programmes[0], (QStringList{visionneuse, chemin}));
        } else {
            EXPECT_TRUE(lanceur.programmes.isEmpty());
        }
    }
    EXPECT_FALSE(QFile::exists(folders.path("pwned")));
}

// The same bytes that gave message 5 under this name above are accepted once type 1 names a
// program, since that program receives the file as its argument.
TEST_F(OuvrirDocumentTest, AProgramFileGoesOnlyToItsTypesViewerAsADocument) {
    const QString traitement = Fichier("traitement", "#!/bin/sh\n", true);
    Types_Documents[1].Programme = traitement;
    const QString chemin = Fichier("rapport.doc", Elf());
    Lanceur_Enregistreur lanceur;
    testsupport::ScriptedDialogs dialogues;
    Ouvrir_Document(Chemin_Avec_Type(chemin, 1));
    EXPECT_TRUE(lanceur.bureau.isEmpty());
    ASSERT_EQ(lanceur.programmes.size(), 1);
    EXPECT_EQ(lanceur.programmes[0], (QStringList{traitement, chemin}));
}

// A missing file gives message 6, a missing right gives silence, no program for the type gives
// message 4, and a program that cannot be found gives message 5.
TEST_F(OuvrirDocumentTest, MissingFilesNoRightAndNoHandlerEachGiveTheirOwnAnswer) {
    Lanceur_Enregistreur lanceur;
    {
        testsupport::ScriptedDialogs dialogues;
        // Only the path is scripted here; the whole sentence is compared once the call has
        // returned.
        dialogues.expectMessage(platform::forms::Answer::Ok, folders.path("absent.txt"));
        Ouvrir_Document(Chemin_Avec_Type(folders.path("absent.txt"), 6));
        ASSERT_EQ(dialogues.messages().size(), 1u);
        EXPECT_EQ(dialogues.messages()[0].text,
                  Texte_Langue_Param(QStringLiteral("DOCUMENT"), 6, folders.path("absent.txt")));
    }
    const QString texte = Fichier("lisez-moi.txt", "mots\n");
    {
        testsupport::ScriptedDialogs dialogues;
        // No message is scripted for this call. The right is given back straight after it, or the
        // later cases would stop here as well.
        Droits_Poste.Modification_Fiches = false;
        Ouvrir_Document(Chemin_Avec_Type(texte, 6));
        Droits_Poste.Modification_Fiches = true;
    }
    EXPECT_TRUE(lanceur.bureau.isEmpty());
    // The desktop has nothing for it and its type names no program.
    ps::setLauncher({[](const QString&) { return false; }, {}, {}});
    // With the desktop refusing, an empty program leaves nothing to try, which is what message 4
    // reports.
    Types_Documents[6].Programme.clear();
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectMessage(platform::forms::Answer::Ok,
                                Texte_Langue(QStringLiteral("DOCUMENT"), 4));
        Ouvrir_Document(Chemin_Avec_Type(texte, 6));
    }
    // Its type names a program that is not on this machine.
    Types_Documents[6].Programme = QStringLiteral("notepad.exe");
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectMessage(platform::forms::Answer::Ok,
                                Texte_Langue(QStringLiteral("DOCUMENT"), 5));
        Ouvrir_Document(Chemin_Avec_Type(texte, 6));
    }
}

TEST_F(OuvrirDocumentTest, APictureOpensTheImageWindowAndAChangeRefreshesTheView) {
    QImage photo(32, 24, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString chemin = folders.path("photo.png");
    ASSERT_TRUE(photo.save(chemin));
    // The picture is known to the card by Source alone, and Nb_Documents has to agree with the
    // list's length.
    Documents_Fiche = {Doc("", "", "", "")};
    Documents_Fiche[0].Source = chemin;
    Nb_Documents = 1;
    for (bool modifie : {false, true}) {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectModal([&](QWidget* w) {
            EXPECT_NE(dynamic_cast<Imageur*>(w), nullptr);
            // Stands in for an edit made while the window is open: false must give 0 refreshes,
            // true exactly 1.
            Document_Modifie = modifie;
        });
        // Cleared at each turn so that the count belongs to the coming call alone.
        Nb_Rafraichissements = 0;
        Ouvrir_Document(chemin);
        EXPECT_EQ(Nb_Rafraichissements, modifie ? 1 : 0);
    }
}

}  // namespace
}  // namespace documents_test
