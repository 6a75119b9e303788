#include "views/scenario.h"

Scenario::Scenario(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Scenario"));
    setWindowTitle(QStringLiteral("ORVANTEL"));
    // The settings of the slide show come with the slide show itself. Escape or the frame closes
    // it.
}
