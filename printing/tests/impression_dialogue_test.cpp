// The print dialog driven offscreen.

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>

#include "core/plan_paniers.h"
#include "core/session.h"
#include "designer/definition_modele.h"
#include "designer/entree_designer.h"
#include "impression_fixture.h"
#include "printing/impression_dialogue.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace impression_test;

// Gives each test the same session before a dialog is built, as the dialog takes its first state
// from these globals. A test that needs another view, mode or count sets it before constructing
// the dialog.
class ImpressionDialogue : public Base_Impression {
  protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the designer's state is reset while
        // the base's environment is still up.
        Base_Impression::SetUp();
        Reinitialiser_Entree_Designer();
        Edition_Pro = true;
        Mode_Impression = 1;
        Mode_Selection = 0;
        Type_Vue = 3;
        Nb_Marquees = 0;
        Nb_Recherchees = 0;
    }
    void TearDown() override {
        Reinitialiser_Entree_Designer();
        Base_Impression::TearDown();
    }
};

TEST_F(ImpressionDialogue, SetOptionsFollowTheViewAndTheCounts) {
    struct Cas {
        int vue;
        int mode;
        int marquees;
        int recherchees;
        int choisie;            // the set option selected at load
        bool courante_permise;  // OptionS(3) enabled
    };
    // In mode 0, views 3 and 4 fall back to option 0 while views 1 and 2 take option 3. Modes 1
    // and 2 select the option of the same number, and the basket mode 4 goes back to option 0.
    const std::vector<Cas> cas = {
        {3, 0, 0, 0, 0, false},  // grid: no current card
        {4, 0, 2, 0, 0, false},  // thumbnails
        {1, 0, 0, 0, 3, true},   // typed card showing all cards: the current card
        {2, 0, 0, 0, 3, true},
        {2, 1, 0, 0, 1, true},  // marked shown, none marked: selected though disabled
        {1, 2, 0, 5, 2, true},
        {3, 4, 0, 0, 0, false},  // a basket: all cards
    };
    // The dialog is built anew for each case, after the globals are set. For view 1, mode 2 and
    // five cards found, option 2 is selected and enabled, while option 1 is disabled because none
    // is marked.
    for (const Cas& c : cas) {
        Type_Vue = c.vue;
        Mode_Selection = c.mode;
        Nb_Marquees = c.marquees;
        Nb_Recherchees = c.recherchees;
        ::Impression d;
        SCOPED_TRACE(testing::Message() << "view " << c.vue << " mode " << c.mode);
        EXPECT_TRUE(d.OptionS[c.choisie]->isChecked());
        EXPECT_EQ(d.OptionS[3]->isEnabled(), c.courante_permise);
        EXPECT_EQ(d.OptionS[1]->isEnabled(), c.marquees > 0);
        EXPECT_EQ(d.OptionS[2]->isEnabled(), c.recherchees > 0);
        EXPECT_EQ(d.TFrom->text(), QStringLiteral("1"));
    }
}

TEST_F(ImpressionDialogue, CaptionFollowsTheChosenModelList) {
    Modele_Liste(0, [](Entete_Modele& h) { h.Nom = QStringLiteral("Inventaire"); }, {});
    Mode_Impression = 0;
    ::Impression d;
    EXPECT_TRUE(d.OptionM[0]->isChecked());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ORVANTEL - ") +
                                   Texte_Langue(QStringLiteral("IMPRIMER"), 1) +
                                   QStringLiteral("  [Inventaire]"));
    EXPECT_EQ(d.Combo2->count(), 10);
    d.Combo2->setCurrentIndex(3);
    // Qt sends a combo box's "activated" signal only for a choice made by the user, so the test
    // calls the handler itself. Choosing a card model must also move the selection from OptionM[0]
    // to OptionM[1].
    d.Combo2_Click();
    EXPECT_TRUE(d.OptionM[1]->isChecked());
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("  [Standard 3]")));
}

// Tab goes down the left column (models, Define, improved printing), then the
// set, the parameters and the buttons.
TEST_F(ImpressionDialogue, TabGoesThroughTheFormInItsOrder) {
    ::Impression d;
    // The current card's option comes ahead of the other three, although its index is the highest.
    const std::vector<QWidget*> attendu = {
        d.OptionM[0],     d.Combo1,     d.OptionM[1], d.Combo2,     d.Bouton_Definir,
        d.Checkgraphique, d.OptionS[3], d.OptionS[0], d.OptionS[1], d.OptionS[2],
        d.TCopie,         d.TFrom,      d.CheckSep,   d.Bouton_OK,  d.Bouton_Configurer,
        d.Bouton_Annuler};
    std::vector<QWidget*> ordre;
    QWidget* w = d.OptionM[0];
    do {
        // The chain also passes through widgets outside the list, which are skipped. The limit of
        // 100 stops a chain that keeps meeting listed controls without returning to the first.
        if (std::find(attendu.begin(), attendu.end(), w) != attendu.end()) ordre.push_back(w);
        w = w->nextInFocusChain();
    } while (w != d.OptionM[0] && ordre.size() < 100);
    EXPECT_EQ(ordre, attendu);
}

TEST_F(ImpressionDialogue, NumberBoxesTakeDigitsAndControlKeysOnly) {
    ::Impression d;
    d.show();
    for (QLineEdit* boite : {d.TCopie, d.TFrom}) {
        boite->setFocus();
        boite->setText(QStringLiteral("12"));
        // With the cursor at the end, the accepted 3 makes "123"; the letter and the minus sign
        // must leave "12" alone.
        boite->end(false);
        auto taper = [&](int touche, const QString& texte) {
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
            QApplication::sendEvent(boite, &appui);
        };
        taper(Qt::Key_A, QStringLiteral("a"));
        taper(Qt::Key_Minus, QStringLiteral("-"));
        taper(Qt::Key_3, QStringLiteral("3"));
        EXPECT_EQ(boite->text(), QStringLiteral("123"));
        taper(Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(boite->text(), QStringLiteral("12"));
        // A QDialog normally presses its default button on Enter, which could close the form.
        taper(Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(d.isVisible());  // Enter went nowhere
    }
}

// The model button opens the designer on the chosen model; a save refills
// that box's names, since the name may have changed.
TEST_F(ImpressionDialogue, DefineButtonOpensTheDesignerOnTheChosenModel) {
    testsupport::ScriptedDialogs boites;
    // Starts at a value other than 0, so the 0 seen inside the designer proves that choosing a
    // list model turned it off.
    Impression_Amelioree = -1;
    Paniers_Premier_Plan_Permis = true;
    {
        ::Impression d;
        d.OptionM[0]->setChecked(true);
        d.Combo1->setCurrentIndex(2);
        // Expectations are queued before the click, because the designer runs modally inside it.
        // The checks sit in the callback since some of this state, such as the basket flag,
        // changes back when the designer closes.
        boites.expectModal([](QWidget* f) {
            EXPECT_EQ(f->objectName(), QStringLiteral("DefinitionModele"));
            // A list model: improved printing off, the basket window kept
            // behind the designer.
            EXPECT_FALSE(Paniers_Premier_Plan_Permis);
            EXPECT_EQ(Impression_Amelioree, 0);
            EXPECT_NE(Est_Modele_Liste, 0);
            EXPECT_EQ(Type_Modele, 1);
            EXPECT_EQ(Numero_Modele, 2);
        });
        boites.expectMessage(platform::forms::Answer::No);
        d.Bouton_Definir->click();
        // After the answer No the type is -1; after Yes, further down, it keeps the model's type
        // and the names are refilled.
        EXPECT_EQ(Type_Modele, -1);
        EXPECT_TRUE(Paniers_Premier_Plan_Permis);
        d.Bouton_Annuler->click();
    }

    ::Impression d;
    d.OptionM[1]->setChecked(true);
    d.Combo2->setCurrentIndex(4);
    d.Checkgraphique->setChecked(true);
    boites.expectModal([](QWidget* f) {
        EXPECT_EQ(Est_Modele_Liste, 0);
        EXPECT_EQ(Type_Modele, 2);
        EXPECT_EQ(Numero_Modele, 4);
        EXPECT_NE(Impression_Amelioree, 0);
        // Renames the model while the designer is open, so the new text in the box can only come
        // from the refill after the save.
        static_cast<DefinitionModele*>(f)->Entete.Nom = QStringLiteral("Affiche");
    });
    boites.expectMessage(platform::forms::Answer::Yes);
    d.Bouton_Definir->click();
    EXPECT_EQ(Type_Modele, 2);
    EXPECT_EQ(d.Combo2->itemText(4), QStringLiteral("Affiche"));
    EXPECT_EQ(d.Combo2->currentIndex(), 4);
    // Left false so that the true set above does not carry over into another test.
    Paniers_Premier_Plan_Permis = false;
}

TEST_F(ImpressionDialogue, CopiesComeBackFromThePrinterSetUp) {
    ::Impression d;
    d.TCopie->setText(QStringLiteral("2"));
    {
        testsupport::ScriptedDialogs boites;
        // The count typed in the box must reach the printer set-up, and the 4 chosen there must
        // come back once it is accepted.
        boites.expectPrinter(true, [](QPrinter& p) {
            EXPECT_EQ(p.copyCount(), 2);
            p.setCopyCount(4);
        });
        d.Bouton_Configurer->click();
    }
    EXPECT_EQ(d.TCopie->text(), QStringLiteral("4"));
    {
        testsupport::ScriptedDialogs boites;
        // A refused set-up changes nothing: the 7 is dropped and the box keeps 1.
        boites.expectPrinter(false, [](QPrinter& p) { p.setCopyCount(7); });
        d.TCopie->setText(QStringLiteral("1"));
        d.Bouton_Configurer->click();
    }
    EXPECT_EQ(d.TCopie->text(), QStringLiteral("1"));
}

TEST_F(ImpressionDialogue, OkPrintsTheChosenSetWithTheChosenSettings) {
    Fiche(1, 0, false);
    Fiche(2, 0, true);
    Fiche(3, 0, true);
    // The count is set by hand to match the two marked cards, since the option for marked cards is
    // enabled only above 0.
    Nb_Marquees = 2;
    Modele_Liste(1, {},
                 [](std::vector<Element_Modele>& c) { Seulement(c, {QStringLiteral("Titre")}); });
    // Differs from the 1 typed below, so the later check shows that OK wrote the box's value.
    Nombre_Copies = 3;
    ::Impression d;
    d.OptionM[0]->setChecked(true);
    d.Combo1->setCurrentIndex(1);
    d.OptionS[1]->setChecked(true);
    d.TCopie->setText(QStringLiteral("1"));
    d.TFrom->setText(QStringLiteral("x"));  // not a number: page 0
    d.CheckSep->setChecked(true);
    d.Bouton_OK->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Nombre_Copies, 1);
    EXPECT_EQ(Separer_Pages, 1);
    // The fixture started at 1; OK has recorded the choice of a list model.
    EXPECT_EQ(Mode_Impression, 0);
    EXPECT_EQ(Lignes_Pdf(sortie, 1), QStringList({"1 Film 2", "2 Film 3", "Page 0"}));
    // Separate sheets make a job each, and these two cards fit on one sheet, so no second file may
    // appear.
    EXPECT_FALSE(QFile::exists(Fichier(2)));
}

}  // namespace
