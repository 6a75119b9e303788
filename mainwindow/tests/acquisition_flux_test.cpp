// The new-card commands of the main window through the file chooser and the
// acquisition dialog: the loop over the files, one card for all of them, and
// the view pointed at the new card.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include "documents/acquisition.h"
#include "documents/etat_acquisition.h"
#include "documents/form_acquisition.h"
#include "documents/liste_documents.h"
#include "mainwindow/tests/acquisition_session.h"
#include "platform/imaging/formats.h"
#include "platform/imaging/picture.h"
#include "platform/system/drives.h"
#include "views/vue.h"

using testsupport::ScriptedDialogs;
namespace pi = platform::imaging;

class AcquisitionFluxTest : public AcquisitionSessionTest {
  protected:
    void ouvrirPhotos(int fiches, bool double_vue = false) {
        demarrer();
        creerCatalogue(QStringLiteral("Photos"), fiches);
        Type_Vue = 1;
        Fiche_Double = double_vue;
        Fiche_Mixte = false;
        ScriptedDialogs dialogues;
        ouvrir(dialogues, QStringLiteral("Photos"), fiches == 0);
        ASSERT_TRUE(Catalogue_Ouvert);
    }

    QStringList images(int n) {
        QStringList chemins;
        QDir().mkpath(folders.path(QStringLiteral("images")));
        for (int i = 0; i < n; ++i) {
            const QString c = folders.path(QStringLiteral("images/p%1.jpg").arg(i));
            pi::Picture::blank(60, 40, 24, qRgb(10 * i, 80, 120)).save(c, pi::format::Jpeg, 90);
            chemins << c;
        }
        return chemins;
    }

    // The chooser of the files command: every file of the images folder,
    // with the boxes asked for.
    void choisir(ScriptedDialogs& d, bool meme_fiche) {
        Drepertoire = folders.path(QStringLiteral("images"));
        d.expectModal([meme_fiche](QWidget* w) {
            auto* s = static_cast<Selection_Fichiers*>(w);
            s->Bouton_AjouterTout->click();
            s->CMemeDoc->setChecked(meme_fiche);
            s->Bouton_Ok->click();
        });
    }

    int Champ_Nouvelle(const QString& champ) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select * from [Photos] where stock$Refunique = %1")
                .arg(Ref_Nouvelle_Fiche));
        return rs.field(champ).toInt();
    }
    void nouvelleCarteVue(bool double_vue);

    qint64 refCourante() { return Rs_Selection.field(QStringLiteral("stock$Refunique")).toLong(); }
};

// Three files: the second cancelled asks about the one left; No ends the
// loop. Cancelling the last asks nothing.
TEST_F(AcquisitionFluxTest, ACancelAsksAboutTheFilesLeft) {
    ouvrirPhotos(2);
    images(3);
    {
        ScriptedDialogs d;
        choisir(d, false);
        Dialogue(d, true);
        Dialogue(d, false);
        d.expectMessage(ScriptedDialogs::Answer::No,
                        Texte_Langue_Param(QStringLiteral("ACQUISI"), 11, QStringLiteral("1")));
        f.ME_NOUVELF_OPTION[0]->trigger();
        EXPECT_EQ(Fichiers_Acquis, (std::vector<bool>{true, false, false}));
        EXPECT_EQ(Nb_Fiches, 3);
    }
    {
        ScriptedDialogs d;
        choisir(d, false);
        Dialogue(d, true);
        Dialogue(d, true);
        Dialogue(d, false);
        f.ME_NOUVELF_OPTION[0]->trigger();
        EXPECT_EQ(Fichiers_Acquis, (std::vector<bool>{true, true, false}));
        EXPECT_EQ(Nb_Fiches, 5);
    }
    // Escape in the chooser right after: nothing acquired.
    {
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) {
            QKeyEvent echap(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(static_cast<Selection_Fichiers*>(w)->Bouton_Ok, &echap);
        });
        f.ME_NOUVELF_OPTION[0]->trigger();
        EXPECT_EQ(Nb_Fichiers_Selection, -1);
        EXPECT_EQ(Nb_Fiches, 5);
    }
}

// "Tous les documents dans la même fiche": one card with three documents,
// each file with its own dialog.
TEST_F(AcquisitionFluxTest, AllDocumentsInOneCard) {
    ouvrirPhotos(1);
    const QStringList fichiers = images(3);
    QStringList vus;
    ScriptedDialogs d;
    choisir(d, true);
    Dialogue(d, true, &vus);
    Dialogue(d, true, &vus);
    Dialogue(d, true, &vus);
    f.ME_NOUVELF_OPTION[0]->trigger();
    EXPECT_EQ(vus, fichiers);
    EXPECT_EQ(Nb_Fiches, 2);
    platform::db::Recordset rs =
        Base_Courante.openRecordset(QStringLiteral("select * from [Photos] where stock$cpt = 2"));
    ASSERT_FALSE(rs.eof());
    Liste_Documents liste;
    int nombre = 0, courant = 0;
    Lire_Documents(rs, liste, nombre, courant);
    ASSERT_EQ(nombre, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(liste[static_cast<size_t>(i)].Source, fichiers[i]);
}

// The first card of an empty catalogue loads the view on it.
TEST_F(AcquisitionFluxTest, AFirstCardLoadsTheView) {
    ouvrirPhotos(0);
    ASSERT_FALSE(Vue_Chargee[Type_Vue]);
    ScriptedDialogs d;
    Dialogue(d, true);
    f.ME_NOUVELF_SANS[0]->trigger();
    EXPECT_EQ(Nb_Fiches, 1);
    EXPECT_TRUE(Vue_Chargee[Type_Vue]) << Type_Vue;
    EXPECT_NE(Forme_Vue(Type_Vue), nullptr);
    EXPECT_EQ(Nb_Selection, 1);
}

// The new card is found by its own reference even when an older card holds
// the same count; in a double typed view a new last card is the right-hand
// card of the last pair.
void AcquisitionFluxTest::nouvelleCarteVue(bool double_vue) {
    ouvrirPhotos(4, double_vue);
    // Three cards left after a deletion: the next count, 4, is the last
    // card's already.
    Base_Courante.execute(QStringLiteral("delete from [Photos] where [Titre] = 'carte 2'"));
    Base_Courante.execute(
        QStringLiteral("update [Photos] set stock$cpt = 4 where [Titre] = 'carte 4'"));
    Nb_Fiches = 3;
    Rafraichir_Vue();
    ScriptedDialogs d;
    Dialogue(d, true);
    f.ME_NOUVELF_SANS[0]->trigger();
    EXPECT_EQ(Nb_Fiches, 4);
    EXPECT_EQ(Champ_Nouvelle(QStringLiteral("stock$cpt")), 4);
    if (double_vue) {
        // The pair shows the old card of count 4 and the new one.
        EXPECT_EQ(Fiche_Courante, 3);
        Rs_Selection.moveNext();
    } else {
        EXPECT_EQ(Fiche_Courante, 4);
    }
    EXPECT_EQ(refCourante(), Ref_Nouvelle_Fiche);
}

TEST_F(AcquisitionFluxTest, TheSingleViewShowsTheNewCard) { nouvelleCarteVue(false); }
TEST_F(AcquisitionFluxTest, TheDoubleViewShowsTheNewCardOnTheRight) { nouvelleCarteVue(true); }

// "Tous les documents dans la même fiche" with the first dialog cancelled:
// the other files go into no card.
TEST_F(AcquisitionFluxTest, AllInOneCardWithTheFirstCancelled) {
    ouvrirPhotos(1);
    images(3);
    platform::db::Recordset avant =
        Base_Courante.openRecordset(QStringLiteral("select stock$Extra from [Photos]"));
    const QString extra = avant.field(0).toString();
    ScriptedDialogs d;
    choisir(d, true);
    Dialogue(d, false);
    f.ME_NOUVELF_OPTION[0]->trigger();
    EXPECT_EQ(Nb_Fiches, 1);
    platform::db::Recordset apres =
        Base_Courante.openRecordset(QStringLiteral("select stock$Extra from [Photos]"));
    EXPECT_EQ(apres.field(0).toString(), extra);
    EXPECT_FALSE(Meme_Fiche);
}
