// The basket menu: which items a right click enables, and what the commands
// do to the baskets, the set shown and the toolbar.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "baskets/commandes_paniers.h"
#include "baskets/fenetre_paniers.h"
#include "baskets/paniers.h"
#include "baskets/tests/paniers_fixture.h"
#include "core/demarrage.h"
#include "core/langue.h"
#include "core/session.h"
#include "core/settings.h"
#include "exchange/copie_fichier.h"
#include "exchange/exportimportcatalogue.h"
#include "mainwindow/orvantel.h"
#include "platform/db/db.h"
#include "platform/system/volumes.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace db = platform::db;
using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

namespace {

class MenuPaniersTest : public Voyages_Paniers_Test {
  protected:
    void SetUp() override {
        Voyages_Paniers_Test::SetUp();
        Nb_Fiches = 5;
        Base_Ouverte = true;
        Catalogue_Ouvert = true;
        Mode_Selection = 0;
        Critere_Recherche.clear();
        Type_Vue = 3;
    }
    void TearDown() override {
        Injecter_Panne_Copie({});
        platform::system::setVolumesProbe({});
        Rs_Selection.close();
        Panier_Courant = 1;
        Critere_Recherche.clear();
        Voyages_Paniers_Test::TearDown();
    }

    static void Marquer(const QString& titres) {
        Base_Courante.execute(QStringLiteral("update [Voyages] set stock$mark = false"));
        if (titres.isEmpty()) return;
        Base_Courante.execute(
            QStringLiteral("update [Voyages] set stock$mark = true where [Titre] in (%1)")
                .arg(titres));
    }
    // The toolbar button of basket n that shows (the pressed twin while the
    // basket is the set) is enabled.
    static bool Boutons(Orvantel& f, int n) {
        const QString cle = QStringLiteral("panier") + QString::number(n);
        QAction* bouton = f.Bouton(cle);
        if (!bouton->isVisible()) bouton = f.Bouton(cle + QStringLiteral("on"));
        return bouton->isEnabled();
    }
};

TEST_F(MenuPaniersTest, ItemsEnabledByBasketViewSearchMarksAndArchives) {
    Orvantel f;
    QAction* const items[] = {f.MP_afficher,    f.MP_imprimer, f.MP_archiver, f.MP_recuperer,
                              f.MP_recupmarque, f.MP_recup,    f.MP_Enleve,   f.MP_SupArch,
                              f.MP_volume,      f.MP_effacer};
    // The items in menu order, "x" enabled.
    const struct {
        bool plein;
        int vue;
        const char* recherche;
        const char* marquees;
        const char* archive;  // NomCata of an archive's first row; "" none; "-" empty archive
        const char* attendu;
    } cas[] = {
        {false, 3, "", "", "", "----------"},
        {false, 2, "[Titre] = 'a'", "'b'", "Voyages", "---xxx-x--"},
        {false, 4, "", "'b'", "", "----x-----"},
        {true, 3, "", "", "", "xxx---x-xx"},
        {true, 2, "[Titre] = 'a'", "'b', 'c'", "Voyages", "xxxxxxxxxx"},
        // The typed card and the thumbnail pages have no current card to remove.
        {true, 1, "[Titre] = 'a'", "'b'", "Voyages", "xxxxxx-xxx"},
        {true, 4, "", "", "", "xxx-----xx"},
        // Archives of another catalogue, in another letter case, or without
        // rows belong to none of ours.
        {true, 3, "", "", "Autres", "xxx---x-xx"},
        {true, 3, "", "", "VOYAGES", "xxx---x-xx"},
        {true, 3, "", "", "-", "xxx---x-xx"},
    };
    int k = 0;
    for (const auto& c : cas) {
        const QString nom = QStringLiteral("cas %1").arg(++k);
        Vider_Panier(Table_Panier(Catalogue_Courant, 2));
        if (c.plein) Remplir_Panier(2, {refs[0]});
        Type_Vue = c.vue;
        Critere_Recherche = QString::fromUtf8(c.recherche);
        Marquer(QString::fromUtf8(c.marquees));
        for (const db::TableDef& t : Base_Paniers.tableDefs()) {
            if (t.name.startsWith(QStringLiteral("panier$_"))) Base_Paniers.deleteTable(t.name);
        }
        const QString archive = QString::fromUtf8(c.archive);
        if (archive == QLatin1String("-")) {
            Creer_Archive_Essai(QStringLiteral("vide"), {});
        } else if (!archive.isEmpty()) {
            Creer_Archive_Essai(QStringLiteral("vide"), {});
            Creer_Archive_Essai(QStringLiteral("x"), {{archive, refs[1]}});
        }
        Etat_Menu_Panier(Catalogue_Courant, Table_Panier(Catalogue_Courant, 2));
        QString etat;
        for (QAction* item : items) etat += item->isEnabled() ? QLatin1Char('x') : QLatin1Char('-');
        EXPECT_EQ(etat, QString::fromUtf8(c.attendu)) << nom.toStdString();
    }
}

TEST_F(MenuPaniersTest, ShowAddAndEmptyTheBasket) {
    Orvantel f;
    for (int n = 1; n <= 3; ++n) Desactiver_Bouton_Panier(n);

    // Show: the basket becomes the set.
    Remplir_Panier(2, {refs[2]});
    Panier_Courant = 2;
    f.MP_afficher->trigger();
    EXPECT_EQ(Mode_Selection, 4);

    // The marked cards, then the last search, each card once, after those
    // already there; the basket's toolbar buttons come on.
    Marquer(QStringLiteral("'b', 'c', 'd'"));
    f.MP_recupmarque->trigger();
    EXPECT_EQ(Panier(2), R({2, 1, 3}));
    EXPECT_TRUE(Boutons(f, 2));
    EXPECT_FALSE(Boutons(f, 1));
    Critere_Recherche = QStringLiteral("[Titre] >= 'd'");
    f.MP_recup->trigger();
    EXPECT_EQ(Panier(2), R({2, 1, 3, 4}));
    // Without a last search nothing happens.
    Critere_Recherche.clear();
    Panier_Courant = 1;
    f.MP_recup->trigger();
    EXPECT_TRUE(Panier(1).empty());
    EXPECT_FALSE(Boutons(f, 1));

    // Emptying basket 2 while the marked cards are shown: all cards become
    // the set and the basket's toolbar buttons go off. No question is asked.
    ScriptedDialogs boites;
    Mode_Selection = 1;
    Panier_Courant = 2;
    f.MP_effacer->trigger();
    EXPECT_TRUE(Panier(2).empty());
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_FALSE(Boutons(f, 2));
}

// Cards whose documents are files in "docs/", sent to "envoi/".
class EnvoiPanierTest : public MenuPaniersTest {
  protected:
    void SetUp() override {
        MenuPaniersTest::SetUp();
        QDir().mkpath(folders.path(QStringLiteral("docs")));
        QDir().mkpath(folders.path(QStringLiteral("envoi")));
        dossier = folders.path(QStringLiteral("envoi/"));
        platform::system::setVolumesProbe([this] { return QStringList{folders.root()}; });
    }

    QString Doc(const QString& nom) {
        const QString chemin = folders.path(QStringLiteral("docs/") + nom);
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write(nom.toUtf8());
        return chemin;
    }
    // A card with its first document's source and stored copy.
    int Carte(const QString& source, const QString& cible, int niveau) {
        return Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("doc")},
                              {QStringLiteral("stock$Source"), source},
                              {QStringLiteral("stock$Cible"), cible},
                              {QStringLiteral("stock$Protection"), niveau}});
    }
    QStringList Envoyes() const {
        return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The send of basket 1 through its menu item, the chooser answered OK
    // (or Annuler) on the folder "envoi/".
    void Envoyer(Orvantel& f, bool ok = true) {
        Dossier_Echange = dossier;
        ScriptedDialogs boites;
        boites.expectModal([ok](QWidget* w) {
            auto* choix = dynamic_cast<ExportImportCatalogue*>(w);
            ASSERT_NE(choix, nullptr);
            EXPECT_EQ(Mode_Choix_Dossier, 3);
            (ok ? choix->Bouton_OK : choix->Bouton_Annuler)->click();
        });
        Panier_Courant = 1;
        f.MP_volume->trigger();
    }

    QString dossier;
};

TEST_F(EnvoiPanierTest, OnlyThePublicCardsFilesLeaveInLowerCaseWithoutAWord) {
    Orvantel f;
    const int publique = Carte(Doc(QStringLiteral("Port.JPG")), {}, 0);
    const int secrete = Carte(Doc(QStringLiteral("secret.jpg")), {}, 3);
    const int manquante = Carte(folders.path(QStringLiteral("docs/parti.jpg")), {}, 0);
    const int confidentielle = Carte(Doc(QStringLiteral("confidentiel.jpg")), {}, 2);
    // No source: the stored copy goes.
    const int copie = Carte({}, Doc(QStringLiteral("Copie.PNG")), 0);
    const int sans_document = Carte({}, {}, 0);
    // A card outside the basket sends nothing.
    Carte(Doc(QStringLiteral("ailleurs.jpg")), {}, 0);
    // A file of that name already in the folder is replaced.
    QFile ancien(dossier + QStringLiteral("port.jpg"));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien");
    ancien.close();
    Remplir_Panier(1, {publique, secrete, manquante, confidentielle, copie, sans_document});

    Envoyer(f);
    EXPECT_EQ(Envoyes(), (QStringList{QStringLiteral("copie.png"), QStringLiteral("port.jpg")}));
    QFile envoye(dossier + QStringLiteral("port.jpg"));
    ASSERT_TRUE(envoye.open(QIODevice::ReadOnly));
    EXPECT_EQ(envoye.readAll(), QByteArray("Port.JPG"));
}

TEST_F(EnvoiPanierTest, CancelledOrAllProtectedSendsNothing) {
    Orvantel f;
    const int publique = Carte(Doc(QStringLiteral("a.jpg")), {}, 0);
    Remplir_Panier(1, {publique});
    Envoyer(f, false);
    EXPECT_TRUE(Envoyes().isEmpty());

    Vider_Panier(Table_Panier(Catalogue_Courant, 1));
    Remplir_Panier(1, {Carte(Doc(QStringLiteral("b.jpg")), {}, 3),
                       Carte(Doc(QStringLiteral("c.jpg")), {}, 3)});
    Envoyer(f);
    EXPECT_TRUE(Envoyes().isEmpty());
}

TEST_F(EnvoiPanierTest, FailedCopiesAreCountedAndToldAtTheEnd) {
    Orvantel f;
    Remplir_Panier(
        1, {Carte(Doc(QStringLiteral("a.jpg")), {}, 0), Carte(Doc(QStringLiteral("b.jpg")), {}, 0),
            Carte(Doc(QStringLiteral("c.jpg")), {}, 0)});
    // The folder fills up while b is written.
    Injecter_Panne_Copie([](Phase_Copie phase, const QString& source, const QString&) {
        return phase == Phase_Copie::Ecriture && source.endsWith(QStringLiteral("b.jpg")) ? ENOSPC
                                                                                          : 0;
    });
    QString attendu = Texte_Langue(QStringLiteral("PANIERS"), 24);
    attendu.replace(attendu.indexOf(QLatin1Char('#')), 1, QStringLiteral("2"));
    attendu.replace(attendu.indexOf(QLatin1Char('#')), 1, QStringLiteral("1"));
    {
        Dossier_Echange = dossier;
        ScriptedDialogs boites;
        boites.expectModal(
            [](QWidget* w) { static_cast<ExportImportCatalogue*>(w)->Bouton_OK->click(); });
        boites.expectMessage(Answer::Ok, attendu);
        Panier_Courant = 1;
        f.MP_volume->trigger();
    }
    EXPECT_EQ(Envoyes(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("c.jpg")}));
}

}  // namespace
