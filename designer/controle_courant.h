#pragma once

#include <QPointer>
#include <QWidget>

// The control the model designer has selected; the replace dialog lends it
// the combo box that the calendar fills with the date picked, and the
// calendar clears it when it closes.
extern QPointer<QWidget> Controle_Courant;
