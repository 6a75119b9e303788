/*
 * Drives the Scenario dialog with clicks, key events and direct handler calls, then checks what it
 * shows and what it stores in the global settings such as Timer, Ordre, Message and Couleur. The
 * dialog fills its controls from those globals when it is built, so a test sets them before
 * declaring one. OK and Lancer write the controls back, while Annuler leaves the globals as they
 * were. ScriptedDialogs answers the message boxes, the colour choice and the modal show, so the
 * expected answers are queued before the action that opens them.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>

#include "core/langue.h"
#include "core/settings.h"
#include "search/tests/cartes_fixture.h"
#include "testsupport/scripteddialogs.h"
#include "views/plein_ecran.h"
#include "views/scenario.h"

namespace {

using testsupport::ScriptedDialogs;
using Answer = platform::forms::Answer;

// Gives a fixed count of sound outputs, so that the default for Son does not depend on the machine
// running the test.
int Une_Sortie_Son() { return 1; }

// Expected captions are looked up by number, so the tests follow the language table instead of
// repeating its words.
QString texte(int numero) { return Texte_Langue(QStringLiteral("SCENARIO"), numero); }

// The catalogue "Photos" with two user fields, open.
class ScenarioTest : public CartesTest {
  protected:
    // The base set-up runs first because the catalogue is created on top of it. The catalogue must
    // exist before a Scenario is built: Combo1 lists its user fields.
    void SetUp() override {
        CartesTest::SetUp();
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                                   {QStringLiteral("Lieu"), 10, 50, -1}});
    }

    // A key as the user types it on a control.
    static void Touche(QWidget* w, int cle, const QString& car = {}) {
        // sendEvent delivers at once and does not take ownership, so an event on the stack is
        // enough. It goes straight to the control, which needs neither the focus nor a shown
        // window. Keys without a character, such as Escape, leave the text empty.
        QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, car);
        QCoreApplication::sendEvent(w, &appui);
    }
};

TEST_F(ScenarioTest, AFirstStartShowsTheDefaultsInEveryControl) {
    // The counter has to be replaced before the settings are read, since the default of Son is
    // worked out there. It is put back right after, so that the replacement does not leak into
    // other tests.
    Remplacer_Compteur_Sorties_Son(&Une_Sortie_Son);
    Lire_Parametres();  // no INI file
    Remplacer_Compteur_Sorties_Son(nullptr);
    Scenario d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ORVANTEL - ") + texte(1));
    EXPECT_EQ(d.TabStrip1->tabText(0), texte(42));
    EXPECT_EQ(d.TabStrip1->tabText(1), texte(43));
    EXPECT_EQ(d.Bouton_Lancer->text(), texte(24));
    EXPECT_EQ(d.Bouton_Annuler->text(), Texte_Langue(QStringLiteral("COMMUN"), 9));
    EXPECT_EQ(d.Bouton_OK->text(), QStringLiteral("&OK"));
    EXPECT_EQ(d.enchainement[2]->text(), texte(8));
    EXPECT_EQ(d.Optionmessage[2]->text(), texte(28));
    EXPECT_TRUE(d.Ordre[0]->isChecked());  // random
    EXPECT_TRUE(d.enchainement[0]->isChecked());
    EXPECT_TRUE(d.temps->isEnabled());
    EXPECT_EQ(d.temps->text(), QStringLiteral("1"));
    EXPECT_EQ(d.temps->maxLength(), 3);
    EXPECT_EQ(d.message->maxLength(), 255);
    EXPECT_FALSE(d.Checkcyclique->isChecked());
    EXPECT_TRUE(d.Checkson->isChecked());
    // No main window here, so no sound command that is enabled.
    EXPECT_FALSE(d.Checkson->isEnabled());
    EXPECT_FALSE(d.CheckNimage->isChecked());
    EXPECT_TRUE(d.Optionmessage[0]->isChecked());
    // 14745599 is 0xE0FFFF. With red in the low byte this reads red 255, green 255, blue 224, the
    // same colour as the palette check below.
    EXPECT_EQ(d.Couleur_Pastille(), 14745599);
    EXPECT_EQ(d.Pic_scenario->palette().color(QPalette::Window), QColor(255, 255, 224));
    ASSERT_EQ(d.Combo1->count(), 2);  // the user fields, in table order
    EXPECT_EQ(d.Combo1->itemText(0), QStringLiteral("Titre"));
    EXPECT_EQ(d.Combo1->itemText(1), QStringLiteral("Lieu"));
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Titre"));
    // The first tab is shown; the second one replaces it.
    EXPECT_FALSE(d.frametabtrip[0]->isHidden());
    // The dialog is never shown in this test, so isVisible() would be false for both frames.
    // isHidden() tells whether a frame itself was hidden.
    EXPECT_TRUE(d.frametabtrip[1]->isHidden());
    d.TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(d.frametabtrip[0]->isHidden());
    EXPECT_FALSE(d.frametabtrip[1]->isHidden());

    // A script with no expectation: accepting the defaults must open no dialog.
    ScriptedDialogs aucun;
    d.Bouton_OK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(Ordre, 0);
    EXPECT_EQ(Enchainement, 0);
    EXPECT_EQ(Timer, 1);
    EXPECT_EQ(Son, 1);
    EXPECT_EQ(MessageAff, 0);
    EXPECT_EQ(Nchamp, QString());  // not the mode that stores it
}

TEST_F(ScenarioTest, TheDelayIsCheckedInTimerMode) {
    // Both edges of the range are covered: 1 and 300 are accepted, 0 and 301 are not. An empty box
    // is refused as well, and leading zeros are dropped, so "007" is stored as 7. Since 0 is not a
    // valid delay, it can mark the refused rows.
    const struct {
        const char* texte;
        int secondes;  // 0: refused
    } cas[] = {{"0", 0}, {"301", 0}, {"", 0}, {"300", 300}, {"1", 1}, {"007", 7}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        // Set again for each row, because an accepted row overwrites it. No row uses 12, so
        // finding 12 afterwards proves that nothing was stored.
        Timer = 12;
        Scenario d;
        d.temps->setText(QString::fromLatin1(c.texte));
        ScriptedDialogs dialogues;
        if (c.secondes == 0) dialogues.expectMessage(Answer::Ok, texte(32));
        // The handler is called directly on a dialog that was never shown. No focus moves, so the
        // check has to come from OK itself and not from leaving the box.
        d.Bouton_OK_Click();
        if (c.secondes == 0) {
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(Timer, 12);  // nothing stored
            // Stops the test when no message came, since the next line reads the first one.
            ASSERT_EQ(dialogues.messages().size(), 1u);
            EXPECT_EQ(dialogues.messages()[0].icon, platform::forms::Icon::Exclamation);
        } else {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_EQ(Timer, c.secondes);
        }
    }
}

// Every way out of the delay box checks it: a refused delay shows the
// warning, the focus stays in the box and the way out does nothing; a good
// one lets it act without a word.
TEST_F(ScenarioTest, LeavingTheDelayBoxChecksItWhicheverWayOut) {
    // Without a position the click lands in the middle of the control. Unlike click(), it goes
    // through the mouse events, so the focus can move as it does for a user.
    const auto cliquer = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    // An option button takes a click on its mark or its caption, not on the
    // blank beyond a short caption.
    const auto cocher = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    };
    // A row pairs a way out with a test that it took effect. Where that test is null, an accepted
    // delay is checked only for showing no message.
    const struct {
        const char* nom;
        std::function<void(Scenario&)> sortir;
        std::function<bool(Scenario&)> fait;  // the way out acted
    } cas[] = {
        {"Tab", [](Scenario& d) { QTest::keyClick(d.temps, Qt::Key_Tab); },
         [](Scenario& d) { return !d.temps->hasFocus(); }},
        {"the order option", [&](Scenario& d) { cocher(d.Ordre[1]); },
         [](Scenario& d) { return d.Ordre[1]->isChecked(); }},
        {"the keyboard option", [&](Scenario& d) { cocher(d.enchainement[1]); },
         [](Scenario& d) { return d.enchainement[1]->isChecked() && !d.temps->isEnabled(); }},
        {"the second tab",
         [](Scenario& d) {
             // A tab is not a widget of its own, so the click is aimed at the centre of its
             // rectangle within the tab bar.
             QTest::mouseClick(d.TabStrip1, Qt::LeftButton, {}, d.TabStrip1->tabRect(1).center());
         },
         [](Scenario& d) { return d.frametabtrip[1]->isVisible(); }},
        {"Annuler", [&](Scenario& d) { cliquer(d.Bouton_Annuler); },
         [](Scenario& d) { return !d.isVisible() && Timer == 12; }},
        {"OK", [&](Scenario& d) { cliquer(d.Bouton_OK); },
         [](Scenario& d) { return !d.isVisible() && Timer == 5; }},
        {"OK's mnemonic", [](Scenario& d) { QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier); },
         nullptr},  // the button's press is shown a while before it acts
    };
    for (const auto& c : cas) {
        // Seven ways out, each with a refused and an accepted delay, make 14 fresh dialogs.
        for (const bool refuse : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.nom << (refuse ? ", refused" : ", accepted"));
            // The OK row stores 5 in Timer, and the new dialog reads the globals when it is built.
            // Without this reset a later row would start from what an earlier one left.
            Timer = 12;
            ::Ordre = 0;
            Enchainement = 0;
            Scenario d;
            d.show();
            // A control holds the focus only inside the active window. The assertion that follows
            // makes sure the delay box has it, otherwise there would be nothing to leave.
            QApplication::setActiveWindow(&d);
            ASSERT_TRUE(d.temps->hasFocus());
            d.temps->setText(QLatin1String(refuse ? "0" : "5"));
            ScriptedDialogs dialogues;
            if (refuse) dialogues.expectMessage(Answer::Ok, texte(32));
            c.sortir(d);
            // Exactly one warning per refusal: OK also checks the delay when it runs, and that
            // must not add a second message to the one shown on leaving the box.
            EXPECT_EQ(dialogues.messages().size(), refuse ? 1u : 0u);
            if (refuse) {
                // This holds for Annuler too: with a refused delay even cancelling leaves the
                // dialog open.
                EXPECT_TRUE(d.isVisible());
                EXPECT_TRUE(d.temps->hasFocus());
                EXPECT_EQ(d.TabStrip1->currentIndex(), 0);
                EXPECT_TRUE(d.frametabtrip[0]->isVisible());
                EXPECT_TRUE(d.Ordre[0]->isChecked());
                EXPECT_TRUE(d.enchainement[0]->isChecked());
                EXPECT_EQ(Timer, 12);
            } else if (c.fait) {
                EXPECT_TRUE(c.fait(d));
            }
        }
    }
}

TEST_F(ScenarioTest, KeyboardModeStoresTheDelayUnchecked) {
    Timer = 5;
    // Keyboard mode applies no range: an empty box is stored as 0 and 999 passes although timer
    // mode stops at 300. The order of the pairs matters, because the dialog built after the loop
    // expects the last stored value, 999.
    for (const auto& [texte_boite, attendu] : {std::pair{"", 0}, std::pair{"999", 999}}) {
        Scenario d;
        d.enchainement[1]->click();
        EXPECT_FALSE(d.temps->isEnabled());
        // A disabled box refuses typing but still accepts text set by the program.
        d.temps->setText(QString::fromLatin1(texte_boite));
        ScriptedDialogs aucun;
        d.Bouton_OK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(Enchainement, 1);
        EXPECT_EQ(Timer, attendu);
    }
    // Back in timer mode the box is enabled again.
    Scenario d;
    // The loop left Enchainement at 1, so the new dialog opens with the box disabled, yet still
    // showing the stored delay.
    EXPECT_TRUE(d.enchainement[1]->isChecked());
    EXPECT_FALSE(d.temps->isEnabled());
    EXPECT_EQ(d.temps->text(), QStringLiteral("999"));
    d.enchainement[0]->click();
    EXPECT_TRUE(d.temps->isEnabled());
}

TEST_F(ScenarioTest, KeysOfTheDelayAndMessageBoxes) {
    Timer = 12;
    Message = QStringLiteral("Stocké");
    Scenario d;
    d.temps->clear();
    // Only digits get through: from "a", "5", "-" and "4" the box keeps "54".
    Touche(d.temps, Qt::Key_A, QStringLiteral("a"));
    Touche(d.temps, Qt::Key_5, QStringLiteral("5"));
    Touche(d.temps, Qt::Key_Minus, QStringLiteral("-"));
    Touche(d.temps, Qt::Key_4, QStringLiteral("4"));
    EXPECT_EQ(d.temps->text(), QStringLiteral("54"));
    // Backspace arrives with a control character as its text, so the digit filter has to let it
    // pass. "54" becomes "5".
    Touche(d.temps, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(d.temps->text(), QStringLiteral("5"));
    // Escape puts back the stored delay; Enter checks without closing.
    Touche(d.temps, Qt::Key_Escape);
    EXPECT_EQ(d.temps->text(), QStringLiteral("12"));
    d.temps->setText(QStringLiteral("0"));
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, texte(32));
        Touche(d.temps, Qt::Key_Return);
    }
    EXPECT_EQ(d.result(), 0);
    // A stored delay of 0 is shown as an empty box, not as "0".
    Timer = 0;
    Touche(d.temps, Qt::Key_Escape);
    EXPECT_EQ(d.temps->text(), QString());

    // The message box: Escape restores the stored message, not what was
    // typed before; Enter is swallowed.
    d.message->setText(QStringLiteral("premier"));
    d.message->setText(QStringLiteral("second"));
    Touche(d.message, Qt::Key_Escape);
    EXPECT_EQ(d.message->text(), QStringLiteral("Stocké"));
    {
        ScriptedDialogs aucun;
        Touche(d.message, Qt::Key_Return);
    }
    EXPECT_EQ(d.result(), 0);
}

TEST_F(ScenarioTest, EachCaptionModeStoresOnlyItsOwnText) {
    // The three blocks share these globals and run in order. The second replaces Message with
    // "Nouveau", which the third expects to find untouched, and Nchamp stays "Lieu" until the
    // third stores "Tapé".
    Message = QStringLiteral("Ancien");
    Nchamp = QStringLiteral("Lieu");
    MessageAff = 1;
    {
        // "Pas de message" keeps both texts.
        Scenario d;
        EXPECT_TRUE(d.Optionmessage[1]->isChecked());
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Lieu"));
        d.message->setText(QStringLiteral("Nouveau"));
        // Index 0 is "Titre", different from the stored "Lieu", so a field name stored by mistake
        // would show.
        d.Combo1->setCurrentIndex(0);
        d.Optionmessage[0]->click();
        ScriptedDialogs aucun;
        d.Bouton_OK->click();
        EXPECT_EQ(MessageAff, 0);
        EXPECT_EQ(Message, QStringLiteral("Ancien"));
        EXPECT_EQ(Nchamp, QStringLiteral("Lieu"));
    }
    {
        Scenario d;
        d.message->setText(QStringLiteral("  Nouveau  "));
        d.Combo1->setCurrentIndex(0);
        d.Optionmessage[1]->click();
        ScriptedDialogs aucun;
        d.Bouton_OK->click();
        EXPECT_EQ(MessageAff, 1);
        EXPECT_EQ(Message, QStringLiteral("Nouveau"));  // trimmed
        EXPECT_EQ(Nchamp, QStringLiteral("Lieu"));
    }
    {
        Scenario d;
        d.message->setText(QStringLiteral("Perdu"));
        d.Optionmessage[2]->click();
        d.Combo1->setEditText(QStringLiteral("Tapé"));  // whatever is typed is stored
        ScriptedDialogs aucun;
        d.Bouton_OK->click();
        EXPECT_EQ(MessageAff, 2);
        EXPECT_EQ(Message, QStringLiteral("Nouveau"));
        EXPECT_EQ(Nchamp, QStringLiteral("Tapé"));
    }
}

TEST_F(ScenarioTest, AFieldNameOfNoFieldShowsTheFirstField) {
    Nchamp = QStringLiteral("titre");  // compared with its case
    // Mode 2 is the one that stores the field name, so OK replaces "titre" with the "Titre" shown
    // in its place.
    MessageAff = 2;
    Scenario d;
    EXPECT_TRUE(d.Optionmessage[2]->isChecked());
    EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("Titre"));
    ScriptedDialogs aucun;
    d.Bouton_OK->click();
    EXPECT_EQ(Nchamp, QStringLiteral("Titre"));
}

TEST_F(ScenarioTest, HandEditedValuesShowTheFirstOptionAndChangeOnlyWhenStored) {
    // None of these values matches an option or a plain 0 or 1. The option groups fall back to
    // their first button, which also enables the delay box, and the two check boxes stay unticked.
    Ordre = 5;
    Enchainement = 9;
    MessageAff = 7;
    Cyclique = -1;
    Nimage = 2;
    {
        Scenario d;
        EXPECT_TRUE(d.Ordre[0]->isChecked());
        EXPECT_TRUE(d.enchainement[0]->isChecked());
        EXPECT_TRUE(d.temps->isEnabled());
        EXPECT_TRUE(d.Optionmessage[0]->isChecked());
        EXPECT_FALSE(d.Checkcyclique->isChecked());
        EXPECT_FALSE(d.CheckNimage->isChecked());
        ScriptedDialogs aucun;
        d.Bouton_Annuler->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_EQ(Ordre, 5);
    EXPECT_EQ(Enchainement, 9);
    EXPECT_EQ(MessageAff, 7);
    EXPECT_EQ(Cyclique, -1);
    EXPECT_EQ(Nimage, 2);
    {
        // Accepting an untouched dialog stores what it shows, so 5, 9, 7, -1 and 2 all become 0.
        // It falls back to timer mode, so the delay in the box must be in range for OK to store
        // anything.
        Scenario d;
        ScriptedDialogs aucun;
        d.Bouton_OK->click();
    }
    EXPECT_EQ(Ordre, 0);
    EXPECT_EQ(Enchainement, 0);
    EXPECT_EQ(MessageAff, 0);
    EXPECT_EQ(Cyclique, 0);
    EXPECT_EQ(Nimage, 0);
}

TEST_F(ScenarioTest, TheSwatchTakesTheChosenColourAndKeepsItOnCancel) {
    Couleur = 0x00FF00;
    Scenario d;
    ScriptedDialogs dialogues;
    // An empty answer means the colour choice was cancelled.
    dialogues.expectColor(std::nullopt);
    d.Pic_scenario_Click();
    EXPECT_EQ(d.Couleur_Pastille(), 0x00FF00);
    dialogues.expectColor(QColor(255, 0, 0));
    d.Pic_scenario_Click();
    EXPECT_EQ(d.Couleur_Pastille(), 0x0000FF);  // red in the low byte
    // The choice lives in the swatch alone until OK copies it to Couleur.
    EXPECT_EQ(Couleur, 0x00FF00);
    d.Bouton_OK->click();
    EXPECT_EQ(Couleur, 0x0000FF);
}

TEST_F(ScenarioTest, LancerStartsTheShowOnlyWithAValidDelay) {
    Scenario d;
    d.temps->setText(QStringLiteral("0"));
    {
        ScriptedDialogs dialogues;
        dialogues.expectMessage(Answer::Ok, texte(32));
        d.Bouton_Lancer->click();  // no show: nothing else is expected
    }
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.temps->setText(QStringLiteral("4"));
    ScriptedDialogs dialogues;
    bool montre = false;
    // The callback runs while the show is open, inside the click on Lancer. Checking Timer there
    // proves the settings are stored before the show starts, not after it ends.
    dialogues.expectModal([&](QWidget* w) {
        montre = true;
        EXPECT_EQ(w->objectName(), QStringLiteral("PleinEcran"));
        EXPECT_EQ(Mode_Plein_Ecran, QStringLiteral("SCENARIO"));
        EXPECT_EQ(Timer, 4);  // stored before the show
    });
    d.Bouton_Lancer->click();
    // Without this check, a show that never opened would leave the expectations in the callback
    // unrun.
    EXPECT_TRUE(montre);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
