#include "mainwindow/programme.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int Lancer_Programme(int argc, char** argv, Edition edition) {
    Choisir_Edition(edition);
    QApplication app(argc, argv);
    QMainWindow fenetre;
    fenetre.setObjectName(QStringLiteral("Orvantel"));
    fenetre.setWindowTitle(QStringLiteral("ORVANTEL"));
    fenetre.setCentralWidget(new QMdiArea(&fenetre));
    fenetre.showMaximized();
    return app.exec();
}
