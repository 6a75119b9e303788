// The main window as the user sees it after start-up: the menus' captions in
// the user's language, each painted in its place on the bar, and the
// Catalogue menu opened over the toolbar. The pictures go to the folder named
// by ORVANTEL_CAPTURE when set, for a person to look at.

#include <QMenuBar>
#include <QPainter>

#include "mainwindow/tests/orvantel_fixture.h"

namespace {

class CaptureTest : public OrvantelTest {
  protected:
    // The visible items of a menu bar or menu: caption, and whether enabled.
    static std::vector<std::pair<std::string, bool>> Items(const QWidget& w) {
        std::vector<std::pair<std::string, bool>> items;
        for (QAction* a : w.actions()) {
            if (a->isVisible() && !a->isSeparator())
                items.emplace_back(a->text().toStdString(), a->isEnabled());
        }
        return items;
    }

    // The pixels of a rectangle of a picture that differ from the background:
    // the pixel of their row in column `x_fond`.
    static int Encre(const QImage& image, const QRect& rect, int x_fond) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (image.pixelColor(x, y) != image.pixelColor(x_fond, y)) ++n;
            }
        }
        return n;
    }
};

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
    ASSERT_TRUE(f.menuBar()->isVisible());
    const std::vector<std::pair<std::string, bool>> menus = {
        {"&Catalogue", true}, {"&Edition", true}, {"&Affichage", false},
        {"&Recherche", true}, {"&Options", true}, {"&?", true}};
    EXPECT_EQ(Items(*f.menuBar()), menus);

    // Each caption is painted in its own place on the bar, nothing past them.
    const QImage image = f.grab().toImage();
    const QImage barre = f.menuBar()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const int fond = barre.width() - 2;
    int fin = 0;
    QRect legendes;
    for (QAction* a : f.menuBar()->actions()) {
        if (!a->isVisible()) continue;
        const QRect place = f.menuBar()->actionGeometry(a);
        EXPECT_GT(Encre(barre, place.adjusted(2, 2, -2, -2), fond), 10) << a->text().toStdString();
        fin = std::max(fin, place.right());
        legendes |= place.adjusted(0, 2, 0, -2);
    }
    EXPECT_EQ(Encre(barre, QRect(fin + 1, legendes.top(), fond - fin - 1, legendes.height()), fond),
              0);

    // The Catalogue menu opened, with the toolbar shown as a catalogue would
    // show it.
    f.Toolsbar->setVisible(true);
    f.Pousser_Sources_A_Droite();
    f.StatusBarre->setVisible(true);
    f.MENU_CATALOGUE->popup(f.mapToGlobal(QPoint(0, f.menuBar()->height())));
    QCoreApplication::processEvents();
    const std::vector<std::pair<std::string, bool>> catalogue = {{"&Nouveau", true},
                                                                 {"&Ouvrir", true},
                                                                 {"&Fermer", false},
                                                                 {"&Modifier", true},
                                                                 {"&Supprimer", true},
                                                                 {"&Imprimer", false},
                                                                 {"&Configurer Imprimante", true},
                                                                 {"&Exporter vers", true},
                                                                 {"&Master CDROM", false},
                                                                 {"&Importer", true},
                                                                 {"&Mise à jour", true},
                                                                 {"&Quitter", true}};
    EXPECT_EQ(Items(*f.MENU_CATALOGUE), catalogue);
    const QImage menu = f.MENU_CATALOGUE->grab().toImage();
    const int fond_menu = menu.width() - 4;
    for (QAction* a : f.MENU_CATALOGUE->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        EXPECT_GT(
            Encre(menu, f.MENU_CATALOGUE->actionGeometry(a).adjusted(2, 2, -2, -2), fond_menu), 10)
            << a->text().toStdString();
    }
    if (const QString dossier = qEnvironmentVariable("ORVANTEL_CAPTURE"); !dossier.isEmpty()) {
        image.save(dossier + QStringLiteral("/orvantel.png"));
        QImage avecBarre = f.grab().toImage();
        QPainter p(&avecBarre);
        p.drawPixmap(f.menuBar()->actionGeometry(f.MENU_CATALOGUE->menuAction()).bottomLeft(),
                     QPixmap::fromImage(menu));
        p.end();
        avecBarre.save(dossier + QStringLiteral("/orvantel_barre.png"));
    }
    f.MENU_CATALOGUE->hide();
}

}  // namespace
