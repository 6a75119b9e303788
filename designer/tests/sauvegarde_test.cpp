// Closing the designer: the question, saving the model whole or not at all.

#include <sqlite3.h>
#include <QCoreApplication>
#include <QKeyEvent>

#include "cards/vues_fiches.h"
#include "designer_fixture.h"
#include "testsupport/scripteddialogs.h"

namespace {

using namespace designer_test;
using platform::forms::Answer;
using platform::forms::Buttons;
using testsupport::ScriptedDialogs;

// The tests below queue their dialog answers in a ScriptedDialogs, leave the designer, then
// compare the database columns and the globals Type_Modele and Styles_Modele. Sql() lets a test
// put a trigger on the same connection the designer saves through.
class SauvegardeModele : public Base_Designer {
  protected:
    void Sql(const char* requete) {
        char* erreur = nullptr;
        // ASSERT_EQ needs a function returning void, and a failure here ends only Sql(): the
        // calling test goes on.
        ASSERT_EQ(sqlite3_exec(Base_Courante.handle(), requete, nullptr, nullptr, &erreur),
                  SQLITE_OK)
            << (erreur ? erreur : "");
        sqlite3_free(erreur);
    }
};

// The same question from Quit and the close box: Yes, No and Cancel (the
// default, so that Enter keeps the window). Escape is no way out.
TEST_F(SauvegardeModele, QuestionFromQuitAndTheCloseBox) {
    // ouvert, type_modele and enregistre are the state expected once fermer returns. Type_Modele
    // tells the two ways out apart: it stays 1 after Yes and becomes -1 after No, while Cancel
    // leaves it at 1 with the window still open.
    struct Cas {
        const char* nom;
        std::function<void(DefinitionModele&)> fermer;
        Answer reponse;
        bool ouvert;
        int type_modele;
        bool enregistre;
    };
    const auto quitter = [](DefinitionModele& d) { d.MM_QUITTER->trigger(); };
    const auto case_fermeture = [](DefinitionModele& d) { d.close(); };
    // The key goes straight to the designer with sendEvent, so the test doesn't depend on which
    // widget has the focus, and it has been handled when the call returns.
    const auto echap = [](DefinitionModele& d) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &touche);
    };
    const std::vector<Cas> cas = {
        {"quit, cancel", quitter, Answer::Cancel, true, 1, false},
        {"close box, cancel", case_fermeture, Answer::Cancel, true, 1, false},
        {"quit, no", quitter, Answer::No, false, -1, false},
        {"close box, no", case_fermeture, Answer::No, false, -1, false},
        {"quit, yes", quitter, Answer::Yes, false, 1, true},
        {"close box, yes", case_fermeture, Answer::Yes, false, 1, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The column is emptied for each case, so that a model found there afterwards was written
        // by this case and not by an earlier one that answered Yes.
        Base_Courante.execute(
            QStringLiteral("update [20vetrask] set [DefinitionFichePredefinie] = Null"));
        auto d = Ouvrir(0, 1);
        d->show();
        ScriptedDialogs boites;
        // The answer is queued before fermer runs, because the question is asked and answered
        // inside that call.
        boites.expectMessage(c.reponse, T(3));
        c.fermer(*d);
        ASSERT_EQ(boites.messages().size(), 1u);
        EXPECT_EQ(boites.messages()[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(boites.messages()[0].icon, platform::forms::Icon::Question);
        // Buttons count from 1 in the order Yes, No, Cancel, so 3 is Cancel.
        EXPECT_EQ(boites.messages()[0].defaultButton, 3);
        EXPECT_EQ(d->isVisible(), c.ouvert);
        EXPECT_EQ(Type_Modele, c.type_modele);
        EXPECT_EQ(Colonne(Colonne_Fiche_Predefinie).isEmpty(), !c.enregistre);
        // Leaving removes the controls made at run time.
        EXPECT_EQ(d->Text1.count() > 1, c.ouvert);
        // Cancel left the window open; it is closed with a second scripted answer while boites
        // still exists to give it.
        if (c.ouvert) {
            boites.expectMessage(Answer::No);
            d->close();
        }
    }

    auto d = Ouvrir(0, 1);
    d->show();
    ScriptedDialogs boites;
    // No answer is queued for Escape: the key must raise no question at all, and the window must
    // stay.
    echap(*d);
    EXPECT_TRUE(boites.messages().empty());
    EXPECT_TRUE(d->isVisible());
    boites.expectMessage(Answer::No);
    d->close();
}

// No after moving items: the stored model is unchanged and reopening shows
// the old layout; the print styles in memory are back as they were read.
TEST_F(SauvegardeModele, NoDiscardsEveryEdit) {
    Impression_Amelioree = 1;
    Modele_Fiche(
        0, {},
        [this](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
        },
        [](Styles_Impression& s) {
            s.Zone1 = {QStringLiteral("Avant"), true, 200, 2000, 1500, 400, {}};
        });
    // Both columns are read after the setup has stored them, to be compared as whole strings once
    // the designer has closed.
    const QString modele = Colonne(Colonne_Impression_Fiche);
    const QString styles = Colonne(Colonne_Styles(0));
    {
        auto d = Ouvrir(0, 2);
        d->show();
        const int i = Index(*d, QStringLiteral("Titre"));
        d->Elements[i].Gauche = 2000;
        d->Placer_Element(i, -1);
        // The zones are edited directly in Styles_Modele, a global that outlives the designer.
        // Without a restore on No, the edited zone would stay in memory.
        Styles_Modele.Zone1.Gauche = 900;
        Styles_Modele.Zone1.Texte = QStringLiteral("Après");
        ScriptedDialogs boites;
        boites.expectMessage(Answer::No);
        d->MM_QUITTER->trigger();
        EXPECT_EQ(Type_Modele, -1);
    }
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), modele);
    EXPECT_EQ(Colonne(Colonne_Styles(0)), styles);
    // Checked before the designer is opened again, so it is the closing itself that must have put
    // the styles back, not a later reading.
    EXPECT_EQ(Styles_Modele.Zone1.Gauche, 200);
    EXPECT_EQ(Styles_Modele.Zone1.Texte, QStringLiteral("Avant"));
    auto d = Ouvrir(0, 2);
    const Element_Modele& e = d->Elements[Index(*d, QStringLiteral("Titre"))];
    EXPECT_EQ(QRect(e.Gauche, e.Haut, e.Largeur, e.Hauteur), QRect(300, 600, 3000, 500));
    // With no angle, Zone1 is shown by zsaisie; the next test gives it 90 degrees and finds it on
    // rzsaisie instead.
    EXPECT_EQ(Geometrie_Twips(d->zsaisie).x(), 200);
}

// A styled print model saved and reopened: its zones, the geometry of its
// rotated items and zones, and the styles read from its labels.
TEST_F(SauvegardeModele, StyledPrintModelIsSavedWhole) {
    Impression_Amelioree = 1;
    Modele_Fiche(
        4, [](Entete_Modele& h) { h.Nom = QStringLiteral("Affiche"); },
        [this](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
            Placer(Item(e, QStringLiteral("Prix")), 300, 1500, 2000, 400);
        },
        [](Styles_Impression& s) {
            // An item with an angle is shown by its twin Rtext1, while its plain label Text1 stays
            // hidden but goes on holding the style.
            s.Styles_Elements[0].Angle = 30;
            s.Styles_Elements[0].Titre_Visible = true;
            s.Styles_Elements[0].Alignement_Titre = 3;
            s.Zone1 = {QStringLiteral("Libre"), true, 200, 2500, 1500, 400, {}};
            s.Zone1.Style.Angle = 90;
            s.Zone2 = {QStringLiteral("Deux"), true, 2500, 2500, 1000, 300, {}};
            s.Zone_Date = {QString(), true, 200, 3500, 1800, 400, {}};
        });
    {
        auto d = Ouvrir(0, 2, 4);
        d->show();
        // The rotated field and the rotated zone moved as the page commands
        // move them (exact twips), the styles changed on the labels.
        Deplacer_Twips(d->Rtext1[0], 1234, 567, 2890, 610);
        // Relever_Position takes the control's geometry back into the item. The zone moved next
        // gets no such call, yet its new place must be saved too.
        d->Relever_Position(d->Rtext1[0]);
        Deplacer_Twips(d->rzsaisie, 4321, 765, 1200, 2400);
        // Label numbers and item indexes differ: check boxes take no label number, so Prix is
        // Text1[1] here, but its style is checked at Styles_Elements[2] below.
        StyledLabel* prix = d->Text1[1];
        platform::texteffects::TextStyle s = prix->style();
        s.fontName = QStringLiteral("DejaVu Serif");
        s.fontSize = 15;
        s.backColor = 0x112233;
        s.alignment = 7;
        prix->setStyle(s);
        platform::texteffects::TextStyle t = d->Text1[0]->style();  // the hidden label of Titre
        t.foreColor = 0x0000FF;
        d->Text1[0]->setStyle(t);
        platform::texteffects::TextStyle z = d->zdate->style();
        z.borderWidth = 3;
        d->zdate->setStyle(z);
        ScriptedDialogs boites;
        boites.expectMessage(Answer::Yes);
        d->MM_QUITTER->trigger();
        EXPECT_FALSE(d->isVisible());
    }
    // Styles_Modele still holds the values of the first designer. It is reset so that the checks
    // below can't pass on leftovers.
    Reinitialiser_Styles_Modele();
    auto d = Ouvrir(0, 2, 4);
    const Element_Modele& titre = d->Elements[0];
    // Items come back on the 100-twip grid: 1234, 567, 2890 and 610 become 1200, 500, 2800 and
    // 600. Zones are not rounded, so Zone1 keeps 4321 and 765.
    EXPECT_EQ(QRect(titre.Gauche, titre.Haut, titre.Largeur, titre.Hauteur),
              QRect(1200, 500, 2800, 600));
    const Styles_Impression& s = Styles_Modele;
    EXPECT_EQ(s.Nom_Modele_Impression, QStringLiteral("Affiche"));
    EXPECT_EQ(QRect(s.Zone1.Gauche, s.Zone1.Haut, s.Zone1.Largeur, s.Zone1.Hauteur),
              QRect(4321, 765, 1200, 2400));
    EXPECT_TRUE(s.Zone1.Visible);
    EXPECT_EQ(s.Zone1.Style.Angle, 90);
    EXPECT_EQ(s.Zone2.Texte, QStringLiteral("Deux"));
    EXPECT_TRUE(s.Zone_Date.Visible);
    EXPECT_EQ(s.Zone_Date.Style.BorderWidth, 3);
    const Style_Controle& p = s.Styles_Elements[2];
    EXPECT_EQ(p.FontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(p.FontSize, 15);
    EXPECT_EQ(p.BackColor, 0x112233);
    EXPECT_EQ(p.Alignment, 7);
    // The rotated item: its style from its hidden label, its angle and title
    // flags kept.
    EXPECT_EQ(s.Styles_Elements[0].ForeColor, 0x0000FF);
    EXPECT_EQ(s.Styles_Elements[0].Angle, 30);
    EXPECT_TRUE(s.Styles_Elements[0].Titre_Visible);
    EXPECT_EQ(s.Styles_Elements[0].Alignement_Titre, 3);
    EXPECT_FALSE(d->rzsaisie->isHidden());
    EXPECT_EQ(Geometrie_Twips(d->rzsaisie), QRect(4321, 765, 1200, 2400));
    EXPECT_EQ(d->Text1[1]->style().fontName, QStringLiteral("DejaVu Serif"));
}

// The style column refusing the write: neither column changes, the error
// box shows, the designer stays open with its edits; a second try saves.
TEST_F(SauvegardeModele, FailureLeavesBothColumnsAndTheDesignerOpen) {
    Impression_Amelioree = 1;
    Modele_Fiche(
        3, {},
        [this](std::vector<Element_Modele>& e) {
            Placer(Item(e, QStringLiteral("Titre")), 300, 600, 3000, 500);
        },
        [](Styles_Impression& s) { s.Styles_Elements[0].FontSize = 9; });
    const QString modele = Colonne(Colonne_Impression_Fiche);
    const QString styles = Colonne(Colonne_Styles(3));
    // MImp4 holds the styles of print model 3. "is not" also compares Null as a value, where "<>"
    // would give Null and let the write through. The abort undoes only the failing statement, so a
    // model column written by an earlier statement must be rolled back by the save itself.
    Sql("create trigger refus before update of MImp4 on [20vetrask] "
        "when new.MImp4 is not old.MImp4 begin select raise(abort, 'refus'); end");
    auto d = Ouvrir(0, 2, 3);
    d->show();
    const int i = Index(*d, QStringLiteral("Titre"));
    d->Elements[i].Gauche = 1500;
    d->Placer_Element(i, -1);
    platform::texteffects::TextStyle s = d->Text1[0]->style();
    s.fontSize = 20;
    d->Text1[0]->setStyle(s);
    {
        ScriptedDialogs boites;
        boites.expectMessage(Answer::Yes, T(3));
        // The order matters: the question is answered first, then the error box raised by the
        // refused write.
        boites.expectMessage(Answer::Ok);  // the error box
        d->MM_QUITTER->trigger();
    }
    EXPECT_TRUE(d->isVisible());
    // Still 2 and not -1: a failed save must not count as leaving, and the controls made at run
    // time must survive for the second try.
    EXPECT_EQ(Type_Modele, 2);
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), modele);
    EXPECT_EQ(Colonne(Colonne_Styles(3)), styles);
    EXPECT_EQ(d->Elements[i].Gauche, 1500);
    EXPECT_GT(d->Text1.count(), 1);

    // The same designer is used again with no new edit, so the values saved now are those kept
    // through the failure.
    Sql("drop trigger refus");
    {
        ScriptedDialogs boites;
        boites.expectMessage(Answer::Yes, T(3));
        d->MM_QUITTER->trigger();
    }
    EXPECT_FALSE(d->isVisible());
    EXPECT_NE(Colonne(Colonne_Impression_Fiche), modele);
    EXPECT_NE(Colonne(Colonne_Styles(3)), styles);
    Reinitialiser_Styles_Modele();
    auto e = Ouvrir(0, 2, 3);
    // The position comes from the item and the size 20 from its label, which proves that both
    // columns were written.
    EXPECT_EQ(e->Elements[i].Gauche, 1500);
    EXPECT_EQ(Styles_Modele.Styles_Elements[0].FontSize, 20);
}

// A station without the right to change cards writes neither column: it is
// told so, and the designer closes as after No.
TEST_F(SauvegardeModele, StationWithoutTheRightWritesNothing) {
    Impression_Amelioree = 1;
    Modele_Fiche(0, {}, {}, [](Styles_Impression& s) { s.Zone1.Visible = true; });
    Modele_Ecran(1, {}, {});
    const QString modele = Colonne(Colonne_Impression_Fiche);
    const QString styles = Colonne(Colonne_Styles(0));
    const QString ecran = Colonne(Colonne_Fiche_Predefinie);
    Definir_Droit_Modifier_Fiches(false);
    // Type 2 would write a model and its styles, type 1 a single screen column.
    for (int type : {2, 1}) {
        SCOPED_TRACE(type);
        auto d = Ouvrir(0, type);
        d->show();
        // Real edits are made first; without them, unchanged columns would not show that the write
        // was held back.
        d->Elements[0].Gauche = 2500;
        d->Entete.Nom = QStringLiteral("Nouveau");
        ScriptedDialogs boites;
        boites.expectMessage(Answer::Yes, T(3));
        boites.expectMessage(Answer::Ok, T(74));
        d->MM_QUITTER->trigger();
        EXPECT_FALSE(d->isVisible());
        // The answer was Yes, yet Type_Modele ends at -1 as after No.
        EXPECT_EQ(Type_Modele, -1);
    }
    EXPECT_EQ(Colonne(Colonne_Impression_Fiche), modele);
    EXPECT_EQ(Colonne(Colonne_Styles(0)), styles);
    EXPECT_EQ(Colonne(Colonne_Fiche_Predefinie), ecran);
    // The screen model kept in memory must not take the new name either, or it would differ from
    // the stored one.
    EXPECT_NE(Modele_Predefini.Nom, QStringLiteral("Nouveau"));
}

// Closed at once, before the page was built: the stored items are kept.
TEST_F(SauvegardeModele, ClosedBeforeThePageIsBuiltKeepsTheItems) {
    Modele_Ecran(1, {}, [this](std::vector<Element_Modele>& e) {
        Placer(Item(e, QStringLiteral("Prix")), 2000, 1500, 2000, 400);
    });
    // The globals are set by hand and the designer built directly, since Ouvrir returns one whose
    // page is already built, with Premier_Affichage false.
    Est_Modele_Liste = 0;
    Type_Modele = 1;
    DefinitionModele d;
    ASSERT_TRUE(d.Premier_Affichage);
    d.show();
    ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    // Saving at this point has no placed controls to read, so the positions written must be those
    // loaded from the database.
    d.MM_QUITTER->trigger();
    auto e = Ouvrir(0, 1);
    const Element_Modele& prix = e->Elements[Index(*e, QStringLiteral("Prix"))];
    EXPECT_EQ(QRect(prix.Gauche, prix.Haut, prix.Largeur, prix.Hauteur),
              QRect(2000, 1500, 2000, 400));
}

// A list model writes its columns and no styles.
TEST_F(SauvegardeModele, ListModelWritesItsColumns) {
    auto d = Ouvrir(-1, 1, 1);
    d->show();
    const int titre = Index(*d, QStringLiteral("Titre"));
    // Set on the item without Placer_Element, so 2345 must come back as it is, off the 100-twip
    // grid.
    d->Elements[titre].Largeur = 2345;
    d->Elements[titre].Visible = 0;
    ScriptedDialogs boites;
    boites.expectMessage(Answer::Yes);
    d->MM_QUITTER->trigger();
    EXPECT_TRUE(Colonne(Colonne_Styles(1)).isEmpty());
    Entete_Modele h;
    // The stored model is read directly rather than through a new designer, so no layout step can
    // alter the width before it is checked.
    Lire_Modele(1, 1, 1, h);
    std::vector<Element_Modele> c;
    Lire_Colonnes(h, c, 0);
    EXPECT_EQ(c[titre].Largeur, 2345);
    EXPECT_EQ(c[titre].Visible, 0);
}

}  // namespace
