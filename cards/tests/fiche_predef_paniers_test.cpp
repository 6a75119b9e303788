/*
 * Checks two links between the model-based card and the baskets: the return of the basket window
 * after a load, and the drag of the whole set from the strip's background. The first goes through
 * the settings, where closing a card records whether the baskets were shown, and through Timer1 of
 * the next card. The second swaps the function that starts a drag for one that only notes the
 * source's name.
 */
#include <QElapsedTimer>

#include "baskets/glisser.h"
#include "cards/tests/fiche_modele_fixture.h"
#include "core/plan_paniers.h"
#include "core/settings.h"
#include "mainwindow/orvantel.h"
#include "platform/profile/profile.h"

namespace {

class PaniersFicheTest : public FicheModeleTest {
  protected:
    void TearDown() override {
        // The registered window is a local variable of a test, so the global pointer to it must be
        // cleared before another test runs.
        Enregistrer_Fenetre_Paniers(nullptr);
        FicheModeleTest::TearDown();
    }
    static QString Ini() {
        // The default "?" keeps a missing entry apart from a stored value.
        return Lire_Ini(QStringLiteral("PANIERS"), QStringLiteral("PaniersVisibles"),
                        QStringLiteral("?"));
    }
    static bool Attendre(const std::function<bool()>& condition, int ms) {
        QElapsedTimer chrono;
        chrono.start();
        while (!condition() && chrono.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asked once more after the loop, so a condition met just as the time runs out still
        // counts.
        return condition();
    }
};

// The basket window comes back 200 ms after a mixed card has loaded when it
// was shown as the last view closed; the predefined card never reopens it.
TEST_F(PaniersFicheTest, TheMixedCardAloneBringsTheBasketWindowBack) {
    Orvantel principale;
    QWidget paniers;
    Enregistrer_Fenetre_Paniers(&paniers);
    Fiches(3);
    Ouvrir();
    EXPECT_FALSE(principale.MF_paniers->isChecked());
    EXPECT_FALSE(mixte->Timer1.isActive());
    principale.MF_paniers->setChecked(true);
    paniers.show();
    // Closing the card records the visible state and hides the baskets with it, so the next card
    // finds "1" in the settings.
    mixte->close();
    EXPECT_EQ(Ini(), QStringLiteral("1"));
    EXPECT_FALSE(paniers.isVisible());
    mixte.reset();

    Ouvrir();
    EXPECT_TRUE(principale.MF_paniers->isChecked());
    EXPECT_TRUE(mixte->Timer1.isActive());
    // The limit is ten times the expected delay, to leave room on a slow machine; the loop ends as
    // soon as the window is visible.
    EXPECT_TRUE(Attendre([&] { return paniers.isVisible(); }, 2000));
    mixte->close();
    mixte.reset();
    EXPECT_EQ(Ini(), QStringLiteral("1"));

    // The predefined card never brings it back.
    Ouvrir(900, 600, false);
    EXPECT_FALSE(principale.MF_paniers->isChecked());
    EXPECT_FALSE(mixte->Timer1.isActive());
}

TEST_F(PaniersFicheTest, TheStripBackgroundDragsTheWholeSetWithAModifier) {
    Fiches(3);
    Ouvrir();
    QStringList sources;
    // The recorder refers to the local list, so the former starter must be put back before the
    // test ends. An ASSERT between here and that line could skip it.
    const Demarreur_Glisser ancien =
        Remplacer_Demarreur_Glisser([&](QWidget*, const QString& nom, bool) { sources << nom; });
    // These three presses must start nothing: no modifier, the wrong button, and a valid press
    // while the card is still loading.
    mixte->ImagetteCadre_MouseDown(Qt::LeftButton, Qt::NoModifier);
    mixte->ImagetteCadre_MouseDown(Qt::RightButton, Qt::ShiftModifier);
    mixte->En_Chargement = true;
    mixte->ImagetteCadre_MouseDown(Qt::LeftButton, Qt::ShiftModifier);
    mixte->En_Chargement = false;
    EXPECT_TRUE(sources.isEmpty());
    for (auto etat : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        mixte->ImagetteCadre_MouseDown(Qt::LeftButton, etat);
    Remplacer_Demarreur_Glisser(ancien);
    EXPECT_EQ(sources, QStringList(3, QStringLiteral("ImagetteCadre")));
}

}  // namespace
