// EPS and DXF drawings of a card in the image window, its full screen and its
// mosaic: each read by the contained drawing reader and drawn at the size
// shown.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include "fixture.h"
#include "imagewindow/mosatxt.h"
#include "platform/imaging/picturebox.h"
#include "platform/texteffects/vectorview.h"
#include "testsupport/scripteddialogs.h"
#include "views/plein_ecran.h"

namespace imageur_test {
namespace {

using Genre = testsupport::ReaderDrawing;
const std::vector<Genre> Genres = testsupport::readerDrawings();

// The card's fifth document, its drawing, in each format read by the
// contained reader.
class Dessins : public Carte_Paniers_Permis {
  protected:
    void Dessin(const Genre& g, bool abime = false) {
        dessin = folders.path(QStringLiteral("Croix.") + QLatin1String(g.extension));
        Ecrire(dessin, abime ? g.damaged : g.cross);
        Documents_Fiche[4].Cible = dessin;
    }
};

QImage Vue(const Imageur& f) { return f.PictVecteur->grab().toImage(); }

TEST_F(Dessins, TheImageWindowShowsEachDrawingAtEveryZoomStep) {
    for (const Genre& g : Genres) {
        SCOPED_TRACE(g.extension);
        Dessin(g);
        Document_Courant = 4;
        Fenetre w;
        Imageur& f = w.f;
        ASSERT_TRUE(f.Document_Vectoriel);
        ASSERT_EQ(f.imageFXVec->error(), 0);
        EXPECT_TRUE(f.PictVecteur->isVisible());
        QImage vue = Vue(f);
        EXPECT_TRUE(testsupport::crossShown(vue, vue.rect()));
        // Two steps up: the lines are drawn again, sharp, at their new place
        // and width.
        for (int pas = 0; pas < 2; ++pas) {
            f.ToolbarOutils_ButtonClick(f.Bouton(QStringLiteral("z+")));
        }
        EXPECT_NEAR(f.PictVecteur->width(), f.Largeur_Affichage * 1.5625, 1);
        vue = Vue(f);
        ASSERT_EQ(vue.size(), f.PictVecteur->size());
        EXPECT_TRUE(testsupport::crossShown(vue, vue.rect()));
        const double epaisseur = vue.height() / 100.0;  // a point of the drawing's height
        const QPointF ligne(vue.width() / 4.0, vue.height() / 2.0);
        EXPECT_TRUE(testsupport::colourNear(vue, ligne - QPointF(0, epaisseur - 2), Qt::red, 0));
        EXPECT_FALSE(testsupport::colourNear(vue, ligne - QPointF(0, epaisseur + 3), Qt::red, 0));
    }
}

TEST_F(Dessins, ADamagedDrawingIsUnreadableWithinTheLimitAndTheWindowGoesOn) {
    constexpr int kLimiteMs = 2000;
    qputenv("ORVANTEL_DRAWING_READER_TIME_MS", QByteArray::number(kLimiteMs));
    for (const Genre& g : Genres) {
        SCOPED_TRACE(g.extension);
        Dessin(g, true);
        Document_Courant = 0;
        Fenetre w;
        Imageur& f = w.f;
        QElapsedTimer horloge;
        horloge.start();
        w.Aller(4);
        // The limit, and the time to start the reader and end it, even on a
        // busy machine.
        EXPECT_LT(horloge.elapsed(), kLimiteMs + 5000);
        EXPECT_NE(f.imageFXVec->error(), 0);
        EXPECT_FALSE(f.imageFXVec->hasDrawing());
        // The window shows what the control shows: nothing.
        EXPECT_TRUE(f.PictVecteur->isVisible());
        EXPECT_FALSE(testsupport::colourNear(Vue(f), f.PictVecteur->rect().center(), Qt::red,
                                             f.PictVecteur->height() / 2));
        w.Aller(0);
        EXPECT_TRUE(f.Imageaccusoft->hasPicture());
    }
    qunsetenv("ORVANTEL_DRAWING_READER_TIME_MS");
}

TEST_F(Dessins, TheMosaicAndTheFullScreenShowEachDrawing) {
    for (const Genre& g : Genres) {
        SCOPED_TRACE(g.extension);
        Dessin(g);
        {
            mosatxt m;
            ASSERT_TRUE(m.Gear1[4]->hasPicture());
            const QImage cellule = m.Gear1[4]->screenImage();
            EXPECT_TRUE(testsupport::crossShown(cellule, cellule.rect()));
            m.close();
        }
        Document_Courant = 4;
        Fenetre w;
        testsupport::ScriptedDialogs dialogues;
        bool vu = false;
        dialogues.expectModal([&](QWidget* w) {
            auto* e = dynamic_cast<PleinEcran*>(w);
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(e->FXVec1->hasDrawing());
            const QImage ecran = e->FXVec1->grab().toImage();
            EXPECT_TRUE(testsupport::crossShown(ecran, e->FXVec1->drawingRect()));
            vu = true;
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(e, &appui);
        });
        w.f.IMAG_PLEIN_ECRAN->trigger();
        EXPECT_TRUE(vu);
        EXPECT_FALSE(dialogues.pending());
    }
}

}  // namespace
}  // namespace imageur_test
