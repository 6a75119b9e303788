/*
 * Checks how the model-based card lays out its controls, shows a card's values and moves between
 * cards. Catalogue creates the fields and cards and reads the model, and Ouvrir then builds the
 * form from it, so they must be called in that order. From there the tests move with
 * Defiler_Fiche_Predef or reload with Rafraichir_Vue, and compare the controls with the model or
 * with the stored values. Fiche_Cible and Fiche_Courante are the shared globals that tell which
 * card is shown.
 */
#include "cards/fiche_predef.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "cards/defiler.h"
#include "cards/modele.h"
#include "cards/tests/fichetyp_fixture.h"
#include "cards/types.h"
#include "core/session.h"
#include "platform/forms/controls.h"
#include "platform/imaging/vectorbox.h"

namespace {

using platform::db::Value;
using testsupport::ScriptedDialogs;

class FichePredefTest : public FicheTypTest {
  protected:
    void TearDown() override {
        // The form is destroyed before the base class resets the globals and the database it uses.
        predef.reset();
        FicheTypTest::TearDown();
    }

    // Titre, Vu, Prix, Note and the system fields; cards "c1" to "cN".
    void Catalogue(int n) {
        Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 40, -1},
                                                   {QStringLiteral("Vu"), 1, 0, -1},
                                                   {QStringLiteral("Prix"), 5, 0, -1},
                                                   {QStringLiteral("Note"), 12, 0, -1}});
        Base_Courante.execute(QStringLiteral("insert into [20vetrask] ([NomCatalogue]) values (?)"),
                              {Value(QStringLiteral("Photos"))});
        // Card i has the title "c" plus i, so the title tells the position. Vu is true on even
        // cards, and Prix is i, since i * 10000 counts ten-thousandths. With n at 0 no card is
        // made and the test adds its own.
        for (int i = 1; i <= n; ++i) {
            Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("c%1").arg(i)},
                           {QStringLiteral("Vu"), i % 2 == 0},
                           {QStringLiteral("Prix"), Value::currency(i * 10000)}});
        }
        Lire_Modele(0, 1, 0, Modele_Predefini);
    }

    void Ouvrir() {
        // Set before the form is built, because the base SetUp chose the typed card's view. The
        // window is not made active here, as these tests do not depend on the keyboard focus.
        Type_Vue = 2;
        Fiche_Mixte = false;
        predef = std::make_unique<FichePredefinie>();
        predef->resize(640, 480);
        predef->show();
        predef->Form_Load();
    }

    std::unique_ptr<FichePredefinie> predef;
};

TEST_F(FichePredefTest, ControlsStandWhereTheModelPlacesItsItems) {
    Catalogue(2);
    Ouvrir();
    // Four fields plus picture, mark and number make seven. The test stops here if the count
    // differs, because place indexes Elements without a check.
    ASSERT_EQ(predef->Elements.size(), 7u);
    // Items in column order: Titre, Vu, Prix, Note, then picture, mark, number.
    const auto place = [this](int t) {
        const Element_Modele& e = predef->Elements[static_cast<size_t>(t)];
        return QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur);
    };
    EXPECT_EQ(Cadre(predef->text1[0]), place(0));
    EXPECT_EQ(Cadre(predef->Champ_Logique[0]), place(1));
    // Elements counts the Boolean but text1 does not, so item 2 (Prix) is box 1 and item 3 (Note)
    // is box 2. NomChamp skips it in the same way below.
    EXPECT_EQ(Cadre(predef->text1[1]), place(2));
    EXPECT_EQ(Cadre(predef->text1[2]), place(3));
    EXPECT_EQ(Cadre(predef->Marque), place(5));
    EXPECT_EQ(Cadre(predef->Num_Fiche), place(6));
    // Only the corner is compared: the picture control need not have the size the model gives.
    EXPECT_EQ(Cadre(predef->PicbufFXVec).topLeft(), place(4).topLeft());
    EXPECT_EQ(predef->text1[0]->property("maxLength").toInt(), 40);
    EXPECT_EQ(predef->NomChamp[2]->text(), predef->Elements[3].Libelle);
    EXPECT_TRUE(platform::forms::isDynamic(predef->text1[2]));
    EXPECT_EQ(predef->Label_Monnaie[0]->text(), Monnaie);
    EXPECT_EQ(Volet_Actif, -1);

    // The first card shown.
    EXPECT_EQ(predef->text1[0]->toPlainText(), QStringLiteral("c1"));
    EXPECT_FALSE(predef->Champ_Logique[0]->isChecked());
    EXPECT_EQ(predef->text1[1]->toPlainText(), Format_Nombre(Value::currency(10000)));
    EXPECT_EQ(Fiche_Cible, 1);
    EXPECT_TRUE(predef->Num_Fiche->text().contains(QLatin1Char('1')));
}

TEST_F(FichePredefTest, LevelThreeMasksAndMemoIsWhole) {
    Catalogue(1);
    // Longer than 32767 characters, so a text cut at a signed 16-bit length would be noticed, both
    // in the plain memo and in the masked one.
    const QString longue(33000, QLatin1Char('n'));
    Ajouter_Fiche({{QStringLiteral("Titre"), "secret"},
                   {QStringLiteral("Vu"), true},
                   {QStringLiteral("Note"), Value::memo(longue)},
                   {QStringLiteral("stock$Protection"), 3}});
    // The unprotected first card gets the same memo, to show that the full text reaches the box
    // when nothing masks it.
    Base_Courante.execute(QStringLiteral("update Photos set [Note] = ? where [Titre] = 'c1'"),
                          {Value::memo(longue)});
    Ouvrir();
    EXPECT_EQ(predef->text1[2]->toPlainText(), longue);
    Defiler_Fiche_Predef(3);
    EXPECT_EQ(Niveau_Fiche_Courante, 3);
    // One mark per character: "secret" has six letters and gives six. Vu is stored as true on this
    // card, so the unchecked box below shows that the Boolean is hidden too, not just disabled.
    EXPECT_EQ(predef->text1[0]->toPlainText(), QStringLiteral("######"));
    EXPECT_FALSE(predef->text1[0]->isEnabled());
    EXPECT_EQ(predef->text1[2]->toPlainText(), QString(33000, QLatin1Char('#')));
    EXPECT_FALSE(predef->Champ_Logique[0]->isChecked());
    EXPECT_FALSE(predef->Champ_Logique[0]->isEnabled());
    EXPECT_FALSE(predef->Marque->isEnabled());
    // A value of one character shows nothing at level 3.
    Base_Courante.execute(
        QStringLiteral("update Photos set [Titre] = 'x' where [Titre] = 'secret'"));
    // The row was changed directly in the database, so the view must read it again before the box
    // can follow. A lone mark is not expected for "x", but an empty box.
    Rafraichir_Vue();
    EXPECT_EQ(predef->text1[0]->toPlainText(), QString());
}

// A field box one line high shows its text from the start, whatever the
// length of the text, however it wraps, and even when its line does not fit.
TEST_F(FichePredefTest, FieldBoxShowsItsTextFromTheStart) {
    Catalogue(0);
    // The notes run from one short word to a text that wraps several times, so that boxes filled
    // after a longer or a shorter text are both tried.
    const char* const notes[] = {"Brume sur le bassin, bateaux à quai.",
                                 "L'aiguille et la porte d'Aval au couchant.", "Court",
                                 "Un commentaire bien plus long que la largeur de sa boîte, "
                                 "qui revient à la ligne plusieurs fois avant de finir."};
    for (const char* note : notes) {
        Ajouter_Fiche({{QStringLiteral("Titre"), QStringLiteral("t")},
                       {QStringLiteral("Note"), QString::fromUtf8(note)}});
    }
    Ouvrir();
    QPlainTextEdit* boite = predef->text1[2];
    ASSERT_NE(boite, nullptr);
    // A font whose line is taller than the box.
    QFont police = boite->font();
    police.setPixelSize(20);
    boite->setFont(police);
    for (const char* note : notes) {
        SCOPED_TRACE(note);
        // Compares addresses, not texts: the first note is already shown by Ouvrir, and each later
        // one needs a step to the next card.
        if (note != notes[0]) Defiler_Fiche_Predef(3);
        ASSERT_EQ(boite->toPlainText(), QString::fromUtf8(note));
        // Lets pending layout and scrolling take place, so that the position read below is the
        // settled one.
        QApplication::processEvents();
        // The first line of the text stands at the top of the box.
        EXPECT_EQ(boite->verticalScrollBar()->value(), 0);
        // The scroll bar of a QPlainTextEdit counts lines, not pixels. The cursor rectangle at the
        // start of the document also shows that the first line is not pushed above the top edge.
        EXPECT_GE(boite->cursorRect(QTextCursor(boite->document())).top(), 0);
    }
}

TEST_F(FichePredefTest, MovesByCardAndByPair) {
    Catalogue(10);
    Ouvrir();
    // Codes 0 and 5 go to the first and last card, 2 and 3 move by one, 1 and 4 by two, and 7
    // stays. Moves by two stop at the ends: from 2 back gives 1, from 9 forward gives 10.
    const struct {
        int avant;
        int code;
        int apres;
    } cas[] = {{2, 1, 1}, {9, 4, 10}, {5, 4, 7}, {5, 1, 3}, {5, 5, 10},
               {5, 0, 1}, {5, 2, 4},  {5, 3, 6}, {5, 7, 5}};
    for (const auto& c : cas) {
        // The start is set through the target and a reload; the ASSERT makes sure the card is
        // really there before the move is judged.
        Fiche_Cible = c.avant;
        Rafraichir_Vue();
        ASSERT_EQ(Fiche_Courante, c.avant);
        Defiler_Fiche_Predef(c.code);
        EXPECT_EQ(Fiche_Courante, c.apres) << c.avant << " " << c.code;
        EXPECT_EQ(Fiche_Cible, c.apres) << c.avant << " " << c.code;
        EXPECT_EQ(predef->text1[0]->toPlainText(), QStringLiteral("c%1").arg(c.apres));
    }
    ScriptedDialogs dialogues;
    // Going to the first card is silent, but moving back from it must open a message. The same is
    // then done at the last card, where the position must stay 10.
    Defiler_Fiche_Predef(0);
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("FICHETYP"), 3));
    Defiler_Fiche_Predef(1);
    Defiler_Fiche_Predef(5);
    dialogues.expectMessage(ScriptedDialogs::Answer::Ok,
                            Texte_Langue(QStringLiteral("FICHETYP"), 4));
    Defiler_Fiche_Predef(4);
    EXPECT_EQ(Fiche_Courante, 10);
}

}  // namespace
