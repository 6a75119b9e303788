// Part of the build: makes the demonstration catalogue (database, pictures and
// thumbnails) in the folder given on the command line.

#include <QGuiApplication>
#include <QTextStream>

#include "core/catalogue_demo.h"

int main(int argc, char* argv[]) {
    // Pictures are drawn with fonts, which need a GUI application; no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: demo-catalogue <folder>\n";
        return 2;
    }
    const QString erreur = Creer_Catalogue_Demo(QString::fromLocal8Bit(argv[1]));
    if (!erreur.isEmpty()) {
        QTextStream(stderr) << "demo-catalogue: " << erreur << '\n';
        return 1;
    }
    return 0;
}
