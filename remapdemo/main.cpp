// Rewrites the document and thumbnail paths of the demonstration catalogue to
// the installation folder given on the command line, e.g.
//   Remapdemo /opt/orvantel/
#include <QApplication>
#include <QStringList>

#include "platform/forms/interface_font.h"
#include "remapdemo/maj.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::forms::useInterfaceFont();
    // The whole argument text is the folder prefix, as it was typed.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    Maj fenetre(arguments.join(QLatin1Char(' ')));
    fenetre.show();
    return QApplication::exec();
}
