#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "cards/fiche_predef.h"
#include "cards/fichetyp.h"
#include "core/langue.h"
#include "designer/definition_modele.h"
#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "exchange/echange.h"
#include "mainwindow/etats_menus.h"
#include "mainwindow/tests/session_fixture.h"
#include "mainwindow/textes_menus.h"
#include "rights/formes_droits.h"
#include "search/formes_recherche.h"
#include "search/listedeslistes.h"
#include "views/vue.h"

namespace {

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// A catalogue "Photos" of five cards, the first two marked, open on the
// single typed card.
class CommandesMenusTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        demarrer();
        creerCatalogue(QStringLiteral("Photos"), 5, 2);
        Type_Vue = 1;
        Fiche_Double = false;
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"));
    }
    void TearDown() override {
        Charger_Vue(2);
        SessionTest::TearDown();
    }
};

// Each command shows the dialog of the part that does the work, with the
// inputs that dialog reads.
TEST_F(CommandesMenusTest, CommandsReachTheirDialogs) {
    struct Cas {
        const char* nom;
        std::function<void()> commande;
        const char* forme;
        std::function<void()> pendant;
    };
    const std::vector<Cas> cas = {
        {"MA_SCENARIO", [this] { f.MA_SCENARIO->trigger(); }, "Scenario", {}},
        {"MA_DEFINIR(1)", [this] { f.MA_DEFINIR[1]->trigger(); }, "DefinitionModele",
         [] { EXPECT_FALSE(Est_Modele_Liste); }},
        {"ME_RECHIMG", [this] { f.ME_RECHIMG->trigger(); }, "RechercheImages", {}},
        {"ME_LVALEURS", [this] { f.ME_LVALEURS_Click(); }, "ListeDesListes", {}},
        {"ME_AIDE", [this] { f.ME_AIDE->trigger(); }, "EtablirLiens", {}},
        {"MR_OPTION(1)", [this] { f.MR_OPTION[1]->trigger(); }, "RechercheCiblesSucessives", {}},
        {"MR_OPTION(2)", [this] { f.MR_OPTION[2]->trigger(); }, "RechercheMultiCriteres",
         [] { EXPECT_FALSE(Recherche_Simple); }},
        {"MR_OPTION(0)", [this] { f.MR_OPTION[0]->trigger(); }, "RechercheMultiCriteres",
         [] { EXPECT_TRUE(Recherche_Simple); }},
        {"MR_ALLERA", [this] { f.MR_ALLERA->trigger(); }, "Aller_a", {}},
        {"MR_TRIER", [this] { f.MR_TRIER->trigger(); }, "tri", {}},
        {"MO_PARAMETRES", [this] { f.MO_PARAMETRES->trigger(); }, "Administrateur",
         [] { EXPECT_FALSE(Admin_Poste_Identifie); }},
        {"MC_EXPORTER_OPTION(1)",
         [this] { f.MC_EXPORTER_OPTION[1]->trigger(); },
         "boite_dialogue_exportation_excel",
         {}},
        {"MC_MASTERCDROM", [this] { f.MC_MASTERCDROM_Click(); }, "CDROM", {}},
        {"MU_Refer", [this] { f.MU_Refer->trigger(); }, "ModiRef", {}},
        {"MU_TAUX_JPG", [this] { f.MU_TAUX_JPG->trigger(); }, "RegenJPG", {}},
    };
    for (const Cas& c : cas) {
        ScriptedDialogs dialogues;
        bool vu = false;
        dialogues.expectModal([&c, &vu](QWidget* w) {
            vu = true;
            EXPECT_EQ(w->objectName(), QLatin1String(c.forme)) << c.nom;
            if (c.pendant) c.pendant();
        });
        // The designer asks whether to save as it closes.
        if (QLatin1String(c.forme) == QLatin1String("DefinitionModele")) {
            dialogues.expectMessage(Answer::No);
        }
        c.commande();
        EXPECT_TRUE(vu) << c.nom;
        EXPECT_FALSE(f.Vue_En_Changement) << c.nom;
    }
    // The replace dialog stays open without waiting.
    f.ME_REMPLACER_Click();
    auto* remplacer = f.findChild<QDialog*>(QStringLiteral("Remplacer"));
    ASSERT_NE(remplacer, nullptr);
    EXPECT_TRUE(remplacer->isVisible());
    remplacer->close();
}

// Each item of the search menu opens the dialog its caption names, whatever
// the program's language.
TEST_F(CommandesMenusTest, EachSearchItemOpensTheDialogItsCaptionNames) {
    for (const int langue : {1, 3}) {
        Langue = langue;
        Textes_Menus();
        for (int i = 0; i < 3; ++i) {
            QString legende = f.MR_OPTION[i]->text();
            legende.remove(QLatin1Char('&'));
            ScriptedDialogs dialogues;
            QString titre;
            dialogues.expectModal([&titre](QWidget* w) { titre = w->windowTitle(); });
            f.MR_OPTION[i]->trigger();
            EXPECT_EQ(titre, QStringLiteral("ORVANTEL - ") + legende)
                << "language " << langue << ", item " << i;
        }
    }
}

TEST_F(CommandesMenusTest, ExportImportAndSetUpFollowTheirRules) {
    {
        // Export to a volume: the catalogue chosen is the one exported.
        ScriptedDialogs dialogues;
        dialogues.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<Ouvrir_catalogue*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(),
                      QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("EXIMCATA"), 7));
            d->Bouton_annuler->click();
        });
        Catalogue_Echange.clear();
        f.MC_EXPORTER_OPTION[0]->trigger();
        EXPECT_TRUE(Catalogue_Echange.isEmpty());
    }
    {
        // The export belongs to the full edition.
        ScriptedDialogs dialogues;
        Edition_Pro = false;
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("COMMUN"), 30) +
                                                Texte_Langue(QStringLiteral("COMMUN"), 32));
        f.MC_EXPORTER_OPTION_Click(0);
        Edition_Pro = true;
    }
    {
        // Import from a volume needs the right to create catalogues.
        ScriptedDialogs dialogues;
        Droits_Poste.Creation_Catalogues = false;
        dialogues.expectMessage(Answer::Ok, Texte_Langue(QStringLiteral("COMMUN"), 30) +
                                                Texte_Langue(QStringLiteral("COMMUN"), 33));
        f.MC_IMPORTER_OPTION_Click(0);
        Droits_Poste.Creation_Catalogues = true;
    }
    {
        ScriptedDialogs dialogues;
        dialogues.expectPrinter(false);
        f.MC_CONFIMP->trigger();
        ASSERT_EQ(dialogues.titles().size(), 1u);
        EXPECT_EQ(dialogues.titles()[0],
                  QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMPRIMER"), 19));
    }
    {
        // The selective update starts with the choice of its catalogue.
        ScriptedDialogs dialogues;
        Type_Mise_A_Jour = 0;
        dialogues.expectModal([](QWidget* w) {
            auto* d = dynamic_cast<Ouvrir_catalogue*>(w);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(),
                      QStringLiteral("ORVANTEL - ") + Texte_Langue(QStringLiteral("IMPORT"), 31));
            d->Bouton_annuler->click();
        });
        f.MCM_SEL_OPTION[0]->trigger();
        EXPECT_EQ(Type_Mise_A_Jour, 1);
    }
    {
        // A card without document, or as a copy of the current card.
        ScriptedDialogs dialogues;
        const auto annuler = [](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), Texte_Langue(QStringLiteral("IMAGE"), 4) +
                                            QStringLiteral(" - ") +
                                            Texte_Langue(QStringLiteral("ACQUISI"), 12));
            static_cast<Acquisition*>(w)->Bouton_Annuler->click();
        };
        dialogues.expectModal(annuler);
        f.ME_NOUVELF_SANS[1]->trigger();
        EXPECT_EQ(Mode_Acquisition, 5);
        EXPECT_TRUE(Copie_Fiche_Courante);
        dialogues.expectModal(annuler);
        f.ME_NOUVELF_SANS[0]->trigger();
        EXPECT_FALSE(Copie_Fiche_Courante);
    }
}

TEST_F(CommandesMenusTest, MarkingTheSearchAndUnmarkingAll) {
    // Four cards found, two of them marked already.
    Critere_Recherche = QStringLiteral("[Titre] <> 'carte 5'");
    Nb_Recherchees = 4;
    Maj_Menus();
    ASSERT_TRUE(f.MR_MARQUER->isEnabled());
    f.MR_MARQUER->trigger();
    EXPECT_EQ(Nb_Marquees, 4);
    EXPECT_EQ(Mode_Selection, 1);
    EXPECT_EQ(Nb_Selection, 4);
    EXPECT_TRUE(f.Bouton(QStringLiteral("marqueeson"))->isVisible());
    EXPECT_TRUE(f.MA_MODE[1]->isChecked());

    f.MR_DEMARQUER->trigger();
    EXPECT_EQ(Nb_Marquees, 0);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 5);
    EXPECT_EQ(Fiche_Courante, 1);
    db::Recordset rs = Base_Courante.openRecordset(
        QStringLiteral("select * from [Photos] where [stock$mark] = True"),
        db::RecordsetType::Snapshot);
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(f.Bouton(QStringLiteral("touteson"))->isVisible());
}

// Marking counts only the cards it marks (a card whose mark is Null counts
// as not marked), an empty search changes nothing, and a card that cannot be
// written leaves every card and the count as they were.
TEST_F(CommandesMenusTest, MarkingIsAllOrNothingAndCountsOnlyNewMarks) {
    const auto marquees = [] {
        QStringList titres;
        for (const db::Value& v : Base_Courante.queryColumn(QStringLiteral(
                 "select Titre from [Photos] where [stock$mark] = True order by Titre")))
            titres << v.toString();
        return titres;
    };
    Base_Courante.execute(
        QStringLiteral("update [Photos] set [stock$mark] = Null where "
                       "Titre = 'carte 3'"));
    // Nothing found: nothing changes, not even the set shown.
    Critere_Recherche = QStringLiteral("[Titre] = 'aucune'");
    f.Marquer_Selection();
    EXPECT_EQ(Nb_Marquees, 2);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(marquees(), (QStringList{"carte 1", "carte 2"}));
    // Only already marked cards found: the count stays, the marked set shows.
    Critere_Recherche = QStringLiteral("[Titre] = 'carte 2'");
    f.Marquer_Selection();
    EXPECT_EQ(Nb_Marquees, 2);
    EXPECT_EQ(Mode_Selection, 1);
    EXPECT_EQ(Nb_Selection, 2);

    // A card refused by the database: the error box, and no card marked.
    Mode_Selection = 0;
    ASSERT_EQ(sqlite3_exec(Base_Courante.handle(),
                           "create trigger refus before update on Photos when old.Titre in "
                           "('carte 2', 'carte 5') begin select raise(abort, 'refused'); end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Critere_Recherche = QStringLiteral("[Titre] <> 'carte 1'");
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok);
        f.Marquer_Selection();
        EXPECT_EQ(dialogues.titles().size(), 1u);
    }
    EXPECT_EQ(Nb_Marquees, 2);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(marquees(), (QStringList{"carte 1", "carte 2"}));
    // Nor is any unmarked, and the count is kept.
    f.Tout_Demarquer();
    EXPECT_EQ(Nb_Marquees, 2);
    EXPECT_EQ(marquees(), (QStringList{"carte 1", "carte 2"}));

    sqlite3_exec(Base_Courante.handle(), "drop trigger refus", nullptr, nullptr, nullptr);
    f.Marquer_Selection();
    EXPECT_EQ(Nb_Marquees, 5);
    EXPECT_EQ(Nb_Selection, 5);
    EXPECT_EQ(marquees().size(), 5);
}

// Cut, copy and paste work on the field box that has the focus, on both card
// forms, through the Edition menu's items and through their keys; the paste
// replaces the whole field and stops at the field's size.
TEST_F(CommandesMenusTest, ClipboardCommandsWorkOnTheActiveField) {
    f.show();
    QApplication::setActiveWindow(&f);
    QClipboard* presse_papiers = QApplication::clipboard();
    const Qt::Key touches[] = {Qt::Key_X, Qt::Key_C, Qt::Key_V};
    const QString trop_long(60, QLatin1Char('x'));
    for (const int vue : {1, 2}) {
        for (const bool par_touche : {false, true}) {
            SCOPED_TRACE(std::to_string(vue) + (par_touche ? " key" : " menu"));
            Charger_Vue(2);
            Type_Vue = vue;
            Fiche_Mixte = false;
            Charger_Vue(1);
            QWidget* champ = nullptr;
            QWidget* coche = nullptr;
            std::function<QString()> texte;
            std::function<void(const QString&, int, int)> choisir;
            if (vue == 1) {
                auto* fiche = dynamic_cast<fichetyp*>(Forme_Vue(1));
                ASSERT_NE(fiche, nullptr);
                QLineEdit* boite = fiche->cFieldData[0][0];
                champ = boite;
                coche = fiche->marque[0];
                texte = [boite] { return boite->text(); };
                choisir = [boite](const QString& t, int debut, int n) {
                    boite->setText(t);
                    boite->setSelection(debut, n);
                };
            } else {
                auto* fiche = dynamic_cast<FichePredefinie*>(Forme_Vue(2));
                ASSERT_NE(fiche, nullptr);
                QPlainTextEdit* boite = fiche->text1[0];
                champ = boite;
                coche = fiche->Marque;
                texte = [boite] { return boite->toPlainText(); };
                choisir = [boite](const QString& t, int debut, int n) {
                    boite->setPlainText(t);
                    QTextCursor c = boite->textCursor();
                    c.setPosition(debut);
                    c.setPosition(debut + n, QTextCursor::KeepAnchor);
                    boite->setTextCursor(c);
                };
            }
            const auto commande = [&](QWidget* w, int i) {
                if (par_touche) {
                    QTest::keyClick(w, touches[i], Qt::ControlModifier);
                } else {
                    f.ME_CCC[i]->trigger();
                }
            };
            champ->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), champ);
            presse_papiers->clear();

            choisir(QStringLiteral("abcd"), 1, 2);
            commande(champ, 0);
            EXPECT_EQ(texte(), QStringLiteral("ad"));
            EXPECT_EQ(presse_papiers->text(), QStringLiteral("bc"));
            EXPECT_TRUE(f.ME_CCC[2]->isEnabled());
            choisir(QStringLiteral("ad"), 0, 1);
            commande(champ, 1);
            EXPECT_EQ(presse_papiers->text(), QStringLiteral("a"));
            EXPECT_EQ(texte(), QStringLiteral("ad"));
            choisir(QStringLiteral("wxyz"), 1, 1);
            commande(champ, 2);
            EXPECT_EQ(texte(), QStringLiteral("a"));

            // Over the field's size (Text 50): cut to fit, and saved so.
            presse_papiers->setText(trop_long);
            commande(champ, 2);
            EXPECT_EQ(texte(), trop_long.left(50));

            // The mark box is no text box: nothing happens, and leaving the
            // field saved what it held.
            coche->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), coche);
            commande(coche, 2);
            commande(coche, 0);
            EXPECT_EQ(presse_papiers->text(), trop_long);
            EXPECT_EQ(texte(), trop_long.left(50));
            const QString colle = QStringLiteral("'") + trop_long.left(50) + QLatin1Char('\'');
            EXPECT_EQ(
                Base_Courante.execute(
                    QStringLiteral("update [Photos] set [Titre] = 'carte 1' where [Titre] = ") +
                    colle),
                1);
        }
    }
    presse_papiers->clear();
}

}  // namespace

namespace {

// The options command opens the parameters only after the workstation
// administrator, defined here at the first use, with the rights unlocked.
TEST_F(CommandesMenusTest, OptionsOpenOnlyAfterTheWorkstationAdministrator) {
    const auto administrateur = [](ScriptedDialogs& d, const QString& mot) {
        d.expectModal([mot](QWidget* w) {
            auto* a = dynamic_cast<Administrateur*>(w);
            ASSERT_NE(a, nullptr);
            a->admin[0]->setText(QStringLiteral("Dupont"));
            a->admin[1]->setText(mot);
            a->Command1->click();
        });
    };
    {
        // An empty password box: nothing defined, no parameters.
        ScriptedDialogs d;
        administrateur(d, QString());
        f.MO_PARAMETRES->trigger();
        EXPECT_FALSE(Droits_Poste.Administrateur_Defini);
    }
    ScriptedDialogs d;
    administrateur(d, QStringLiteral("x"));
    d.expectModal([](QWidget* w) {
        auto* c = dynamic_cast<Confirmation*>(w);
        ASSERT_NE(c, nullptr);
        c->password[1]->setText(QStringLiteral("x"));
        c->Command1->click();
    });
    d.expectModal([](QWidget* w) {
        auto* p = dynamic_cast<Parametres*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->Checkcata[0]->isEnabled());
        EXPECT_TRUE(Admin_Poste_Identifie);
        p->Command1->click();
    });
    f.MO_PARAMETRES->trigger();
    EXPECT_EQ(Parametres::Chargee(), nullptr);
    EXPECT_TRUE(Droits_Poste.Administrateur_Defini);
    // OK reloaded the view and the flag was consumed.
    EXPECT_FALSE(Parametres_Modifies);
    Droits_Poste = Droits_Par_Defaut();
}

}  // namespace

namespace {

// The system administration grid opens only once the system administrator
// is identified (or defined), from the menu or the toolbar's "admin" button.
TEST_F(CommandesMenusTest, SystemAdministrationOpensTheGridOnlyAfterIdentification) {
    {
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) {
            auto* a = dynamic_cast<AdminSys*>(w);
            ASSERT_NE(a, nullptr);
            a->Command2->click();
        });
        f.MO_Administrateur_general->trigger();
        EXPECT_FALSE(Admin_Poste_Identifie);
    }
    ScriptedDialogs d;
    d.expectModal([](QWidget* w) {
        auto* a = dynamic_cast<AdminSys*>(w);
        ASSERT_NE(a, nullptr);
        a->admin[0]->setText(QStringLiteral("Système"));
        a->admin[1]->setText(QStringLiteral("x"));
        a->Command1->click();
    });
    d.expectModal([](QWidget* w) {
        auto* c = dynamic_cast<Confirmation*>(w);
        ASSERT_NE(c, nullptr);
        c->password[1]->setText(QStringLiteral("x"));
        c->Command1->click();
    });
    d.expectModal([](QWidget* w) {
        auto* g = dynamic_cast<ConfigGene*>(w);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->MSFlexGrid1->columnCount(), 2);
        EXPECT_EQ(g->MSFlexGrid1->item(0, 1)->text(), QStringLiteral("Photos"));
        g->Bouton_Annuler->click();
    });
    QAction* bouton = f.Bouton(QStringLiteral("admin"));
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->isVisible());
    bouton->trigger();
    EXPECT_TRUE(Admin_Poste_Identifie);
    Admin_Poste_Identifie = false;
}

}  // namespace
