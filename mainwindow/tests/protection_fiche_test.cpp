/*
 * Checks the two ways of setting a card's protection level: the modal ProtectionFiche from the
 * menu and the floating ProtectFiche from the lock button. Both come after the administrator
 * dialogs, and the global Admin_Poste_Identifie stays true only as long as the dialog or palette
 * lives. The palette keeps up with the current card through Timer1_Timer, which the tests call by
 * hand, and a click on a level writes to the database. Expected values are read back both from the
 * widgets and straight from the table.
 */
#include <QMdiArea>
#include <QMdiSubWindow>

#include "cards/fiche_courante.h"
#include "cards/fiche_predef.h"
#include "core/brouiller.h"
#include "core/noms_schema.h"
#include "mainwindow/tests/session_fixture.h"
#include "rights/formes_droits.h"
#include "views/vue.h"

namespace {

using testsupport::ScriptedDialogs;

// Brouiller changes its argument in place, so the text is taken by value and the changed copy
// returned. The codes are stored in this form, while the dialogs are expected to show them in
// clear.
QString brouille(QString texte) {
    Brouiller(texte, Cle_Brouillage);
    return texte;
}

// The catalogue "Photos" of three cards, the first at level 2, shown in the
// model-based card; its codes "Deux" and "Trois".
class ProtectionFicheTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        Admin_Poste_Identifie = false;
    }
    // The palette is not modal and can outlive a test that fails midway. It goes before the
    // session is torn down, and the global flag is reset so that the next test starts
    // unidentified.
    void TearDown() override {
        if (ProtectFiche* p = Palette_Protection()) delete p;
        Admin_Poste_Identifie = false;
        SessionTest::TearDown();
    }
    void ouvrirCarte() {
        demarrer();
        creerCatalogue(QStringLiteral("Photos"), 3, 0, {}, 2);
        Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid1,
                        brouille(QStringLiteral("Deux")));
        Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid2,
                        brouille(QStringLiteral("Trois")));
        // The view type is chosen before opening, since the tests need the model-based card, as
        // the assertion below confirms.
        Type_Vue = 2;
        ScriptedDialogs d;
        ouvrir(d, QStringLiteral("Photos"));
        ASSERT_NE(Forme_Fiche_Predef(), nullptr);
    }
    // AdminPrinc defining the administrator, then the confirmation.
    static void definir(ScriptedDialogs& d) {
        // The handlers run in the order they are queued: first the name and password, then the
        // same password "x" again.
        d.expectModal([](QWidget* w) {
            auto* a = dynamic_cast<AdminPrinc*>(w);
            ASSERT_NE(a, nullptr);
            a->admin[0]->setText(QStringLiteral("Dupont"));
            a->admin[1]->setText(QStringLiteral("x"));
            a->Command1->click();
        });
        d.expectModal([](QWidget* w) {
            auto* c = dynamic_cast<Confirmation*>(w);
            ASSERT_NE(c, nullptr);
            c->password[1]->setText(QStringLiteral("x"));
            c->Command1->click();
        });
    }
    static int niveau_coche(const ProtectFiche& p) {
        for (int i = 0; i < 4; ++i) {
            if (p.Niveau[i]->isChecked()) return i;
        }
        // With no level checked, -1 matches no level, so an empty choice cannot pass for level 0.
        return -1;
    }
    // Reads the table directly, past the view and the palette, so it shows what was really stored.
    // Rank 2 reads the card titled 'carte 2'.
    static int niveau_stocke(int rang) {
        platform::db::Recordset rs = Base_Courante.openRecordset(
            QStringLiteral("select [stock$Protection] from [Photos] where [Titre] = 'carte %1'")
                .arg(rang));
        return rs.field(0).toInt();
    }
};

TEST_F(ProtectionFicheTest, TheMenuOpensTheSetDialogOnlyAfterTheAdministrator) {
    {
        // Enabled with the database closed, it has no administrator to ask.
        ScriptedDialogs d;
        f.MO_PROTECT_Click();
        EXPECT_FALSE(Admin_Poste_Identifie);
    }
    ouvrirCarte();
    {
        ScriptedDialogs d;
        d.expectModal([](QWidget* w) {
            auto* a = dynamic_cast<AdminPrinc*>(w);
            ASSERT_NE(a, nullptr);
            // Leaving by Command2 identifies nobody, and no ProtectionFiche is queued after it.
            a->Command2->click();
        });
        f.MO_PROTECT->trigger();
        EXPECT_FALSE(Admin_Poste_Identifie);
    }
    ScriptedDialogs d;
    definir(d);
    d.expectModal([](QWidget* w) {
        auto* p = dynamic_cast<ProtectionFiche*>(w);
        ASSERT_NE(p, nullptr);
        // The flag is true while the dialog is open and false again once trigger() has returned.
        EXPECT_TRUE(Admin_Poste_Identifie);
        EXPECT_EQ(p->TCodeDeval[0]->text(), QStringLiteral("Deux"));
        p->Annuler->click();
    });
    f.MO_PROTECT->trigger();
    EXPECT_FALSE(Admin_Poste_Identifie);
}

TEST_F(ProtectionFicheTest, ThePaletteFollowsTheCardWritesALevelAndEndsTheIdentification) {
    ouvrirCarte();
    {
        ScriptedDialogs d;
        definir(d);
        Forme_Fiche_Predef()->palette32_ButtonClick(QStringLiteral("verrou"));
    }
    ProtectFiche* p = Palette_Protection();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Admin_Poste_Identifie);
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->Timer1->isActive());
    EXPECT_EQ(p->Timer1->interval(), 16);
    // The first card has level 2, which goes with the first code, "Deux". Level 3 goes with the
    // second code, and levels 0 and 1 leave the code field empty, as the steps below show.
    EXPECT_EQ(niveau_coche(*p), 2);
    EXPECT_EQ(p->TCodeDeval->text(), QStringLiteral("Deux"));
    // Aligned on the lock button.
    const QWidget* verrou =
        Forme_Fiche_Predef()->palette32->findChild<QWidget*>(QStringLiteral("verrou"));
    ASSERT_NE(verrou, nullptr);
    EXPECT_EQ(p->x(), verrou->mapToGlobal(QPoint()).x());
    EXPECT_GT(p->x(), 0);

    // Another card, then a code changed elsewhere: within one tick, nothing written.
    f.Bouton(QStringLiteral("suivante"))->trigger();
    // The slot is called directly, so the test does not depend on the 16 ms interval elapsing.
    p->Timer1_Timer();
    EXPECT_EQ(niveau_coche(*p), 0);
    EXPECT_TRUE(p->TCodeDeval->text().isEmpty());
    // Moving the check mark to 0 for the new card must not act like a click and store something.
    EXPECT_EQ(niveau_stocke(2), 0);
    Base_Courante.execute(
        QStringLiteral("update [Photos] set [stock$Protection] = 3 "
                       "where [Titre] = 'carte 2'"));
    Ecrire_Registre(QStringLiteral("Photos"), Nom_Colonne_CodeDevalid2,
                    brouille(QStringLiteral("Autre")));
    // The row was changed behind the view's back, so the view has to read it again before the
    // palette can show level 3.
    Rafraichir_Vue();
    p->Timer1_Timer();
    EXPECT_EQ(niveau_coche(*p), 3);
    EXPECT_EQ(p->TCodeDeval->text(), QStringLiteral("Autre"));

    // A click stores the level at once and the view reads the card again.
    const int lectures = Nb_Rafraichissements;
    p->Niveau[1]->click();
    EXPECT_EQ(niveau_stocke(2), 1);
    EXPECT_EQ(Niveau_Fiche_Courante, 1);
    EXPECT_GT(Nb_Rafraichissements, lectures);
    EXPECT_TRUE(p->Timer1->isActive());
    p->Timer1_Timer();
    EXPECT_EQ(niveau_coche(*p), 1);
    EXPECT_TRUE(p->TCodeDeval->text().isEmpty());

    // Another view becoming the active child closes it at the next tick.
    QPointer<ProtectFiche> garde(p);
    QMdiSubWindow* autre = f.Zone_Mdi->addSubWindow(new QWidget);
    autre->show();
    f.Zone_Mdi->setActiveSubWindow(autre);
    p->Timer1_Timer();
    // Deferred deletions wait for an event loop that does not run here, so they are carried out
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    EXPECT_FALSE(Admin_Poste_Identifie);
    delete autre;
}

TEST_F(ProtectionFicheTest, ThePaletteStaysWithNoActiveViewAndItsCloseBoxEndsTheIdentification) {
    ouvrirCarte();
    {
        ScriptedDialogs d;
        definir(d);
        Verrou_Protection_Click();
    }
    QPointer<ProtectFiche> p = Palette_Protection();
    ASSERT_FALSE(p.isNull());
    // A click while another view is active writes nothing.
    QMdiSubWindow* autre = f.Zone_Mdi->addSubWindow(new QWidget);
    autre->show();
    f.Zone_Mdi->setActiveSubWindow(autre);
    p->Niveau[3]->click();
    EXPECT_EQ(niveau_stocke(1), 2);
    // The refused click also puts the check mark back from 3 to the stored level 2.
    EXPECT_EQ(niveau_coche(*p), 2);
    delete autre;
    // Empties the area, so that no view is active at all, unlike the first test where another view
    // took over and closed the palette.
    Charger_Vue(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(f.Zone_Mdi->subWindowList().isEmpty());
    p->Timer1_Timer();
    ASSERT_FALSE(p.isNull());
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(Admin_Poste_Identifie);
    p->close();
    EXPECT_FALSE(Admin_Poste_Identifie);
}

}  // namespace
