#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "baskets/plan_paniers.h"
#include "imagewindow/tests/fixture.h"
#include "platform/forms/printer.h"
#include "printing/image_seule.h"
#include "testsupport/scripteddialogs.h"

using namespace imageur_test;

namespace {

class ImprimerImageur : public Carte_Cinq_Documents {
  protected:
    void SetUp() override {
        Carte_Cinq_Documents::SetUp();
        Paniers_Premier_Plan_Permis = true;
    }
    void TearDown() override {
        Paniers_Premier_Plan_Permis = false;
        Carte_Cinq_Documents::TearDown();
    }

    // The scale dialog answered OK (or Annuler); the basket window is kept
    // behind while it is up.
    static void Echelle(testsupport::ScriptedDialogs& d, bool ok) {
        d.expectModal([ok](QWidget* w) {
            auto* z = dynamic_cast<ZoomImprimante*>(w);
            ASSERT_NE(z, nullptr);
            EXPECT_FALSE(Paniers_Premier_Plan_Permis);
            (ok ? z->Bouton_OK : z->Bouton_Annuler)->click();
        });
    }
};

// The menu item and the toolbar button print from the one-shot timer, the
// picture or the drawing shown; a cancelled scale prints nothing.
TEST_F(ImprimerImageur, ThePrintRunsFromItsTimerOnThePictureOrTheDrawingShown) {
    Fenetre fenetre;
    Imageur& f = fenetre.f;
    struct Cas {
        const char* nom;
        int document;
        bool bouton;
        bool ok;
    } cas[] = {{"picture from the menu", 0, false, true},
               {"drawing from the toolbar", 4, true, true},
               {"scale cancelled", 0, false, false}};
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fenetre.Aller(c.document);
        const QString sortie = folders.path(QStringLiteral("page%1.pdf").arg(++n));
        platform::forms::printer().setOutputFile(sortie);
        if (c.bouton) {
            f.ToolbarOutils_ButtonClick(f.Bouton(QStringLiteral("imprimer")));
        } else {
            ASSERT_TRUE(f.IMAG_FICHIER_IMPRIMER->isEnabled());
            f.IMAG_FICHIER_IMPRIMER->trigger();
        }
        // Nothing printed before the timer fires.
        EXPECT_TRUE(f.Timer2->isActive());
        EXPECT_FALSE(QFile::exists(sortie));
        testsupport::ScriptedDialogs d;
        Echelle(d, c.ok);
        f.Timer2_Timer();
        EXPECT_FALSE(d.pending());
        EXPECT_FALSE(f.Timer2->isActive());
        EXPECT_TRUE(Paniers_Premier_Plan_Permis);
        EXPECT_EQ(QFileInfo(sortie).size() > 0, c.ok);
    }
}

}  // namespace
