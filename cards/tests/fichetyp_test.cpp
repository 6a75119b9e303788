/*
 * Checks a card form that shows records of Rs_Selection in one or two panes, by loading it over
 * small catalogues and reading its controls back. A test makes a catalogue, adds cards, then calls
 * Charger; after that it inspects the form through forme, and global state such as Volet_Actif and
 * Niveau_Fiche_Courante. Two rules run through the cases: pane 1 shows the record after the
 * current one, and once an event is over the set, the protection level and the active pane are
 * back on pane 0's card. Rectangles read through Cadre_De are in twips, and a field row is 300
 * high.
 */
#include "cards/tests/fichetyp_fixture.h"

#include <QMouseEvent>
#include <QPixmap>

#include "imagewindow/imageur.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picturebox.h"

namespace {

using platform::db::Value;

QRect Cadre_De(const QWidget* c) { return Cadre(c); }

// Field 1 of the six is Boolean and takes a check box, so there are five text boxes and their
// indices fall behind the field numbers from there on.
TEST_F(FicheTypTest, OnePaneRowsControlsAndGeometry) {
    Catalogue_Six_Champs();
    Ajouter_Fiche({{QStringLiteral("A"), "alpha"}});
    Charger(false);

    // One text box per field that is not Boolean, in field order.
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(Boite(k), nullptr) << k;
        // Row 1 belongs to the check box: text box 0 is in row 0, box 1 in row 2 at y 600, and box
        // 4 in row 5 at y 1500.
        EXPECT_EQ(Cadre_De(Boite(k)).y(), 300 * (k == 0 ? 0 : k + 1)) << k;
        EXPECT_EQ(platform::forms::isDynamic(Boite(k)), k > 0) << k;
    }
    EXPECT_EQ(Boite(5), nullptr);
    ASSERT_NE(forme->Check[0][0], nullptr);
    EXPECT_EQ(Cadre_De(forme->Check[0][0]).y(), 300);
    ASSERT_NE(forme->Memo_Suite[0][1], nullptr);
    // The second memo is field 4, and its control sits 30 twips below the top of row 4, at y 1230.
    EXPECT_EQ(Cadre_De(forme->Memo_Suite[0][1]).y(), 300 * 4 + 30);
    EXPECT_EQ(forme->Label_Monnaie[0][0]->text(), Monnaie);
    EXPECT_EQ(Boite(0)->maxLength(), 30);
    EXPECT_GT(Boite(1)->maxLength(), 32000);
    EXPECT_EQ(forme->cFieldName[0][5]->text(), QStringLiteral("F"));

    // Field of a control, and back.
    EXPECT_EQ(forme->Index_Champ_Fiche(0, 10, 3), 4);
    // The second argument is a field type and the third an index among the controls of that kind.
    // Text box 3 gives field 4 because the Boolean field is skipped; memo control 1 gives field 4
    // too, as the second memo.
    EXPECT_EQ(forme->Index_Champ_Fiche(0, 12, 1), 4);
    EXPECT_EQ(forme->Index_Champ_Fiche(0, 1, 0), 1);
    EXPECT_EQ(forme->Index_Champ_Fiche(0, 7, 0), 0);
    // The five text boxes have indices 0 to 4, so 5 raises an error instead of returning a field
    // number.
    EXPECT_THROW(forme->Index_Champ_Fiche(0, 10, 5), platform::Error);

    // A form 8715 x 6240 twips in single view.
    EXPECT_EQ(forme->Marge_Volet, 1089);
    // A margin of 1089 on both sides leaves 8715 - 2 x 1089 = 6537 for the picture, and the height
    // is half the form's. The next band starts where the frame ends, at 375 + 3120 = 3495.
    EXPECT_EQ(Cadre_De(forme->picbuf[0]), QRect(1089, 375, 6537, 3120));
    EXPECT_EQ(Cadre_De(forme->statbox2[0]).y(), 3495);
    EXPECT_EQ(Cadre_De(forme->cFields[0]).y(), 3870);
    EXPECT_EQ(Cadre_De(forme->cFields[0]).width(), 6282);
    // The field area starts at 3870 and the bottom band at 5970, which leaves 2100 twips, or 7
    // rows of 300.
    EXPECT_EQ(forme->Lignes_Visibles, 7);
    EXPECT_EQ(Cadre_De(forme->statbox3[0]), QRect(0, 5970, 8715, 270));
    const QRect marque = Cadre_De(forme->marque[0]);
    EXPECT_EQ(marque.x() + marque.width(), 1089 + 6537);
    // Six rows fit in the window: no scroll bar; pane 1 stays hidden.
    EXPECT_EQ(Cadre_De(forme->cFields[0]).height(), 1800);
    EXPECT_FALSE(forme->cScrollBar[0]->isVisible());
    EXPECT_FALSE(forme->FicheTypeFond[1]->isVisible());
    EXPECT_EQ(Boite(0)->text(), QStringLiteral("alpha"));
}

TEST_F(FicheTypTest, TwoPanesShowTheCardAfterTheCurrentOne) {
    // Eight fields are one more than the seven visible rows, which brings out the scroll bar that
    // six fields do not need.
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                               {QStringLiteral("Vu"), 1, 0, -1},
                                               {QStringLiteral("N1"), 4, 0, -1},
                                               {QStringLiteral("N2"), 4, 0, -1},
                                               {QStringLiteral("N3"), 4, 0, -1},
                                               {QStringLiteral("N4"), 4, 0, -1},
                                               {QStringLiteral("N5"), 4, 0, -1},
                                               {QStringLiteral("N6"), 4, 0, -1}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "un"}, {QStringLiteral("Vu"), true}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "deux"}, {QStringLiteral("stock$mark"), true}});
    Charger(true, 9000, 6240);

    EXPECT_EQ(Cadre_De(forme->FicheTypeFond[1]), QRect(4500, 0, 4500, 6240));
    EXPECT_EQ(forme->Marge_Volet, 100);
    for (int p = 0; p < 2; ++p) {
        // Both panes expect x 100 although pane 1 starts at 4500, because a frame's position is
        // relative to its own pane. The width is 4500 - 2 x 100 = 4300.
        EXPECT_EQ(Cadre_De(forme->picbuf[p]), QRect(100, 375, 4300, 3120)) << p;
        // The field area is 255 twips narrower than the picture frame, as in single view, where
        // 6537 gives 6282.
        EXPECT_EQ(Cadre_De(forme->cFields[p]).width(), 4045) << p;
        // Eight rows for seven visible: the bar scrolls by one row.
        EXPECT_TRUE(forme->cScrollBar[p]->isVisible()) << p;
        EXPECT_EQ(forme->cScrollBar[p]->maximum(), forme->cScrollBar[p]->minimum() + 300);
        EXPECT_EQ(Cadre_De(Boite(0, p)).x(), Cadre_De(Boite(0, 0)).x());
    }
    EXPECT_EQ(Boite(0, 0)->text(), QStringLiteral("un"));
    EXPECT_TRUE(forme->Check[0][0]->isChecked());
    EXPECT_FALSE(forme->marque[0]->isChecked());
    EXPECT_EQ(Boite(0, 1)->text(), QStringLiteral("deux"));
    // The second card sets stock$mark and not Vu, the reverse of the first, so a value carried
    // over from one pane to the other would show here.
    EXPECT_FALSE(forme->Check[1][0]->isChecked());
    EXPECT_TRUE(forme->marque[1]->isChecked());
    EXPECT_TRUE(forme->Num_Fiche[1]->text().contains(QLatin1Char('2')));
    // Between events the set is on the current card.
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("Titre")).toString(), QStringLiteral("un"));

    // The arrow moves down a row and the field area scrolls it into view.
    Entrer(Boite(6, 0));
    // Text box 6 is N6 in row 7, the one row out of view. Entering it takes the bar to its end and
    // lifts the field area by 300.
    EXPECT_EQ(forme->cScrollBar[0]->value(), forme->cScrollBar[0]->maximum());
    EXPECT_EQ(Cadre_De(forme->cFields[0]).y(), 3870 - 300);
}

TEST_F(FicheTypTest, DoubleViewOfOneCardEmptiesTheSecondPane) {
    Creer_Catalogue(QStringLiteral("Photos"),
                    {{QStringLiteral("Titre"), 10, 50, -1}, {QStringLiteral("Vu"), 1, 0, -1}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "seule"}});
    Charger(true, 9000, 6240);
    EXPECT_EQ(Boite(0, 0)->text(), QStringLiteral("seule"));
    // There is no second record, so pane 1 is blanked and its controls disabled: nothing can be
    // entered for a card that does not exist.
    EXPECT_EQ(Boite(0, 1)->text(), QString());
    EXPECT_FALSE(Boite(0, 1)->isEnabled());
    EXPECT_FALSE(forme->Check[1][0]->isEnabled());
    EXPECT_FALSE(forme->marque[1]->isEnabled());
}

TEST_F(FicheTypTest, ProtectedNullAndLongValuesAreShownAsTheyAre) {
    Creer_Catalogue(QStringLiteral("Photos"), {{QStringLiteral("Titre"), 10, 50, -1},
                                               {QStringLiteral("Vu"), 1, 0, -1},
                                               {QStringLiteral("Note"), 12, 0, -1}});
    // 40000 characters exceed both 32000 and 32767, the default limit of a QLineEdit, so a box
    // left at either would cut the text.
    const QString longue(40000, QLatin1Char('x'));
    Ajouter_Fiche(
        {{QStringLiteral("Titre"), "a\tb"}, {QStringLiteral("Note"), Value::memo(longue)}});
    Ajouter_Fiche({{QStringLiteral("Titre"), "secret"},
                   {QStringLiteral("Vu"), true},
                   {QStringLiteral("stock$Protection"), 3}});
    Charger(true, 9000, 6240);

    // Control characters as blanks; a memo whole, beyond 32000 characters.
    EXPECT_EQ(Boite(0, 0)->text(), QStringLiteral("a b"));
    EXPECT_EQ(Boite(1, 0)->text(), longue);
    // Level 3: one "#" more than the value's length, every control disabled.
    EXPECT_EQ(Boite(0, 1)->text(), QStringLiteral("#######"));
    // Note was not set on this card, so its length counts as 0 and one "#" remains, where the 6
    // characters of "secret" give 7.
    EXPECT_EQ(Boite(1, 1)->text(), QStringLiteral("#"));
    EXPECT_FALSE(Boite(0, 1)->isEnabled());
    // Vu is true in this record, yet the box is unchecked: protection hides the value as well as
    // locking the control.
    EXPECT_FALSE(forme->Check[1][0]->isChecked());
    EXPECT_FALSE(forme->Check[1][0]->isEnabled());
    EXPECT_FALSE(forme->Memo_Suite[1][0]->isEnabled());
    EXPECT_FALSE(forme->marque[1]->isEnabled());
    EXPECT_TRUE(Boite(0, 0)->isEnabled());
    // The level in force is the current card's.
    EXPECT_EQ(Niveau_Fiche_Courante, 0);
}

TEST_F(FicheTypTest, UnloadDestroysTheRunTimeControlsAndClosesTheSet) {
    Catalogue_Six_Champs();
    Ajouter_Fiche({});
    Charger(true, 9000, 6240);
    const auto dynamiques = [this] {
        int n = 0;
        // The bool adds 1 for a dynamic object. findChildren searches the whole tree, so controls
        // nested inside the panes count too.
        for (QObject* o : forme->findChildren<QObject*>()) n += platform::forms::isDynamic(o);
        return n;
    };
    EXPECT_GT(dynamiques(), 0);
    forme->Form_Unload();
    // The form object outlives Form_Unload, as the search runs on it again. Counting straight
    // after the call means that a control merely queued for deletion would still be found.
    EXPECT_EQ(dynamiques(), 0);
    EXPECT_FALSE(Rs_Selection.isOpen());
    EXPECT_EQ(Forme_Fiche_Type(), nullptr);
}

TEST_F(FicheTypTest, BasketSetOpensAllCards) {
    Catalogue_Six_Champs();
    const int r1 = Ajouter_Fiche({{QStringLiteral("A"), "x"}});
    Ajouter_Fiche({{QStringLiteral("A"), "y"}});
    Remplir_Panier(1, {r1});
    // One of the two cards is in the basket, yet loading in mode 3 puts the mode back to 0 and
    // opens both.
    Mode_Selection = 3;
    Charger(false);
    EXPECT_EQ(Mode_Selection, 0);
    EXPECT_EQ(Nb_Selection, 2);
}

}  // namespace

namespace {

// The typed card showing a real picture, grabbed to a PNG (in the folder
// named by ORVANTEL_CAPTURE when set).
TEST_F(FicheTypTest, GrabOfACardWithItsPicture) {
    Catalogue_Six_Champs();
    QImage photo(640, 480, QImage::Format_RGB32);
    // Red follows x and blue follows y while green stays at 120, so no pixel of the photo equals
    // the grey 224, 224, 224 tested below. At x 320, y 240 the colour is 127, 120, 127.
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 640, 120, y * 255 / 480));
    }
    const QString chemin = folders.path(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(chemin));
    Ajouter_Fiche({{QStringLiteral("A"), "Coucher de soleil"},
                   {QStringLiteral("B"), true},
                   {QStringLiteral("C"), Value::memo(QStringLiteral("Pris depuis la jetée"))},
                   {QStringLiteral("D"), Value::currency(125000)},
                   {QStringLiteral("F"), 1999},
                   {QStringLiteral("stock$Source"), chemin}});
    Charger(false, 9600, 7200);
    EXPECT_EQ(Etat_Document, 1);
    EXPECT_TRUE(forme->picbuf[0]->isVisible());
    EXPECT_TRUE(forme->picbuf[0]->hasPicture());
    EXPECT_EQ(forme->picbuf[0]->tag(), chemin);
    const QImage image = forme->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The middle of the frame is the picture, not the grey of an empty one.
    const QRect cadre = forme->picbuf[0]->geometry();
    EXPECT_NE(image.pixelColor(cadre.center()), QColor(224, 224, 224));
    // The fallback applies when the variable is not set; the PNG then goes into the test's own
    // folder.
    const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE", folders.root());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("/fichetyp.png")));
}

}  // namespace

namespace {

TEST_F(FicheTypTest, DoubleClickOpensThePictureUnlessTheCardIsProtected) {
    Catalogue_Six_Champs();
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString chemin = folders.path(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(chemin));
    // Both cards point to the same file, so the protection level is what separates their
    // behaviour.
    Ajouter_Fiche({{QStringLiteral("A"), "libre"}, {QStringLiteral("stock$Source"), chemin}});
    Ajouter_Fiche({{QStringLiteral("A"), "verrou"},
                   {QStringLiteral("stock$Source"), chemin},
                   {QStringLiteral("stock$Protection"), 2}});
    Charger(true, 9000, 6240);
    testsupport::ScriptedDialogs dialogues;
    bool ouvert = false;
    // One modal window is scripted, for the first signal. The handler notes whether the window is
    // an Imageur.
    dialogues.expectModal([&](QWidget* w) { ouvert = dynamic_cast<Imageur*>(w) != nullptr; });
    emit forme->picbuf[0]->doubleClicked();
    EXPECT_TRUE(ouvert);
    // The second card is level 2: its frame holds the lock, nothing opens.
    emit forme->picbuf[1]->doubleClicked();
    // The signal came from pane 1, whose card is level 2, but the level and the active pane still
    // describe the first card.
    EXPECT_EQ(Niveau_Fiche_Courante, 0);
    EXPECT_EQ(Volet_Actif, 0);
    // Without the right to change cards nothing opens either.
    Droits_Poste.Modification_Fiches = false;
    emit forme->picbuf[0]->doubleClicked();
    EXPECT_EQ(Rs_Selection.field(QStringLiteral("A")).toString(), QStringLiteral("libre"));
}

// A double-click on a pane's picture shows that pane's card's document in the
// image window; pane 1's list stands in only while the window is open.
TEST_F(FicheTypTest, PictureDoubleClickShowsThatPanesCardInTheImageWindow) {
    Catalogue_Six_Champs();
    QStringList chemins;
    for (const char* nom : {"premiere.png", "seconde.png"}) {
        QImage photo(64, 48, QImage::Format_RGB32);
        // Both photos have the same size and colour; the path is what tells them apart.
        photo.fill(qRgb(30, 90, 160));
        chemins << folders.path(QString::fromLatin1(nom));
        ASSERT_TRUE(photo.save(chemins.back()));
        Ajouter_Fiche(
            {{QStringLiteral("A"), nom}, {QStringLiteral("stock$Source"), chemins.back()}});
    }
    Charger(true);
    ASSERT_EQ(forme->picbuf[1]->tag(), chemins[1]);

    for (const int volet : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "pane " << volet);
        testsupport::ScriptedDialogs dialogues;
        QString montre;
        dialogues.expectModal([&](QWidget* f) {
            auto* imageur = dynamic_cast<Imageur*>(f);
            // A failure here leaves the lambda and not the test; montre then stays empty and the
            // comparison after the event fails as well.
            ASSERT_NE(imageur, nullptr);
            // The timer's work is called by hand before Chemin_Affiche is read, so the result does
            // not depend on a real timer firing inside the modal window.
            imageur->Timer1_Timer();
            montre = imageur->Chemin_Affiche;
        });
        QMouseEvent clic(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        // A real mouse event goes to the viewport, so the frame's own handling of the click is
        // covered too, where the test above emits the signal directly.
        QCoreApplication::sendEvent(forme->picbuf[volet]->viewport(), &clic);
        EXPECT_EQ(montre, chemins[volet]);
        // In both turns the global list is back on pane 0's document once the window has closed,
        // even when pane 1 was clicked.
        EXPECT_EQ(Element_Document(Documents_Fiche, Nb_Documents, 0), chemins[0]);
        EXPECT_EQ(Volet_Actif, 0);
    }
}

}  // namespace
