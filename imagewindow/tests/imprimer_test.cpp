#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "core/plan_paniers.h"
#include "imagewindow/loupe.h"
#include "imagewindow/tests/fixture.h"
#include "platform/forms/printer.h"
#include "platform/imaging/picturebox.h"
#include "printing/image_seule.h"
#include "testsupport/lanceur_enregistreur.h"
#include "testsupport/scripteddialogs.h"

using namespace imageur_test;

namespace {

class ImprimerImageur : public Carte_Paniers_Permis {
  protected:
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
    // A part kept for copying gives way to the whole picture once printed.
    fenetre.Aller(0);
    f.Region_Image = QRect(10, 10, 20, 20);
    f.IMAG_FICHIER_IMPRIMER->trigger();
    f.Timer2->stop();
    f.IMAG_EDITION_COPIER_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(120, 90));
}

}  // namespace

namespace {

// The magnifier follows the mouse with the picture under the pointer, keeps
// "normal" shown in the tool group and ends at the next reset of the tools.
TEST_F(ImprimerImageur, TheMagnifierFollowsTheMouseUntilTheNextTool) {
    const QString moities = folders.path(QStringLiteral("moities.png"));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
    ASSERT_TRUE(image.save(moities));
    Documents_Fiche[0].Cible = moities;
    Fenetre fenetre;
    Imageur& f = fenetre.f;
    f.resize(600, 400);
    f.ToolbarOutils_ButtonClick(f.Bouton(QStringLiteral("loupe")));
    ASSERT_NE(f.Loupe_Active, nullptr);
    EXPECT_TRUE(f.Bouton(QStringLiteral("normal"))->isChecked());
    EXPECT_FALSE(f.Imageaccusoft->handPanning());
    const QRect rect = f.Imageaccusoft->pictureRect();
    ASSERT_FALSE(rect.isEmpty());
    for (const auto& [x, couleur] : {std::pair{0.25, QColor(Qt::red)}, {0.75, QColor(Qt::blue)}}) {
        const QPoint point(rect.left() + static_cast<int>(rect.width() * x), rect.center().y());
        QMouseEvent bouge(QEvent::MouseMove, QPointF(point), QPointF(point), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Imageaccusoft->viewport(), &bouge);
        EXPECT_TRUE(f.Loupe_Active->isVisible());
        EXPECT_EQ(f.Loupe_Active->pos() + QPoint(Loupe::kCote / 2, Loupe::kCote / 2), point);
        const QImage vue = f.Loupe_Active->pixmap().toImage();
        EXPECT_EQ(QColor(vue.pixel(vue.width() / 2, vue.height() / 2)), couleur);
    }
    // Off the picture the lens hides.
    const QPoint dehors(rect.right() + 5, rect.bottom() + 5);
    QMouseEvent bouge(QEvent::MouseMove, QPointF(dehors), QPointF(dehors), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Imageaccusoft->viewport(), &bouge);
    EXPECT_FALSE(f.Loupe_Active->isVisible());
    f.ToolbarOutils_ButtonClick(f.Bouton(QStringLiteral("zoomseq")));
    EXPECT_EQ(f.Loupe_Active, nullptr);
    EXPECT_TRUE(f.Imageaccusoft->handPanning());
}

}  // namespace

namespace {

// A double-click on a document's icon opens it through the opener; an
// excluded program is never started.
TEST_F(ImprimerImageur, ADoubleClickOnAnIconOpensTheDocumentButNeverAProgram) {
    Fenetre fenetre;
    Imageur& f = fenetre.f;
    testsupport::Lanceur_Enregistreur lanceur;
    fenetre.Aller(2);  // "Lettre.doc", type 1
    ASSERT_TRUE(f.Document_Icone);
    QMouseEvent double_clic(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Imageaccusoft->viewport(), &double_clic);
    const QStringList lances =
        lanceur.bureau +
        (lanceur.programmes.isEmpty() ? QStringList() : lanceur.programmes.front());
    EXPECT_TRUE(lances.contains(lettre)) << lances.join(u' ').toStdString();
    lanceur.bureau.clear();
    lanceur.programmes.clear();
    fenetre.Aller(3);  // "outil.exe", type 0: excluded
    QCoreApplication::sendEvent(f.Imageaccusoft->viewport(), &double_clic);
    EXPECT_TRUE(lanceur.bureau.isEmpty());
    EXPECT_TRUE(lanceur.programmes.isEmpty());
}

}  // namespace
