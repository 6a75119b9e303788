#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "baskets/paniers.h"
#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "catalogues/ouverture_catalogue.h"
#include "core/langue.h"
#include "core/session_catalogue.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/session_fixture.h"
#include "search/formes_recherche.h"
#include "views/fiche_mosaique.h"
#include "views/vgrille.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

const char* const kVues[] = {"mixte", "simple", "double", "predefinie", "liste", "imagettes"};
const char* const kEnsembles[] = {"toutes",  "marquees", "selectionnees",
                                  "panier1", "panier2",  "panier3"};

QString texte(const char* section, int numero) {
    return Texte_Langue(QLatin1String(section), numero);
}

// A catalogue "Photos" of `fiches` cards open on the single typed card, the
// first two cards marked.
class BarreOutilsTest : public SessionTest {
  protected:
    void ouvrirPhotos(int fiches, int type_vue = 1) {
        demarrer();
        creerCatalogue(QStringLiteral("Photos"), fiches, 2);
        Type_Vue = type_vue;
        Fiche_Double = false;
        Fiche_Mixte = false;
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
        ASSERT_TRUE(Catalogue_Ouvert);
        ASSERT_EQ(Nb_Fiches, fiches);
    }

    void cliquer(const char* cle) {
        QAction* bouton = f.Bouton(QLatin1String(cle));
        ASSERT_NE(bouton, nullptr) << cle;
        bouton->trigger();
    }

    // Exactly the twin of `choisi` shows in the group, pressed for a view.
    void verifierGroupe(const char* const* groupe, int choisi, bool presse) {
        verifierGroupe(f, groupe, choisi, presse);
    }
    static void verifierGroupe(Orvantel& f, const char* const* groupe, int choisi, bool presse) {
        for (int i = 0; i < 6; ++i) {
            const QString cle = QLatin1String(groupe[i]);
            QAction* simple = f.Bouton(cle);
            QAction* jumeau = f.Bouton(cle + QStringLiteral("on"));
            if (!simple) continue;
            EXPECT_EQ(simple->isVisible(), i != choisi) << groupe[i];
            EXPECT_EQ(jumeau->isVisible(), i == choisi) << groupe[i];
            if (i == choisi && presse) {
                EXPECT_TRUE(jumeau->isChecked()) << groupe[i];
            }
        }
    }

    static QString titre() { return Rs_Selection.field(QStringLiteral("Titre")).toString(); }

    static int reference(int carte) {
        db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [stock$Refunique] from [Photos] where [Titre] = 'carte %1'")
                .arg(carte),
            db::RecordsetType::Snapshot);
        return rs.field(0).toInt();
    }
};

struct Vue {
    int index;
    int type;
    bool double_, mixte;
};
const Vue kAttendues[] = {{0, 2, false, true}, {1, 1, false, true}, {2, 1, true, true},
                          {3, 2, true, false}, {4, 3, true, false}, {5, 4, true, false}};

TEST_F(BarreOutilsTest, ViewButtonsAndMenuItemsSwitchTheView) {
    ouvrirPhotos(3);
    // From the toolbar, then from the Affichage menu; the flag a view does
    // not name keeps its value.
    const int ordre[] = {3, 0, 4, 5, 2, 1};
    for (bool menu : {false, true}) {
        for (int index : ordre) {
            if (menu) {
                f.MA_TYPE[index]->trigger();
            } else {
                cliquer(kVues[index]);
            }
            const Vue& v = kAttendues[index];
            const std::string cas = std::string(menu ? "menu " : "button ") + kVues[index];
            EXPECT_EQ(Type_Vue, v.type) << cas;
            if (v.type == 1) {
                EXPECT_EQ(Fiche_Double, index == 2) << cas;
            }
            if (v.type == 2) {
                EXPECT_EQ(Fiche_Mixte, index == 0) << cas;
            }
            EXPECT_NE(Forme_Vue(v.type), nullptr) << cas;
            for (int genre = 1; genre <= 4; ++genre) {
                EXPECT_EQ(Vue_Chargee[genre], genre == v.type) << cas << " kind " << genre;
            }
            verifierGroupe(kVues, index, true);
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(f.MA_TYPE[i]->isChecked(), i == index) << cas << " item " << i;
            }
            EXPECT_FALSE(f.Vue_En_Changement);
        }
    }
    // The current view again, from the menu: the form stays, the check too.
    QWidget* forme = Forme_Vue(1);
    f.MA_TYPE[1]->trigger();
    EXPECT_EQ(Forme_Vue(1), forme);
    EXPECT_TRUE(f.MA_TYPE[1]->isChecked());
    // The pressed twin does nothing and stays pressed.
    cliquer("simpleon");
    EXPECT_EQ(Forme_Vue(1), forme);
    EXPECT_TRUE(f.Bouton(QStringLiteral("simpleon"))->isChecked());
    EXPECT_TRUE(f.Bouton(QStringLiteral("simpleon"))->isVisible());
    // A change that arrives while one is under way is ignored.
    f.Vue_En_Changement = true;
    cliquer("liste");
    EXPECT_EQ(Type_Vue, 1);
    f.Vue_En_Changement = false;
}

TEST_F(BarreOutilsTest, SetButtonsAndMenuItemsSwitchTheSet) {
    ouvrirPhotos(5);
    Critere_Recherche = QStringLiteral("[Titre] = 'carte 3'");
    Nb_Recherchees = 1;
    Base_Paniers.execute(
        QStringLiteral("insert into [Photos_paniers1] (ref) values (%1)").arg(reference(4)));
    Base_Paniers.execute(
        QStringLiteral("insert into [Photos_paniers3] (ref) values (%1)").arg(reference(5)));
    Base_Paniers.execute(
        QStringLiteral("insert into [Photos_paniers3] (ref) values (%1)").arg(reference(1)));
    Maj_Menus();

    struct Cas {
        const char* bouton;  // nullptr: the menu item
        int menu;
        int mode;
        int selection;
        const char* premiere;
    };
    const Cas cas[] = {
        {"marquees", 0, 1, 2, "carte 1"}, {"selectionnees", 0, 2, 1, "carte 3"},
        {"panier1", 0, 3, 1, "carte 4"},  {"panier3", 0, 5, 2, "carte 1"},
        {nullptr, 1, 1, 2, "carte 1"},    {"toutes", 0, 0, 5, "carte 1"},
        {nullptr, 2, 2, 1, "carte 3"},    {nullptr, 0, 0, 5, "carte 1"},
    };
    for (const Cas& c : cas) {
        const std::string nom = c.bouton ? c.bouton : "menu " + std::to_string(c.menu);
        if (c.bouton) {
            cliquer(c.bouton);
        } else {
            f.MA_MODE[c.menu]->trigger();
        }
        EXPECT_EQ(Mode_Selection, c.mode) << nom;
        EXPECT_EQ(Nb_Selection, c.selection) << nom;
        EXPECT_EQ(Fiche_Courante, 1) << nom;
        EXPECT_EQ(titre(), QLatin1String(c.premiere)) << nom;
        verifierGroupe(kEnsembles, c.mode, false);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.MA_MODE[i]->isChecked(), i == c.mode) << nom << " item " << i;
        }
    }
    // An empty basket: only the basket addressed changes, without a message.
    ScriptedDialogs dialogues;
    f.Bouton(QStringLiteral("panier2"))->setEnabled(true);
    cliquer("panier2");
    EXPECT_EQ(Panier_Courant, 2);
    EXPECT_EQ(Mode_Selection, 0);
    // The marked set is read again even when it is shown.
    f.MA_MODE[1]->trigger();
    ASSERT_EQ(Nb_Selection, 2);
    Base_Courante.execute(
        QStringLiteral("update [Photos] set [stock$mark] = true where [Titre] = 'carte 5'"));
    f.MA_MODE[1]->trigger();
    EXPECT_EQ(Nb_Selection, 3);
    EXPECT_TRUE(f.MA_MODE[1]->isChecked());
}

// The six move buttons walk the set; at its start and end the user is told,
// and nothing moves.
TEST_F(BarreOutilsTest, NavigationButtonsMoveThroughTheSet) {
    struct Pas {
        const char* bouton;
        int fiche;    // Fiche_Courante afterwards
        int message;  // 0 none, 3 the start, 4 the end of the set
    };
    struct Cas {
        const char* nom;
        int vue;
        std::vector<Pas> pas;
    };
    const Cas cas[] = {
        {"single typed card",
         1,
         {{"debut", 1, 3},
          {"moins2", 1, 3},
          {"precedente", 1, 3},
          {"suivante", 2, 0},
          {"plus2", 4, 0},
          {"plus2", 5, 0},
          {"suivante", 5, 4},
          {"plus2", 5, 4},
          {"fin", 5, 4},
          {"moins2", 3, 0},
          {"precedente", 2, 0},
          {"moins2", 1, 0},
          {"fin", 5, 0},
          {"debut", 1, 0}}},
        {"double typed card",
         2,
         {{"suivante", 2, 0},
          {"plus2", 4, 0},
          {"suivante", 4, 4},
          {"debut", 1, 0},
          {"fin", 4, 0},
          {"moins2", 2, 0},
          {"moins2", 1, 0},
          {"plus2", 3, 0},
          {"plus2", 4, 0},
          {"plus2", 4, 4}}},
        {"predefined card",
         3,
         {{"suivante", 2, 0},
          {"moins2", 1, 0},
          {"plus2", 3, 0},
          {"fin", 5, 0},
          {"suivante", 5, 4},
          {"precedente", 4, 0},
          {"plus2", 5, 0}}},
    };
    ouvrirPhotos(5);
    for (const Cas& c : cas) {
        Fiche_Cible = -1;
        f.MA_TYPE[c.vue]->trigger();
        ASSERT_EQ(Fiche_Courante, 1) << c.nom;
        for (const Pas& p : c.pas) {
            ScriptedDialogs dialogues;
            if (p.message == 3) {
                dialogues.expectMessage(
                    Answer::Ok, texte("FICHETYP", 3) + QLatin1Char(' ') + texte("FICHETYP", 5));
            } else if (p.message == 4) {
                dialogues.expectMessage(
                    Answer::Ok, texte("FICHETYP", 4) + QLatin1Char(' ') + texte("FICHETYP", 5));
            }
            const int avant = Fiche_Cible;
            cliquer(p.bouton);
            EXPECT_EQ(Fiche_Courante, p.fiche) << c.nom << ": " << p.bouton;
            EXPECT_EQ(titre(), QStringLiteral("carte %1").arg(p.fiche))
                << c.nom << ": " << p.bouton;
            if (p.message) {
                EXPECT_EQ(Fiche_Cible, avant) << c.nom << ": " << p.bouton;
            } else {
                EXPECT_EQ(Fiche_Cible, p.fiche) << c.nom << ": " << p.bouton;
            }
            EXPECT_TRUE(f.isEnabled());
        }
    }
    // In the list nothing moves and nothing is said.
    f.MA_TYPE[4]->trigger();
    ScriptedDialogs rien;
    for (const char* bouton : {"debut", "suivante", "fin"}) {
        cliquer(bouton);
    }
}

// At the end of another set the user may go to all cards.
TEST_F(BarreOutilsTest, EndOfTheMarkedSetOffersAllCards) {
    ouvrirPhotos(4);
    cliquer("marquees");
    ASSERT_EQ(Nb_Selection, 2);
    cliquer("suivante");
    ASSERT_EQ(Fiche_Courante, 2);
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::No, texte("FICHETYP", 4) + QLatin1Char(' ') +
                                                texte("FICHETYP", 6) + texte("FICHETYP", 2));
        cliquer("fin");
        EXPECT_EQ(Mode_Selection, 1);
        EXPECT_EQ(Fiche_Courante, 2);
    }
    ScriptedDialogs dialogues;
    dialogues.expectMessage(Answer::Yes, texte("FICHETYP", 6));
    cliquer("suivante");
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 4);
    EXPECT_EQ(Fiche_Courante, 1);
    verifierGroupe(kEnsembles, 0, false);
}

TEST_F(BarreOutilsTest, OtherButtonsStartTheirCommands) {
    ouvrirPhotos(2);
    {
        // A new card from the source pressed: files at start.
        ScriptedDialogs dialogues;
        dialogues.expectModal(
            [](QWidget* w) { EXPECT_EQ(w->objectName(), QStringLiteral("Selection_Fichiers")); });
        cliquer("fiche");
        EXPECT_EQ(Mode_Acquisition, 0);
    }
    const struct {
        const char* source;
        int mode;
    } sources[] = {{"peripaste", 1}, {"periscan", 2}};
    for (const auto& s : sources) {
        cliquer(s.source);
        EXPECT_TRUE(f.Bouton(QLatin1String(s.source) + QStringLiteral("on"))->isVisible());
        EXPECT_TRUE(f.Bouton(QLatin1String(s.source) + QStringLiteral("on"))->isChecked());
        EXPECT_FALSE(f.Bouton(QStringLiteral("periloadon"))->isVisible());
        EXPECT_TRUE(f.Bouton(QStringLiteral("periload"))->isVisible());
        // The acquisition dialog of that source; nothing on the clipboard is
        // said first.
        ScriptedDialogs acquisition;
        if (s.mode == 1) {
            QApplication::clipboard()->clear();
            acquisition.expectMessage(ScriptedDialogs::Answer::Ok,
                                      Texte_Langue(QStringLiteral("IMAGE"), 19));
        }
        acquisition.expectModal([&s](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("Acquisition"));
            EXPECT_TRUE(w->windowTitle().endsWith(
                Texte_Langue(QStringLiteral("ACQUISI"), s.mode == 1 ? 2 : 1)))
                << w->windowTitle().toStdString();
            static_cast<Acquisition*>(w)->Bouton_Annuler->click();
        });
        cliquer("fiche");
        EXPECT_EQ(Mode_Acquisition, s.mode) << s.source;
        EXPECT_TRUE(Acquisition_Annulee);
    }
    ScriptedDialogs dialogues;
    dialogues.expectModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("RechercheMultiCriteres"));
        EXPECT_TRUE(Recherche_Simple);
    });
    cliquer("chercher");
    dialogues.expectModal(
        [](QWidget* w) { EXPECT_EQ(w->objectName(), QStringLiteral("Impression")); });
    cliquer("imprimer");
    dialogues.expectModal(
        [](QWidget* w) { EXPECT_EQ(w->objectName(), QStringLiteral("Scenario")); });
    cliquer("scenario");
    dialogues.expectMessage(Answer::Ok, texte("IMAGE", 20));
    cliquer("externe");
    cliquer("poubelle");
    EXPECT_TRUE(f.ME_SUPPRIMER->isVisible());
    f.ME_SUPPRIMER->hide();
    // A basket shown prints through the basket print dialog.
    Base_Paniers.execute(
        QStringLiteral("insert into [Photos_paniers2] (ref) values (%1)").arg(reference(2)));
    Maj_Menus();
    cliquer("panier2");
    ASSERT_EQ(Mode_Selection, 4);
    Panier_Courant = 3;
    dialogues.expectModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ImprimerPaniers"));
        EXPECT_EQ(Panier_Courant, 2);
    });
    cliquer("imprimer");
}

// The viewer edition's toolbar has no baskets: the move buttons still take
// their code from their place, and no basket table is read.
TEST_F(BarreOutilsTest, ViewerEditionMovesWithoutBaskets) {
    preparer(Edition::Visionneuse);
    // The fixture's window was made for the main program; this one is the
    // viewer's.
    Orvantel visionneuse;
    ASSERT_EQ(visionneuse.Bouton(QStringLiteral("panier1")), nullptr);
    creerBase();
    visionneuse.MDIForm_Load();
    ASSERT_TRUE(Base_Ouverte);
    creerCatalogue(QStringLiteral("Photos"), 3, 2);
    Type_Vue = 1;
    Fiche_Double = false;
    Catalogue_Ouvert = true;
    Ouvrir_Session_Catalogue(QStringLiteral("Photos"));
    ASSERT_FALSE(Base_Paniers.isOpen());
    visionneuse.Bouton(QStringLiteral("fin"))->trigger();
    EXPECT_EQ(Fiche_Courante, 3);
    visionneuse.Bouton(QStringLiteral("moins2"))->trigger();
    EXPECT_EQ(Fiche_Courante, 1);
    visionneuse.Bouton(QStringLiteral("marquees"))->trigger();
    EXPECT_EQ(Mode_Selection, 1);
    verifierGroupe(visionneuse, kEnsembles, 1, false);
    Charger_Vue(2);
}

// The kind of card a shown view form is: its view index as the menu numbers
// them (0 mixed, 1 single, 2 double, 3 model-based, 4 list, 5 thumbnails),
// from the form itself.
int vue_montree(QWidget* forme) {
    if (auto* fiche = dynamic_cast<FichePredefinie*>(forme)) {
        bool bande = false;
        for (int i : fiche->AccuImg.indexes()) {
            bande = bande || fiche->AccuImg[i]->isVisibleTo(fiche);
        }
        return bande ? 0 : 3;
    }
    if (auto* fiche = dynamic_cast<fichetyp*>(forme)) {
        return fiche->FicheTypeFond[1]->isVisibleTo(fiche) ? 2 : 1;
    }
    if (dynamic_cast<VGrille*>(forme)) return 4;
    if (dynamic_cast<FicheMosaique*>(forme)) return 5;
    return -1;
}

// The view keys, one after the other, each once the event loop is back: a
// form unloaded by a change goes only then, after the next form of its kind
// (mixed and model-based cards, single and double typed cards) came in its
// place. After each key one view form is shown, of the kind the caption, the
// menu's check mark and the view state name, and the next change unloads it.
TEST_F(BarreOutilsTest, ViewKeysLeaveOneViewThatAgreesWithTheCaption) {
    demarrer();
    creerCatalogue(QStringLiteral("Photos"), 3, 2);
    Type_Vue = 2;
    Fiche_Mixte = false;
    {
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    ASSERT_NE(Forme_Vue(2), nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    const std::pair<Qt::Key, int> touches[] = {{Qt::Key_M, 0}, {Qt::Key_S, 1}, {Qt::Key_D, 2},
                                               {Qt::Key_P, 3}, {Qt::Key_M, 0}, {Qt::Key_P, 3},
                                               {Qt::Key_S, 1}};
    for (const auto& [touche, attendue] : touches) {
        SCOPED_TRACE("key to view " + std::to_string(attendue));
        QTest::keyClick(&f, touche, Qt::ControlModifier);
        // Back in the event loop: what the change left for later runs.
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();

        const int vue = Index_Vue_Courante();
        EXPECT_EQ(vue, attendue);
        QList<QMdiSubWindow*> montrees;
        for (QMdiSubWindow* fille : f.Zone_Mdi->subWindowList()) {
            if (fille->isVisible()) montrees.append(fille);
        }
        ASSERT_EQ(montrees.size(), 1);
        QWidget* forme = montrees.first()->widget();
        EXPECT_EQ(forme, Forme_Vue(Type_Vue));
        EXPECT_EQ(vue_montree(forme), vue);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(f.MA_TYPE[i]->isChecked(), i == vue) << i;
        }
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("ORVANTEL [") + texte("TOOLBAR", vue + 1) + QLatin1Char(']'));
        for (int genre = 1; genre <= 4; ++genre) {
            EXPECT_EQ(Vue_Chargee[genre], genre == Type_Vue) << genre;
        }
        EXPECT_TRUE(f.isEnabled());
    }
}

}  // namespace
