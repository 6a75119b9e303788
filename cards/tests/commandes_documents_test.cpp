/*
 * Checks the document commands of a card: zoom, rotation, removal, moves, change of format and
 * copying of the path. The commands work on shared globals, namely Documents_Fiche, Nb_Documents,
 * Document_Courant and the row Rs_Selection stands on, so the tests compare three things: the list
 * in memory, the list stored in the row and the files on disk. Dialogs are modal, so their answers
 * are queued before the command that opens them.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>

#include <sqlite3.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <optional>

#include "cards/tests/fiche_modele_fixture.h"
#include "core/session.h"
#include "core/settings.h"
#include "documents/commandes_documents.h"
#include "documents/liste_documents.h"
#include "documents/validation_suppression.h"
#include "mainwindow/orvantel.h"
#include "platform/imaging/picturebox.h"
#include "testsupport/refus_ecriture.h"
#include "testsupport/scripteddialogs.h"

namespace {

// Gives the tests a storage folder inside the temporary tree, so that thumbnails made or deleted
// by the commands can be counted there, and helpers to build one card, answer the removal question
// and read back what is stored.
class CommandesDocumentsTest : public FicheTypTest {
  protected:
    void SetUp() override {
        FicheTypTest::SetUp();
        QDir().mkpath(folders.path("stock"));
        Dossier_Stockage = folders.path("stock/");
        FormatImagette = 1;
    }
    // One card whose documents are `chemins`, shown at `courant`, with a
    // thumbnail file.
    void Carte(const QStringList& chemins, int courant) {
        // The card is first added with its first document only and loaded. The full list is then
        // put in the globals and written to the row, so that memory and table agree before a
        // command runs.
        Catalogue_Six_Champs();
        imagette = Image("stock/Iancienne.png", Qt::gray);
        Ajouter_Fiche({{QStringLiteral("A"), "une"},
                       {QStringLiteral("stock$Source"), chemins.value(0)},
                       {QStringLiteral("stock$imagette"), imagette}});
        Charger(false);
        Documents_Fiche.clear();
        for (const QString& c : chemins) Documents_Fiche.push_back({QString(), c, QString(), c});
        Nb_Documents = static_cast<int>(chemins.size());
        Document_Courant = courant;
        ASSERT_TRUE(Ecrire_Documents(Rs_Selection, Documents_Fiche, Nb_Documents));
    }
    // The removal question answered: Oui, Non or Annuler.
    static void Repondre(testsupport::ScriptedDialogs& d, const char* bouton) {
        // Queues one answer for the next removal question, so it is called once per removal. The
        // answer "physique" also ticks the box that deletes the document's own file; "oui" removes
        // only the entry.
        d.expectModal([bouton](QWidget* w) {
            auto* v = dynamic_cast<ValidationSuppression*>(w);
            ASSERT_NE(v, nullptr);
            EXPECT_TRUE(v->Label1->text().contains(QStringLiteral(".png")));
            if (QString::fromLatin1(bouton) == QLatin1String("physique")) {
                v->Check1->setChecked(true);
                v->C_oui->click();
            }
            if (QString::fromLatin1(bouton) == QLatin1String("oui")) v->C_oui->click();
            if (QString::fromLatin1(bouton) == QLatin1String("non")) v->C_non_Click();
        });
    }
    QString Imagette() { return Rs_Selection.field(QStringLiteral("stock$imagette")).toString(); }
    // Reads the row Rs_Selection stands on, not the form's list. The list is cut to the count
    // returned, so that comparisons see only real entries.
    Liste_Documents Liste_Ecrite() {
        Liste_Documents liste;
        int nombre = 0, courant = 0;
        Lire_Documents(Rs_Selection, liste, nombre, courant);
        liste.resize(static_cast<size_t>(nombre));
        return liste;
    }
    // Every later write of the card table refused by the engine.
    static void Refuser_Ecritures() {
        // The refusal lasts until the trigger named refus is dropped.
        ASSERT_TRUE(testsupport::refuseUpdates(Base_Courante.handle(), "Photos"));
    }
    QStringList Stock() const { return QDir(folders.path("stock")).entryList(QDir::Files); }
    QString imagette;
};

// A step is 25. Zooming in from 960 gives 985, but from 975 it would reach 1000 and is not taken.
// Zooming out is decided on the value before the step: 110 is above 100 and goes to 85, while 100
// stays.
TEST_F(CommandesDocumentsTest, ZoomStepsStayBetween100And1000PerCent) {
    Carte({Image("a.png", Qt::red)}, 0);
    platform::imaging::PictureBox* image = forme->picbuf[0];
    struct Cas {
        double avant;
        int code;
        double apres;
    } cas[] = {{960, 0, 985}, {975, 0, 975}, {110, 1, 85}, {100, 1, 100}};
    for (const Cas& c : cas) {
        image->setZoomPercent(c.avant);
        Commande_Image(c.code);
        EXPECT_DOUBLE_EQ(image->zoomPercent(), c.apres) << c.avant;
    }
    // A quarter turn changes the picture shown, never its file.
    const QSize avant = image->picture().size();
    Commande_Image(3);
    EXPECT_EQ(image->picture().size(), avant.transposed());
    // The source was created 64 by 48 and keeps that size, while the displayed picture has its
    // width and height swapped.
    EXPECT_EQ(QImage(Documents_Fiche[0].Source).size(), QSize(64, 48));
}

TEST_F(CommandesDocumentsTest, RemovingTheOnlyDocumentEmptiesTheCardAndItsThumbnail) {
    const QString a = Image("a.png", Qt::red);
    Carte({a}, 0);
    testsupport::ScriptedDialogs dialogues;
    Repondre(dialogues, "non");
    // Answered no: the count must not move, and the same card is used again for the yes.
    Supprimer_Document();
    EXPECT_EQ(Nb_Documents, 1);
    Repondre(dialogues, "oui");
    Supprimer_Document();
    EXPECT_EQ(Nb_Documents, 0);
    EXPECT_EQ(Document_Courant, 0);
    EXPECT_TRUE(Liste_Ecrite().empty());
    // With no document left the thumbnail has no source, so both the field and its file go.
    EXPECT_EQ(Imagette(), QString());
    EXPECT_FALSE(QFile::exists(imagette));
    EXPECT_TRUE(QFile::exists(a));  // the box was not ticked
}

// The thumbnail stands for entry 0. Here entry 0 is never the one removed, yet the second removal
// renews the thumbnail because the current index drops to 0.
TEST_F(CommandesDocumentsTest, RemovingEntryOneRenewsTheThumbnailAMiddleEntryDoesNot) {
    const QString a = Image("a.png", Qt::red), b = Image("b.png", Qt::green),
                  c = Image("c.png", Qt::blue);
    Carte({a, b, c}, 1);
    testsupport::ScriptedDialogs dialogues;
    // The middle entry: the current index now shows the next document.
    Repondre(dialogues, "oui");
    Supprimer_Document();
    EXPECT_EQ(Nb_Documents, 2);
    // The index stays at 1 and the entries after it move down, so c takes the place of b.
    EXPECT_EQ(Document_Courant, 1);
    EXPECT_EQ(Documents_Fiche[1].Source, c);
    EXPECT_EQ(Imagette(), imagette);
    // Entry 1 of 2 shown: entry 0 becomes current and the thumbnail is made
    // again from it.
    Repondre(dialogues, "oui");
    Supprimer_Document();
    EXPECT_EQ(Nb_Documents, 1);
    EXPECT_EQ(Document_Courant, 0);
    const QString nouvelle = Imagette();
    // The new thumbnail gets another file name, and the old file is deleted once it has been
    // replaced.
    EXPECT_NE(nouvelle, imagette);
    EXPECT_TRUE(QFile::exists(nouvelle));
    EXPECT_FALSE(QFile::exists(imagette));
    const Liste_Documents liste = Liste_Ecrite();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].Source, a);
}

// Codes 5 and 8 go to the first and last document, 6 and 7 one back or on. The cases are
// cumulative: each starts where the previous one stopped, so their order matters.
TEST_F(CommandesDocumentsTest, MovesAmongDocumentsStopAtTheEnds) {
    Carte({Image("a.png", Qt::red), Image("b.png", Qt::green), Image("c.png", Qt::blue)}, 0);
    struct Cas {
        int code;
        int attendu;
    } cas[] = {{6, 0}, {5, 0}, {7, 1}, {8, 2}, {7, 2}, {6, 1}, {5, 0}};
    for (const Cas& c : cas) {
        Commande_Palette(c.code);
        EXPECT_EQ(Document_Courant, c.attendu) << c.code;
    }
}

// A removal the engine refuses: no file goes, whatever the box said, the
// refusal is told, the card and the form's list are as stored.
TEST_F(CommandesDocumentsTest, ARefusedWriteRemovesNoFile) {
    const QString a = Image("a.png", Qt::red), b = Image("b.png", Qt::green);
    Carte({a, b}, 0);
    Refuser_Ecritures();
    // The stored list and the folder content are taken before the removal, as the state that must
    // be found again after the refusal.
    const Liste_Documents stockee = Liste_Ecrite();
    const QStringList stock = Stock();
    for (const char* reponse : {"oui", "physique"}) {
        SCOPED_TRACE(reponse);
        testsupport::ScriptedDialogs dialogues;
        Repondre(dialogues, reponse);
        // Queued after the removal question because it comes second: the refusal is told once the
        // user has answered.
        dialogues.expectMessage(testsupport::ScriptedDialogs::Answer::Ok, QStringLiteral("3022"));
        EXPECT_FALSE(Supprimer_Document());
        EXPECT_FALSE(dialogues.pending());
        EXPECT_TRUE(QFile::exists(a));
        EXPECT_EQ(Liste_Ecrite(), stockee);
        EXPECT_EQ(Imagette(), imagette);
        // The thumbnail made for the new first document went again.
        EXPECT_EQ(Stock(), stock);
        EXPECT_EQ(Nb_Documents, 2);
        EXPECT_EQ(Document_Courant, 0);
        // Only the first two entries are compared, as the count, not the length of the vector,
        // says how many are valid.
        EXPECT_EQ(Liste_Documents(Documents_Fiche.begin(), Documents_Fiche.begin() + 2), stockee);
    }
    // Written, the box ticked: the file goes once the card no longer names it.
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(), "drop trigger refus", nullptr, nullptr, nullptr),
              SQLITE_OK);
    testsupport::ScriptedDialogs dialogues;
    Repondre(dialogues, "physique");
    EXPECT_TRUE(Supprimer_Document());
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(imagette));
    ASSERT_EQ(Liste_Ecrite().size(), 1u);
    // The first document is gone, so b is now entry 0 and the old thumbnail, made for a, has been
    // deleted too.
    EXPECT_EQ(Liste_Ecrite()[0].Source, b);
}

// The menu of the second pane's picture works on the second card: its
// change of format writes that card's list, and Editer opens its picture.
TEST_F(CommandesDocumentsTest, TheSecondPanesMenuActsOnTheSecondCard) {
    Orvantel principale;
    Catalogue_Six_Champs();
    const QString a = Image("a.png", Qt::red), b = Image("b.png", Qt::green),
                  c = Image("c.png", Qt::blue);
    Ajouter_Fiche({{QStringLiteral("A"), "une"}, {QStringLiteral("stock$Source"), a}});
    Ajouter_Fiche({{QStringLiteral("A"), "deux"}, {QStringLiteral("stock$Source"), b}});
    Charger(true);
    // The second card gets two documents directly in its row. The record set is then moved back,
    // because the form shows the first card as its current one.
    Rs_Selection.moveNext();
    ASSERT_TRUE(Ecrire_Documents(Rs_Selection, {{{}, b, {}, {}}, {{}, c, {}, {}}}, 2));
    Rs_Selection.movePrevious();
    Liste_Documents premiere = Liste_Ecrite();
    // The press is sent to the viewport, the widget that receives mouse events in a scrolling
    // control.
    const auto droit = [this] {
        QWidget* cible = forme->picbuf[1]->viewport();
        QMouseEvent appui(QEvent::MouseButtonPress, QPointF(3, 3),
                          cible->mapToGlobal(QPointF(3, 3)), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(cible, &appui);
    };
    const QString nouveau = folders.path("b2.bmp");
    {
        testsupport::ScriptedDialogs dialogues;
        dialogues.expectSave(nouveau);
        // The action is triggered while the menu is still open, since the second card is the
        // target only for that time.
        Guetteur_Menu guetteur(principale.ME_DOCUMENT, [&] { principale.MED_CHANGER->trigger(); });
        droit();
        EXPECT_EQ(guetteur.menus, 1);
        EXPECT_FALSE(dialogues.pending());
    }
    // Rs_Selection is back on the first card, whose stored list and in-memory list are unchanged.
    EXPECT_EQ(Liste_Ecrite(), premiere);
    EXPECT_EQ(Documents_Fiche[0].Source, a);
    Rs_Selection.moveNext();
    const Liste_Documents seconde = Liste_Ecrite();
    Rs_Selection.movePrevious();
    ASSERT_EQ(seconde.size(), 2u);
    // Only the entry shown, number 0, takes the new path; c, which follows it, is kept.
    EXPECT_EQ(seconde[0].Source, nouveau);
    EXPECT_EQ(seconde[1].Source, c);
    {
        testsupport::ScriptedDialogs dialogues;
        QString montre;
        // Reads the globals while the window is open: they must then describe the second card, and
        // the path is the one stored by the change of format.
        dialogues.expectModal([&](QWidget*) {
            montre = Element_Document(Documents_Fiche, Nb_Documents, Document_Courant);
        });
        Guetteur_Menu guetteur(principale.ME_DOCUMENT, [&] { principale.MED_EDITER->trigger(); });
        droit();
        EXPECT_EQ(montre, nouveau);
        EXPECT_FALSE(dialogues.pending());
    }
    // Once the window has closed, the first card's list and its count of one are in the globals
    // again.
    EXPECT_EQ(Documents_Fiche[0].Source, a);
    EXPECT_EQ(Nb_Documents, 1);
}

// A path handed on keeps its letters: in others it names another file.
TEST_F(CommandesDocumentsTest, PathsHandedOnKeepTheirCase) {
    Orvantel principale;
    QDir().mkpath(folders.path("Vues"));
    const QString a = Image("Vues/Ete.PNG", Qt::red);
    Carte({a}, 0);
    // Cleared first, so that a text left by an earlier test cannot pass for the copied path.
    QGuiApplication::clipboard()->clear();
    principale.MED_COPIER_REF->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), a);
    // The chooser of a replacing file opens in the folder of the last one.
    testsupport::ScriptedDialogs dialogues;
    // The first round chooses a file, which opens one more window to close; the second cancels the
    // chooser. Two rounds are needed because the folder remembered from the first shows only in
    // the second request.
    for (const auto& choix : {std::optional<QString>(a), std::optional<QString>()}) {
        Repondre(dialogues, "oui");
        dialogues.expectOpen(choix);
        if (choix) dialogues.expectModal([](QWidget* w) { w->close(); });
        Commande_Palette(4);
    }
    ASSERT_EQ(dialogues.fileRequests().size(), 2u);
    // The folder name must come back with its capital V, since on a case-sensitive file system
    // "vues" would be another folder.
    EXPECT_EQ(dialogues.fileRequests()[1].initialDir, folders.path("Vues"));
}

}  // namespace
