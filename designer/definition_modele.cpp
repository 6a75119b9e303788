#include "designer/definition_modele.h"

DefinitionModele::DefinitionModele(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DefinitionModele"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // The drawing of layouts comes with the designer; until then nothing is
    // saved, and Escape or the frame closes the box.
    Type_Modele = -1;
}
