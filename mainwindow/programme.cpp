/*
 * Sets the edition, builds the QApplication, then loads and shows the main window and enters the
 * event loop; being declared later, the window is destroyed before the application object.
 */
#include "mainwindow/programme.h"

#include <QApplication>

#include "core/titre_edition.h"
#include "mainwindow/orvantel.h"
#include "platform/forms/interface_font.h"

int Lancer_Programme(int argc, char** argv, Edition edition) {
    Choisir_Edition(edition);
    QApplication app(argc, argv);
    platform::forms::useInterfaceFont();
    // Edition::Principale gives Orvantel43, any other value orvantel40rt.
    app.setApplicationName(edition == Edition::Principale ? QStringLiteral("Orvantel43")
                                                          : QStringLiteral("orvantel40rt"));
    // Every window and dialog bears the program's icon.
    QApplication::setWindowIcon(Icone_Programme());
    Orvantel fenetre;
    fenetre.MDIForm_Load();
    fenetre.show();
    return app.exec();
}
