/*
 * Opens the mosaic form on a five-document card, plays mouse events on its cells and checks what
 * the form shows and stores. The fixture builds a database with one record, and the form and the
 * tests share the globals Documents_Fiche, Nb_Documents and Document_Courant. Edits reach the
 * record when the form closes, so the tests let the form go before they read the list back.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "core/langue.h"
#include "core/schema.h"
#include "fixture.h"
#include "imagewindow/mosatxt.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/forms/controls.h"
#include "platform/imaging/picturebox.h"
#include "rights/droits_poste.h"
#include "testsupport/scripteddialogs.h"

namespace imageur_test {
namespace {

namespace db = platform::db;

class Mosaique : public Carte_Cinq_Documents {
  protected:
    // The row is inserted before the recordset opens, so moveFirst lands on a real record.
    void SetUp() override {
        Carte_Cinq_Documents::SetUp();
        Droits_Poste.Modification_Fiches = true;
        Base_Courante = db::Database::create(folders.path(QStringLiteral("cat.mdb")));
        Base_Ouverte = true;
        Champs_Structure = {{QStringLiteral("Titre"), 10, 50, 0}};
        Creer_Table_Fiches(QStringLiteral("Photos"));
        Base_Courante.execute(QStringLiteral("insert into [Photos] ([Titre]) values ('carte')"));
        Rs_Selection = Base_Courante.openRecordset(QStringLiteral("select * from [Photos]"));
        Rs_Selection.moveFirst();
    }
    void TearDown() override {
        // The recordset is closed before the database it reads from. The globals outlive a test,
        // so the rights and the open flag are put back too.
        Rs_Selection.close();
        Base_Courante.close();
        Base_Ouverte = false;
        Droits_Poste = {};
        Carte_Cinq_Documents::TearDown();
    }
    // The list as the card holds it now.
    Liste_Documents Liste_Ecrite() {
        // The recordset was opened before the form wrote, so it is queried again to see the new
        // values.
        Rs_Selection.requery();
        Rs_Selection.moveFirst();
        Liste_Documents liste;
        int nombre = 0, courant = 0;
        Lire_Documents(Rs_Selection, liste, nombre, courant);
        // Lire_Documents reports its count in nombre; after the resize, size() equals that count
        // and can be compared directly.
        liste.resize(static_cast<size_t>(nombre));
        return liste;
    }
    static void Relacher_Droit(QWidget* w) {
        // The release is sent without a press before it. The button list is empty because a
        // released button no longer counts as held.
        QMouseEvent haut(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &haut);
    }
    static void Double_Clic(QWidget* w) {
        QMouseEvent clic(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &clic);
    }
};

TEST_F(Mosaique, CellsRunTwoARowAndTheBarComesWithTheThirdRow) {
    // Two documents fill one row, four fill two, and the fifth opens the third row that needs the
    // bar.
    for (int nombre : {2, 4, 5}) {
        SCOPED_TRACE(nombre);
        Nb_Documents = nombre;
        Document_Courant = 1;
        mosatxt f;
        EXPECT_EQ(f.windowTitle(), Texte_Langue(QStringLiteral("MOSATXT"), 1));
        EXPECT_EQ(static_cast<int>(f.Gear1.indexes().size()), nombre);
        EXPECT_EQ(f.VScroll1->isVisibleTo(&f), nombre == 5);
        if (nombre == 5) {
            // The bar travels exactly the height that does not fit in the client area.
            EXPECT_EQ(f.VScroll1->maximum(), f.Hauteur_Contenu() - f.Hauteur_Client());
        } else {
            // Without a bar the content may still exceed the client area by up to 30.
            EXPECT_LE(f.Hauteur_Contenu(), f.Hauteur_Client() + 30);
        }
        // Left to right, then down.
        EXPECT_LT(f.cadrelink[0]->x(), f.cadrelink[1]->x());
        EXPECT_EQ(f.cadrelink[0]->y(), f.cadrelink[1]->y());
        if (nombre > 2) {
            EXPECT_GT(f.cadrelink[2]->y(), f.cadrelink[0]->y());
        }
        // Document_Courant counts from zero, so 1 is the second cell: red for the current
        // document, grey for its neighbour.
        EXPECT_EQ(f.cadrelink[1]->palette().color(QPalette::Window), QColor(255, 0, 0));
        EXPECT_EQ(f.cadrelink[0]->palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_FALSE(platform::forms::isDynamic(f.cadrelink[0]));
        EXPECT_TRUE(platform::forms::isDynamic(f.textlink[1]));
        f.close();
    }
}

TEST_F(Mosaique, EachCellShowsItsDocumentByKind) {
    // The list and the count are separate globals, so both must grow for a sixth cell to appear.
    Documents_Fiche.push_back({QString(), QString(), QString(), QStringLiteral("vide")});
    Nb_Documents = 6;
    mosatxt f;
    // The JPEG at a third of its size, by its stored copy.
    EXPECT_EQ(f.Gear1[0]->tag(), jpeg);
    // The stored JPEG is 120 x 90, and a third of that is 40 x 30.
    EXPECT_EQ(f.Gear1[0]->screenImage().size(), QSize(40, 30));
    // Labels count from one while the arrays count from zero; two spaces separate the number from
    // the file name.
    EXPECT_EQ(f.numero[0]->text(), QStringLiteral("1  Port.JPG"));
    // A typed document by its source, tagged with its type.
    EXPECT_EQ(f.Gear1[2]->tag(), QStringLiteral("~1 ") + lettre);
    EXPECT_TRUE(f.Gear1[2]->hasPicture());
    EXPECT_EQ(f.Gear1[3]->tag(), QStringLiteral("~0 ") + outil);
    EXPECT_TRUE(f.Gear1[3]->hasPicture());
    // The drawing rendered into its cell.
    EXPECT_EQ(f.Gear1[4]->tag(), dessin);
    EXPECT_TRUE(f.Gear1[4]->hasPicture());
    // No path at all: an empty cell with its number and comment.
    EXPECT_EQ(f.Gear1[5]->tag(), QString());
    EXPECT_FALSE(f.Gear1[5]->hasPicture());
    EXPECT_EQ(f.numero[5]->text(), QStringLiteral("6  "));
    EXPECT_EQ(f.textlink[5]->toPlainText(), QStringLiteral("vide"));
    f.close();
}

TEST_F(Mosaique, ARightReleaseMakesTheCellCurrentAndTheCloseSavesTheComments) {
    testsupport::ScriptedDialogs dialogues;
    {
        mosatxt f;
        f.show();
        f.textlink[1]->setPlainText(QStringLiteral("deuxième page"));
        // The event goes to the viewport, the child of a scroll area that receives the mouse.
        Relacher_Droit(f.Gear1[2]->viewport());
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Document_Courant, 2);
    }
    const Liste_Documents ecrite = Liste_Ecrite();
    // The size is asserted first, as the lines below index into the list.
    ASSERT_EQ(ecrite.size(), 5u);
    EXPECT_EQ(ecrite[1].Commentaire, QStringLiteral("deuxième page"));
    EXPECT_EQ(ecrite[2].Source, lettre);

    // A close without edits writes the list all the same.
    Rs_Selection.edit();
    // The record is emptied between edit and update, so the five documents read at the end can
    // only come from the second close.
    Rs_Selection.setField(QStringLiteral("stock$Extra"), QString());
    Rs_Selection.update();
    {
        mosatxt f;
        f.show();
        f.close();
    }
    EXPECT_EQ(Liste_Ecrite().size(), 5u);
}

TEST_F(Mosaique, WithoutTheRightEditsAreDroppedAndADoubleClickOnlyChangesTheCurrentDocument) {
    // SetUp granted this right; it is withdrawn before the form is built.
    Droits_Poste.Modification_Fiches = false;
    testsupport::ScriptedDialogs dialogues;  // nothing may open
    {
        mosatxt f;
        f.show();
        f.textlink[0]->setPlainText(QStringLiteral("perdu"));
        Double_Clic(f.textlink[3]->viewport());
        EXPECT_EQ(Document_Courant, 3);
        // Unlike the right release, the double click leaves the mosaic open.
        EXPECT_TRUE(f.isVisible());
        f.close();
    }
    // No list was stored earlier in this test, so an empty result shows that the close wrote
    // nothing. The list in memory is checked as well.
    EXPECT_TRUE(Liste_Ecrite().empty());
    EXPECT_EQ(Documents_Fiche[0].Commentaire, QString());
}

TEST_F(Mosaique, ADoubleClickOnAPictureOpensTheImageWindowOverTheMosaic) {
    testsupport::ScriptedDialogs dialogues;
    // Set inside the callback, this flag tells a window of the right type from one that did not
    // open or was something else.
    bool ouvert = false;
    dialogues.expectModal([&](QWidget* w) {
        ouvert = dynamic_cast<Imageur*>(w) != nullptr;
        // The clicked cell must already be current when the image window comes up.
        EXPECT_EQ(Document_Courant, 1);
    });
    mosatxt f;
    f.show();
    Double_Clic(f.Gear1[1]->viewport());
    EXPECT_TRUE(ouvert);
    EXPECT_TRUE(f.isVisible());
    f.close();
}

}  // namespace
}  // namespace imageur_test
