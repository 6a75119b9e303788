#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>

#include <cstdlib>

#include "core/poste.h"
#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "testsupport/testsupport.h"

TEST(Agrandir_Fenetre, FillsTheWorkingAreaBetweenToolBarAndStatusBar) {
    QMainWindow principale;
    auto* zone = new QMdiArea;
    principale.setCentralWidget(zone);
    principale.addToolBar(QStringLiteral("Toolsbar"))->addAction(QStringLiteral("x"));
    principale.statusBar()->showMessage(QStringLiteral("StatusBarre"));
    principale.resize(800, 600);
    principale.show();
    platform::forms::setMainWindow(&principale);

    auto* vue = new QWidget;
    QMdiSubWindow* sous_fenetre = zone->addSubWindow(vue);
    sous_fenetre->setGeometry(40, 30, 200, 100);
    vue->show();
    Agrandir_Fenetre(vue);
    EXPECT_EQ(sous_fenetre->geometry(), QRect(QPoint(0, 0), zone->viewport()->size()));
    EXPECT_LT(zone->viewport()->height(), 600);
    platform::forms::setMainWindow(nullptr);
}

TEST(Jouer_Son, ReturnsAtOnceAndIgnoresWhatCannotBePlayed) {
    testsupport::TempFolders folders;
    Jouer_Son(folders.path("absent.wav"));
    QFile pas_un_son(folders.path("faux.wav"));
    ASSERT_TRUE(pas_un_son.open(QIODevice::WriteOnly));
    pas_un_son.write("not a sound");
    pas_un_son.close();
    // Qt's sound loader keeps objects of its own alive past the end of the
    // program once it has loaded anything, so the loading case runs in a child
    // process that ends without the leak check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Jouer_Son(pas_un_son.fileName());
            QElapsedTimer attente;
            attente.start();
            while (attente.elapsed() < 300) platform::forms::doEvents();
            Jouer_Son(QString());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    Jouer_Son(QString());
    Sans_Effet();
}

TEST(Espace_Libre, CountsLargeDisksIn64Bits) {
    testsupport::TempFolders folders;
    const qint64 libre = Espace_Libre(folders.root());
    EXPECT_GT(libre, 999999);
}
