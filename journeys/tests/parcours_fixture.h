#pragma once

// A journey of a user through the real main window: a program folder prepared
// as an installation is (its resources, the demonstration catalogue and the
// first start that relocates it), the program started and ended as a user
// starts and quits it, and only menus, toolbar buttons, keys and the answers
// of dialogs between. Each step of a journey names itself in its failures.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <iostream>
#include <memory>
#include <optional>

#include "core/barres.h"
#include "documents/liste_documents.h"
#include "mainwindow/langue.h"
#include "mainwindow/ouvrir_catalogue.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/db/db.h"
#include "platform/forms/printer.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& texte, std::ostream* os) {
    *os << '"' << texte.toStdString() << '"';
}

// Opens a step of a journey: every failure until the end of the enclosing
// block names it.
#define ETAPE(nom) SCOPED_TRACE(::testing::Message() << "step \"" << nom << "\"")

namespace parcours {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;
namespace db = platform::db;

inline QString T(const char* section, int numero) {
    return Texte_Langue(QLatin1String(section), numero);
}

// Keys as a user types them into a control.
inline void Touche(QWidget* c, int touche, const QString& texte = {},
                   Qt::KeyboardModifiers mod = Qt::NoModifier) {
    QKeyEvent appui(QEvent::KeyPress, touche, mod, texte);
    QCoreApplication::sendEvent(c, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, mod, texte);
    QCoreApplication::sendEvent(c, &relache);
}
inline void Taper(QWidget* c, const QString& texte) {
    for (const QChar ch : texte) Touche(c, ch.unicode() < 128 ? ch.toUpper().unicode() : 0, ch);
}

class Parcours : public OrvantelTest {
  protected:
    void SetUp() override {
        OrvantelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(installer());
    }

    void TearDown() override {
        if (fenetre) {
            // A journey that failed half-way: the window goes without asking.
            Fermeture_En_Cours = true;
            fenetre->hide();
            fenetre.reset();
        }
        platform::forms::printer().abortDoc();
        platform::forms::printer().setOutputFile({});
        OrvantelTest::TearDown();
    }

    QString programme() const { return folders.programDir(); }
    QString base() const { return programme() + QStringLiteral("/Orvantel40.mdb"); }

    // The program folder as the run command leaves it: the resources beside
    // the programs, the demonstration catalogue in "demo/" and the
    // relocation tool, then the first start, run as its own program.
    void installer() {
        const QDir ressources(testsupport::resourcesDir());
        for (const QString& nom : ressources.entryList(QDir::Files)) {
            if (nom.endsWith(QStringLiteral(".txt"))) continue;
            QFile::copy(ressources.filePath(nom), programme() + QLatin1Char('/') + nom);
        }
        const QDir demo(QStringLiteral(ORVANTEL_DEMO_DIR));
        QDirIterator it(demo.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            if (source.endsWith(QStringLiteral("-lock"))) continue;
            const QString cible =
                programme() + QStringLiteral("/demo/") + demo.relativeFilePath(source);
            QDir().mkpath(QFileInfo(cible).path());
            ASSERT_TRUE(QFile::copy(source, cible)) << cible.toStdString();
        }
        ASSERT_TRUE(QFile::link(QStringLiteral(ORVANTEL_REMAPDEMO),
                                programme() + QStringLiteral("/Remapdemo")));
        QProcess premier;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        premier.setProcessEnvironment(env);
        premier.start(QStringLiteral(ORVANTEL_FIRST_START), {});
        ASSERT_TRUE(premier.waitForFinished(120000));
        ASSERT_EQ(premier.exitCode(), 0) << premier.readAllStandardError().toStdString();
        ASSERT_TRUE(QFileInfo(base()).isFile());
    }

    // The program started as a new process would start it: every global at
    // its initial value, the main window loaded, shown and active.
    void demarrer() {
        preparer(Edition::Principale);
        Reinitialiser_Barres();
        Reinitialiser_Documents();
        Reinitialiser_Moteur_Impression();
        Reinitialiser_Rendus_Impression();
        fenetre = std::make_unique<Orvantel>();
        fenetre->MDIForm_Load();
        // The start-up logo goes as its timer would take it.
        fenetre->Timer1_Timer();
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        QApplication::processEvents();
        ASSERT_TRUE(Base_Ouverte);
    }

    // File > Quit answered Yes: the program ends.
    void quitter(ScriptedDialogs& d) {
        d.expectMessage(Answer::Yes, T("VDMDI", 3));
        ASSERT_TRUE(fenetre->MC_QUITTER->isEnabled());
        fenetre->MC_QUITTER->trigger();
        ASSERT_FALSE(fenetre->isVisible()) << "the main window is still there";
        EXPECT_FALSE(Base_Ouverte);
        fenetre.reset();
        Liberer_Instance();
    }

    // Catalogue > Open, choosing `nom`; an empty catalogue says so.
    void ouvrir(ScriptedDialogs& d, const QString& nom, bool vide = false) {
        d.expectModal([nom](QWidget* w) {
            auto* o = dynamic_cast<Ouvrir_catalogue*>(w);
            ASSERT_NE(o, nullptr);
            const auto trouves = o->Liste_catalogue->findItems(nom, Qt::MatchExactly);
            ASSERT_EQ(trouves.size(), 1) << nom.toStdString();
            o->Liste_catalogue->setCurrentItem(trouves.first());
            o->bouton_ok->click();
        });
        if (vide) d.expectMessage(Answer::Ok, T("BASE", 4));
        ASSERT_TRUE(fenetre->MC_OUVRIR->isEnabled());
        fenetre->MC_OUVRIR->trigger();
        ASSERT_TRUE(Catalogue_Ouvert);
        ASSERT_EQ(Catalogue_Courant.compare(nom, Qt::CaseInsensitive), 0);
    }

    // A toolbar button clicked: it must be there and enabled.
    void bouton(const char* cle) {
        QAction* b = fenetre->Bouton(QLatin1String(cle));
        ASSERT_NE(b, nullptr) << cle;
        ASSERT_TRUE(b->isEnabled()) << cle;
        ASSERT_TRUE(b->isVisible()) << cle;
        b->trigger();
        QApplication::processEvents();
    }

    // Lets events run until the condition holds or the time is up.
    template <class Condition>
    static bool attendre_que(Condition condition, int ms = 10000) {
        return attendre(condition, ms);
    }

    // The database file opened on its own, as a restart would.
    static db::Database ouvrir_fichier(const QString& chemin) { return db::Database::open(chemin); }

    std::unique_ptr<Orvantel> fenetre;
};

}  // namespace parcours
