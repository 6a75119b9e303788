#pragma once

// A journey of a user through the real main window: a program folder prepared
// as an installation is (its resources, the demonstration catalogue and the
// first start that relocates it), the program started and ended as a user
// starts and quits it, and only menus, toolbar buttons, keys and the answers
// of dialogs between. Each step of a journey names itself in its failures.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include "catalogues/nouveaucata.h"
#include "core/barres.h"
#include "core/langue.h"
#include "core/modifchamp.h"
#include "core/modifstructure.h"
#include "core/ouvrir_catalogue.h"
#include "core/structure.h"
#include "documents/acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/liste_documents.h"
#include "documents/selection_fichiers.h"
#include "exchange/exportimportcatalogue.h"
#include "mainwindow/tests/orvantel_fixture.h"
#include "platform/db/db.h"
#include "platform/forms/printer.h"
#include "platform/system/drives.h"
#include "printing/moteur_impression.h"
#include "printing/rendus_impression.h"
#include "search/recherche_multi.h"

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
        // Every drive a fixed disk: no volume label is asked for.
        platform::system::setDriveProbe([](const QString&) {
            return platform::system::Drive{
                platform::system::DriveKind::Fixed, QStringLiteral("/"), {}};
        });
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
        platform::system::setDriveProbe({});
        OrvantelTest::TearDown();
    }

    QString programme() const { return folders.programDir(); }
    QString base() const { return programme() + QStringLiteral("/Orvantel40.mdb"); }

    // The program folder as the run command leaves it: the resources beside
    // the programs, the demonstration catalogue in "demo/" and the
    // relocation tool, then the first start, run as its own program.
    void installer() {
        const QDir ressources(testsupport::resourcesDir());
        QDirIterator r(ressources.path(), QDir::Files, QDirIterator::Subdirectories);
        while (r.hasNext()) {
            const QString source = r.next();
            if (source.endsWith(QStringLiteral(".txt"))) continue;
            const QString cible =
                programme() + QLatin1Char('/') + ressources.relativeFilePath(source);
            QDir().mkpath(QFileInfo(cible).path());
            QFile::copy(source, cible);
        }
        ASSERT_TRUE(QFile::link(QStringLiteral(ORVANTEL_VIEWER),
                                programme() + QStringLiteral("/orvantel40rt")));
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
    // `avant` runs once the globals are reset, before the window loads.
    void demarrer(Edition edition = Edition::Principale, const std::function<void()>& avant = {}) {
        preparer(edition);
        Reinitialiser_Barres();
        Reinitialiser_Documents();
        Reinitialiser_Moteur_Impression();
        Reinitialiser_Rendus_Impression();
        if (avant) avant();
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

    // The catalogue list of a command (open, modify, export): `nom` chosen.
    static void choisir_catalogue(QWidget* w, const QString& nom) {
        auto* o = dynamic_cast<Ouvrir_catalogue*>(w);
        ASSERT_NE(o, nullptr);
        const auto trouves = o->Liste_catalogue->findItems(nom, Qt::MatchExactly);
        ASSERT_EQ(trouves.size(), 1) << nom.toStdString();
        o->Liste_catalogue->setCurrentItem(trouves.first());
        o->bouton_ok->click();
    }

    // The folder chooser of the exchanges walked to `dossier` through its
    // folder list, then OK.
    static void choisir_dossier(QWidget* w, const QString& dossier) {
        auto* choix = dynamic_cast<ExportImportCatalogue*>(w);
        ASSERT_NE(choix, nullptr);
        const QString cible = QFileInfo(dossier).canonicalFilePath();
        const auto sous = [](const QString& chemin, const QString& dans) {
            return chemin == dans || dans == QLatin1String("/") ||
                   chemin.startsWith(dans + QLatin1Char('/'));
        };
        for (int n = 0; n < 20 && choix->Repertoire->Path() != cible; ++n) {
            // The deepest folder of the list on the way to the target.
            QListWidgetItem* suivant = nullptr;
            qsizetype profondeur = -1;
            for (int i = 0; i < choix->Repertoire->count(); ++i) {
                QListWidgetItem* e = choix->Repertoire->item(i);
                const QString chemin = e->data(Qt::UserRole).toString();
                if (sous(cible, chemin) && chemin.size() > profondeur) {
                    suivant = e;
                    profondeur = chemin.size();
                }
            }
            ASSERT_NE(suivant, nullptr) << choix->Repertoire->Path().toStdString();
            choix->Repertoire->setCurrentItem(suivant);
            emit choix->Repertoire->itemDoubleClicked(suivant);
        }
        ASSERT_EQ(choix->Repertoire->Path(), cible);
        choix->Bouton_OK->click();
    }

    // Catalogue > Open, choosing `nom`; an empty catalogue says so.
    void ouvrir(ScriptedDialogs& d, const QString& nom, bool vide = false) {
        d.expectModal([nom](QWidget* w) { choisir_catalogue(w, nom); });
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

    // A field of the structure editor: label, type and, for Text, size.
    struct Champ_Saisi {
        const char* nom;
        int type;
        const char* taille;
    };

    // Catalogue > New: a new structure of these fields.
    void nouveau_catalogue(ScriptedDialogs& d, const QString& nom, const QString& description,
                           std::vector<Champ_Saisi> champs) {
        d.expectModal([nom, description](QWidget* w) {
            auto* n = dynamic_cast<NouveauCata*>(w);
            ASSERT_NE(n, nullptr);
            n->Nom_Catalogue->setFocus();
            Taper(n->Nom_Catalogue, nom);
            Taper(n->Description_catalogue, description);
            // The storage folder is proposed from the name a moment later.
            ASSERT_TRUE(attendre_que([n] { return !n->boiterepdef->text().isEmpty(); }));
            ASSERT_TRUE(n->Optionstructure[0]->isChecked());
            n->Bouton_OK->click();
        });
        d.expectModal([nom, n = champs.size()](QWidget* w) {
            auto* e = dynamic_cast<ModifStructure*>(w);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Nom_Catalogue->text(), nom);
            for (size_t i = 0; i < n; ++i) e->Bouton_Ajouter->click();
            e->Bouton_Ok->click();
        });
        for (const Champ_Saisi& c : champs) {
            d.expectModal([c](QWidget* w) {
                auto* m = dynamic_cast<ModifChamp*>(w);
                ASSERT_NE(m, nullptr);
                Taper(m->Nouvel_Intitule, QString::fromLatin1(c.nom));
                const int i = m->Liste_Nouveaux_Types->findText(Libelle_Type(c.type));
                ASSERT_GE(i, 0) << c.nom;
                m->Liste_Nouveaux_Types->setCurrentIndex(i);
                emit m->Liste_Nouveaux_Types->activated(i);
                if (*c.taille) m->Nouvelle_Taille->setText(QString::fromLatin1(c.taille));
                m->Bouton_Ok->click();
            });
        }
        ASSERT_TRUE(fenetre->MC_NOUVEAU->isEnabled());
        fenetre->MC_NOUVEAU->trigger();
    }

    // The toolbar's new card from files: the chooser walks from the folder
    // it shows first to `dossier` through its folder list, takes every file
    // (`nombre` of them) for an automatic acquisition, each taken without a
    // click.
    void acquerir_dossier(ScriptedDialogs& d, const QString& dossier, int nombre) {
        d.expectModal([dossier, nombre](QWidget* w) {
            auto* s = dynamic_cast<Selection_Fichiers*>(w);
            ASSERT_NE(s, nullptr);
            const QString cible = QFileInfo(dossier).canonicalFilePath();
            for (int n = 0; n < 20 && QFileInfo(s->Dossier()).canonicalFilePath() != cible; ++n) {
                const QString ici = QFileInfo(s->Dossier()).canonicalFilePath();
                const QString suivant =
                    cible.startsWith(ici + QLatin1Char('/'))
                        ? cible.mid(ici.size() + 1).section(QLatin1Char('/'), 0, 0)
                        : QStringLiteral("..");
                const auto items = s->Repertoire->findItems(suivant, Qt::MatchExactly);
                ASSERT_EQ(items.size(), 1) << suivant.toStdString() << " in " << ici.toStdString();
                s->Repertoire->setCurrentItem(items.first());
                emit s->Repertoire->itemDoubleClicked(items.first());
            }
            ASSERT_EQ(QFileInfo(s->Dossier()).canonicalFilePath(), cible);
            // Every file, one without an extension too.
            const int tous = s->Filtre->findText(T("SELECTIO", 14));
            ASSERT_GE(tous, 0);
            s->Filtre->setCurrentIndex(tous);
            emit s->Filtre->activated(tous);
            EXPECT_EQ(s->Fichiers->count(), nombre);
            s->Bouton_AjouterTout->click();
            s->CheckAuto->setChecked(true);
            s->Bouton_Ok->click();
        });
        for (int i = 0; i < nombre; ++i) {
            d.expectModal([](QWidget* w) {
                auto* a = dynamic_cast<Acquisition*>(w);
                ASSERT_NE(a, nullptr);
                EXPECT_TRUE(attendre_que([a] { return !a->isVisible(); }, 30000))
                    << Source_Courante.toStdString();
            });
        }
        bouton("fiche");
    }

    // Search > Simple search: `champ` equal to `valeur`.
    void rechercher(ScriptedDialogs& d, const QString& champ, const QString& valeur) {
        d.expectModal([champ, valeur](QWidget* w) {
            auto* r = dynamic_cast<RechercheMultiCriteres*>(w);
            ASSERT_NE(r, nullptr);
            const auto t = r->Champs->findItems(champ, Qt::MatchExactly);
            ASSERT_EQ(t.size(), 1);
            r->Champs->setCurrentItem(t.first());
            r->valeur->setEditText(valeur);
            r->Bouton_OK->click();
        });
        ASSERT_TRUE(fenetre->MR_OPTION[0]->isEnabled());
        fenetre->MR_OPTION[0]->trigger();
        ASSERT_FALSE(d.pending());
    }

    // Types into a field box of the typed card, as a click into it and keys.
    void saisir(QLineEdit* boite, const QString& texte) {
        QApplication::setActiveWindow(fenetre.get());
        boite->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        boite->selectAll();
        Touche(boite, Qt::Key_Delete);
        Taper(boite, texte);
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
