/*
 * Drives an Orvantel window through its start-up and checks what is left behind. The start-up
 * tests first prepare the ini file, the database or the lock file, then build the window and call
 * MDIForm_Load, which reads them during that call, so the preparation has to come first. Outcomes
 * are read from globals such as Langue, Base_Ouverte and Fermeture_En_Cours, from the window's
 * menus and buttons, and from the splash that Logo_Charge returns. ScriptedDialogs stands in for
 * the message boxes and records their texts, except in the one test that needs real boxes. The
 * remaining tests skip the loading and call Infobulles_Barre, Tirage_Maintenance or resize
 * directly.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLockFile>
#include <QMessageBox>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>

#include "core/langue.h"
#include "core/noms_schema.h"
#include "mainwindow/logo.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/forms/twips.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

class DemarrageTest : public OrvantelTest {};

// The ini values are text and must be written before MDIForm_Load runs. Language 3 selects the
// English texts, which is why the captions expected below are "&Quit", "New card" and "Yes".
TEST_F(DemarrageTest, StartUpReadsTheSettingsOpensTheDatabaseAndClosesTheSplashAfterThreeSeconds) {
    creerBase();
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Language"), QStringLiteral("3"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowState"), QStringLiteral("0"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowLeft"), QStringLiteral("300"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowTop"), QStringLiteral("450"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowWidth"), QStringLiteral("9000"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowHeight"), QStringLiteral("6000"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Drepertoire"), QStringLiteral("/photos"));
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();

    // Settings read and applied.
    EXPECT_EQ(Langue, 3);
    // The ini holds twips, at 15 to the pixel here: left 300 / 15 = 20, top 450 / 15 = 30, width
    // 9000 / 15 = 600 and height 6000 / 15 = 400.
    EXPECT_EQ(f.geometry(), QRect(20, 30, 600, 400));
    EXPECT_EQ(Dossier_Echange, QStringLiteral("/photos"));
    EXPECT_TRUE(Modification_Autorisee);
    // Rights record created, captions and words of the language.
    EXPECT_EQ(contenu(Fichier_Droits_Poste()).size(), Taille_Droits_Poste);
    EXPECT_EQ(f.MC_QUITTER->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(f.Bouton(QStringLiteral("fiche"))->toolTip(), QStringLiteral("New card"));
    EXPECT_EQ(Libelle_Oui, QStringLiteral("Yes"));
    EXPECT_EQ(Nom_Champ_Refunique, QStringLiteral("stock$Refunique"));
    EXPECT_EQ(Nom_Colonne_Valeur, QStringLiteral("Valeur"));
    // Database open, no catalogue: the menus follow.
    EXPECT_TRUE(Base_Ouverte);
    EXPECT_EQ(Etat_Base, 2);
    EXPECT_TRUE(f.MC_OUVRIR->isEnabled());
    EXPECT_FALSE(f.MC_FERMER->isEnabled());
    EXPECT_TRUE(f.MOU_COMPACTER->isEnabled());
    EXPECT_FALSE(f.MU_REGIMAG->isEnabled());
    // The stored list view is pressed, and all cards.
    EXPECT_TRUE(f.Bouton(QStringLiteral("listeon"))->isVisible());
    EXPECT_FALSE(f.Bouton(QStringLiteral("liste"))->isVisible());
    EXPECT_TRUE(f.Bouton(QStringLiteral("touteson"))->isVisible());
    EXPECT_TRUE(f.MA_TYPE[4]->isChecked());
    // Toolbar and status bar wait for a catalogue.
    EXPECT_FALSE(f.Toolsbar->isVisibleTo(&f));
    EXPECT_FALSE(f.StatusBarre->isVisibleTo(&f));

    // The splash shows the last progress text and goes three seconds later.
    ASSERT_NE(Logo_Charge(), nullptr);
    EXPECT_TRUE(Logo_Charge()->isVisible());
    EXPECT_EQ(Logo_Charge()->Message->text(), QStringLiteral("Ready"));
    EXPECT_EQ(Logo_Charge()->LittleVersion->text(), QStringLiteral("ORVANTEL  Version 4.3"));
    EXPECT_EQ(Logo_Charge()->Orvantelversion->text(), QStringLiteral("ORVANTEL  Pro Network"));
    EXPECT_TRUE(f.Timer1.isActive());
    EXPECT_EQ(f.Timer1.interval(), 3000);
    // This clock starts after MDIForm_Load has returned, when the three-second timer is already
    // running. The time measured can therefore fall a little short of 3000 ms, hence the lower
    // bound of 2500; the 5000 ms limit leaves room for a slow machine.
    QElapsedTimer chrono;
    chrono.start();
    EXPECT_TRUE(attendre([] { return Logo_Charge() == nullptr; }, 5000));
    EXPECT_GE(chrono.elapsed(), 2500);
    EXPECT_FALSE(f.Timer1.isActive());
}

// The one box tells the error in the program's language and where the
// database's path is set; the locate-database item stays reachable.
TEST_F(DemarrageTest, AnEmptyServerShowsOneErrorAndTheStartUpCompletes) {
    // No database is created and no Server value is written in this test, so the load meets an
    // empty path. One Ok is queued to answer the error box.
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Ok);
    Orvantel f;
    f.MDIForm_Load();
    // Stops the test unless there is exactly one message, since at(0) is read next.
    ASSERT_EQ(dialogues.messages().size(), 1u);
    const QString texte = dialogues.messages().at(0).text;
    EXPECT_TRUE(texte.contains(QStringLiteral("3044"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("n'est pas un chemin valide")))
        << texte.toStdString();
    // The hint has to be the very end of the message. It is rebuilt here from text 5 of the
    // ORVANTEL section with the ini file's path as its parameter, so the check follows the text
    // table.
    EXPECT_TRUE(
        texte.endsWith(Texte_Langue_Param(QStringLiteral("ORVANTEL"), 5, Chemin_Fichier_Ini())))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Server")));
    EXPECT_FALSE(Base_Ouverte);
    EXPECT_FALSE(f.MC_OUVRIR->isEnabled());
    EXPECT_TRUE(f.MENU_OPTION->menuAction()->isEnabled());
    EXPECT_TRUE(f.MO_UTILITAIRES->menuAction()->isVisible());
    EXPECT_TRUE(f.MO_UTILITAIRES->menuAction()->isEnabled());
    EXPECT_TRUE(f.MU_Rechercher->isEnabled());
    EXPECT_FALSE(f.MOU_COMPACTER->isEnabled());
    // The error does not cut the start-up short: the splash timer is armed just as after a
    // successful opening.
    EXPECT_TRUE(f.Timer1.isActive());
}

// A database that is named but missing gets the error alone.
TEST_F(DemarrageTest, AMissingDatabaseShowsTheErrorWithoutTheSettingHint) {
    // Server now names a file that was not created. The error must still appear, but the word
    // "Server" must not, because the hint about the setting is meant for an empty path only.
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("Server"),
              folders.path(QStringLiteral("absente.mdb")));
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Ok);
    Orvantel f;
    f.MDIForm_Load();
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_FALSE(dialogues.messages().at(0).text.contains(QStringLiteral("Server")));
    EXPECT_FALSE(Base_Ouverte);
}

// Under the real boxes: the start-up error is in front of the splash with the
// focus, and the splash comes back once it is answered.
TEST_F(DemarrageTest, AStartUpBoxIsInFrontOfTheSplashWithTheFocus) {
    bool vue = false;
    QTimer guet;
    // MDIForm_Load does not return while the box waits for its answer, so the checks run from a
    // timer served by the box's own event loop. That is why the timer is started before the load.
    QObject::connect(&guet, &QTimer::timeout, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may exist before the window system has activated it. Returning here simply tries
        // again at the next tick, 20 ms later.
        if (!boite || !boite->isActiveWindow()) return;
        // Stopped before the checks and the click, so that no later tick can examine the same box
        // twice.
        guet.stop();
        vue = true;
        EXPECT_EQ(QApplication::activeWindow(), boite);
        // The focus normally sits on a button inside the box rather than on the box itself, so
        // either case is accepted.
        EXPECT_TRUE(boite->hasFocus() || boite->isAncestorOf(QApplication::focusWidget()));
        // A failure here leaves only the lambda, with the box still unanswered and the polling
        // stopped. The ten-second timer below then closes the box.
        ASSERT_NE(Logo_Charge(), nullptr);
        EXPECT_FALSE(Logo_Charge()->isVisible());
        EXPECT_EQ(boite->windowTitle(), QStringLiteral("ORVANTEL"));
        boite->button(QMessageBox::Ok)->click();
    });
    guet.start(20);
    // Passing guet as the context object ties this callback to its lifetime: once the test ends
    // and guet is destroyed, the callback can no longer fire into a later test.
    QTimer::singleShot(10000, &guet, [&guet] {
        // Whatever went wrong, never leave a box waiting.
        guet.stop();
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    Orvantel f;
    f.MDIForm_Load();
    // Without this check the test would pass with no box at all, since the expectations in the
    // lambda would never have run.
    EXPECT_TRUE(vue);
    ASSERT_NE(Logo_Charge(), nullptr);
    EXPECT_TRUE(Logo_Charge()->isVisible());
}

// With the maximised state of a fresh installation the normal placement is
// fitted to the screen, so that the window is of use where nothing maximises it.
TEST_F(DemarrageTest, AMaximisedWindowKeepsANormalPlacementFittedToTheScreen) {
    creerBase();
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    // No window placement is written to the ini in this test, so the maximised state comes from
    // the defaults.
    EXPECT_TRUE(f.isMaximized());
    const QRect libre = f.screen()->availableGeometry();
    const QRect normale = f.normalGeometry();
    EXPECT_TRUE(libre.contains(normale)) << normale.width() << "x" << normale.height();
    // Multiplied before dividing, because 8 / 10 alone is 0 in integer arithmetic. For an
    // available width of 1920 the normal window must be at least 1536 wide.
    EXPECT_GE(normale.width(), libre.width() * 8 / 10);
    EXPECT_GE(normale.height(), libre.height() * 8 / 10);
}

// The test holds the instance lock itself, through its own QLockFile, and so plays the first
// instance. The lock is released when autre goes out of scope.
TEST_F(DemarrageTest, ASecondInstanceIsRefusedBeforeTheDatabaseOpensAndWritesNothing) {
    creerBase();
    const QByteArray ini = contenu(Chemin_Fichier_Ini());
    QLockFile autre(Fichier_Verrou_Instance());
    // A timeout of 0 means a single attempt without waiting. If the lock cannot be taken the test
    // stops, as the refusal would then prove nothing.
    ASSERT_TRUE(autre.tryLock(0));

    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("ORVANTEL"), 4));
    Orvantel f;
    // The end of the program arrives as an exception, so the process survives and the state left
    // by the refusal can be examined afterwards.
    EXPECT_THROW(f.MDIForm_Load(), platform::forms::ProgramEnded);
    EXPECT_EQ(dialogues.messages().at(0).icon, platform::forms::Icon::Critical);
    EXPECT_TRUE(Fermeture_En_Cours);
    EXPECT_FALSE(Base_Ouverte);
    // A close request now ends at once, without the question or any write.
    EXPECT_TRUE(f.close());
    // Compared with the copy taken before the load, so this covers both the refused start and the
    // close request.
    EXPECT_EQ(contenu(Chemin_Fichier_Ini()), ini);
    EXPECT_FALSE(QFile::exists(platform::folders::join(platform::folders::programDir(),
                                                       QStringLiteral("Orvantel40.old"))));
}

TEST_F(DemarrageTest, ALockLeftByACrashedRunDoesNotBlock) {
    creerBase();
    {
        // The inner block closes the file, and so flushes it, before the load tries to take the
        // lock.
        QFile verrou(Fichier_Verrou_Instance());
        ASSERT_TRUE(verrou.open(QIODevice::WriteOnly));
        // No process has this number.
        verrou.write("2147483600\nOrvantel43\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    EXPECT_FALSE(Fermeture_En_Cours);
    EXPECT_TRUE(Base_Ouverte);
}

// The product r x facteur is rounded and compared with 5. 0.226 x 20 = 4.52 gives 5 and runs the
// maintenance. The halves are the delicate cases: 0.225 x 20 = 4.5 and 0.275 x 20 = 5.5 are both
// refused, which fits rounding halves to the even neighbour, 4 and 6. Rounding halves upward would
// wrongly accept 4.5.
TEST_F(DemarrageTest, MaintenanceRunsWhenTheRoundedDrawIsFive) {
    struct Cas {
        double r;
        int facteur;
        bool maintenance;
    };
    for (const Cas& cas :
         {Cas{0.25, 20, true}, Cas{0.226, 20, true}, Cas{0.225, 20, false}, Cas{0.275, 20, false},
          Cas{0.5, 10, true}, Cas{0.45, 10, false}, Cas{0.55, 10, false}, Cas{0.0, 20, false}}) {
        EXPECT_EQ(Tirage_Maintenance(cas.r, cas.facteur), cas.maintenance)
            << cas.r << " x " << cas.facteur;
    }
}

TEST_F(DemarrageTest, TheViewerEditionKeepsTheRightsInMemoryAndHasNoBasketButtons) {
    // The edition is chosen before the window is built, since the set of toolbar buttons depends
    // on it.
    preparer(Edition::Visionneuse);
    creerBase();
    ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    EXPECT_FALSE(Modification_Autorisee);
    // The rights equal the defaults and no rights file appears on disk, whereas the main edition
    // writes one at start-up.
    EXPECT_EQ(Droits_Poste, Droits_Par_Defaut());
    EXPECT_FALSE(QFile::exists(Fichier_Droits_Poste()));
    EXPECT_TRUE(Nom_Champ_Refunique.isEmpty());
    EXPECT_EQ(f.Bouton(QStringLiteral("panier1")), nullptr);
    EXPECT_EQ(f.Bouton(QStringLiteral("externe")), nullptr);
    EXPECT_EQ(Logo_Charge()->Orvantelversion->text(), QStringLiteral("ORVANTEL  RunTime"));
    EXPECT_FALSE(f.MO_UTILITAIRES->menuAction()->isVisible());
}

// Each button's tip names that button, in both editions (the viewer lacks
// the baskets and the external editor).
TEST_F(DemarrageTest, EachToolTipNamesItsButtonInBothEditions) {
    struct Cas {
        const char* cle;
        const char* infobulle;
    };
    const Cas cas[] = {
        {"fiche", "Nouvelle fiche"},
        {"imprimer", "Imprimer"},
        {"mixte", "Fiche mixte"},
        {"doubleon", "Fiche double (affichée)"},
        {"chercher", "Recherche simple"},
        {"selectionnees", "Fiches trouvées"},
        {"debut", "Première fiche"},
        {"moins2", "Reculer de deux fiches"},
        {"suivante", "Fiche suivante"},
        {"fin", "Dernière fiche"},
        {"poubelle", "Supprimer des fiches"},
        {"peripaste", "Source : presse-papiers"},
        {"periscanon", "Source active : scanner TWAIN"},
        {"admin", "Administration générale du système"},
    };
    for (const Edition edition : {Edition::Principale, Edition::Visionneuse}) {
        preparer(edition);
        // MDIForm_Load is not called here, so the language is set by hand before Infobulles_Barre
        // fills in the tips.
        Langue = 1;
        Orvantel f;
        f.Infobulles_Barre();
        for (const Cas& c : cas) {
            QAction* bouton = f.Bouton(QString::fromLatin1(c.cle));
            // Stops at the first missing button, because the next line dereferences it. The keys
            // listed above therefore have to exist in both editions.
            ASSERT_NE(bouton, nullptr) << c.cle;
            EXPECT_EQ(bouton->toolTip(), QString::fromUtf8(c.infobulle))
                << c.cle << (edition == Edition::Visionneuse ? " (viewer)" : "");
        }
    }
}

// The status bar's file panel tells what a click on it does, in the
// program's language.
TEST_F(DemarrageTest, TheFilePanelsTipIsInTheProgramLanguage) {
    for (const auto& [langue, infobulle] : {std::pair{1, "Clicker ici pour renommer le fichier"},
                                            std::pair{3, "Click here to rename the file"}}) {
        Langue = langue;
        Orvantel f;
        f.Infobulles_Barre();
        ASSERT_NE(f.Panneau(QStringLiteral("fichier")), nullptr);
        EXPECT_EQ(f.Panneau(QStringLiteral("fichier"))->toolTip(), QString::fromUtf8(infobulle));
    }
    // Langue is a global that outlives the test, so it is put back to French for whatever runs
    // next.
    Langue = 1;
}

TEST_F(DemarrageTest, TheToolTipsSkipTheSeparators) {
    Orvantel f;
    f.Infobulles_Barre();
    int k = 0;
    for (QAction* bouton : f.Boutons()) {
        if (bouton->isSeparator()) {
            // A QAction without a tip of its own returns its text as the tip, so a separator left
            // alone may show either result.
            EXPECT_TRUE(bouton->toolTip().isEmpty() || bouton->toolTip() == bouton->text());
        } else {
            // k moves forward only on real buttons. A tip assigned by position in the whole
            // toolbar would slip by one after the first separator.
            EXPECT_EQ(bouton->toolTip(), Texte_Langue(QStringLiteral("TOOLTIPS"), ++k))
                << bouton->objectName().toStdString();
        }
    }
    // 43 texts for 52 toolbar entries leave 9 separators. A button added to the bar needs its text
    // inserted at the same rank in TOOLTIPS, or every later tip shifts.
    EXPECT_EQ(k, 43);
    EXPECT_EQ(f.Boutons().size(), 52u);
    EXPECT_EQ(f.Bouton(QStringLiteral("imprimer"))->toolTip(),
              Texte_Langue(QStringLiteral("TOOLTIPS"), 2));
}

}  // namespace

namespace {

TEST_F(DemarrageTest, TheNormalWindowKeepsItsMinimumSize) {
    Orvantel f;
    f.setGeometry(10, 10, 800, 600);
    f.show();
    // Lets the showing and the first resize be delivered, so that the next resize is the one being
    // judged.
    QCoreApplication::processEvents();
    f.resize(platform::forms::twipsToPixels(5000), platform::forms::twipsToPixels(3000));
    // The requested 5000 by 3000 twips is below the minimum on both sides, and the window must
    // come back to 7000 by 4900. The wait allows for a correction that arrives through the event
    // loop.
    EXPECT_TRUE(attendre(
        [&f] {
            return f.size() == QSize(platform::forms::twipsToPixels(7000),
                                     platform::forms::twipsToPixels(4900));
        },
        2000))
        << f.width() << "x" << f.height();
    // Restored from maximised: the first resize changes nothing.
    f.Fenetre_Non_Normale = true;
    f.resize(300, 200);
    EXPECT_TRUE(attendre([&f] { return !f.Fenetre_Non_Normale; }, 2000));
    EXPECT_EQ(f.size(), QSize(300, 200));
}

}  // namespace
