// The main window as the user sees it after start-up, grabbed to a PNG (in
// the folder named by ORVANTEL_CAPTURE when set).

#include <QMenuBar>
#include <QPainter>

#include "mainwindow/tests/orvantel_fixture.h"

namespace {

class CaptureTest : public OrvantelTest {};

TEST_F(CaptureTest, TheMainWindowShowsItsMenus) {
    creerBase();
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowState"), QStringLiteral("0"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowWidth"), QStringLiteral("22500"));
    ecrireIni(QStringLiteral("ORVANTEL"), QStringLiteral("WindowHeight"), QStringLiteral("7500"));
    testsupport::ScriptedDialogs dialogues;
    Orvantel f;
    f.MDIForm_Load();
    f.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.menuBar()->isVisible());
    EXPECT_GT(f.menuBar()->height(), 0);

    QImage image = f.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // With the Catalogue menu opened and the toolbar shown as a catalogue
    // would show it, for a second picture.
    const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE", folders.root());
    EXPECT_TRUE(image.save(dossier + QStringLiteral("/orvantel.png")));
    f.Toolsbar->setVisible(true);
    f.Pousser_Sources_A_Droite();
    f.StatusBarre->setVisible(true);
    f.MENU_CATALOGUE->popup(f.mapToGlobal(QPoint(0, f.menuBar()->height())));
    QCoreApplication::processEvents();
    QImage avecBarre = f.grab().toImage();
    {
        QPainter p(&avecBarre);
        p.drawPixmap(f.menuBar()->actionGeometry(f.MENU_CATALOGUE->menuAction()).bottomLeft(),
                     f.MENU_CATALOGUE->grab());
    }
    EXPECT_TRUE(avecBarre.save(dossier + QStringLiteral("/orvantel_barre.png")));
    f.MENU_CATALOGUE->hide();
}

}  // namespace
