#pragma once

class QWidget;

// The hourglass around a long operation: on the main window first, then on
// the form the user acts on (which may be the main window itself). The calls
// do not nest: Sablier_Off always restores the default pointer. A form that
// is not there (nullptr) raises error 91 after the main window was set.
void Sablier_On(QWidget* f);
void Sablier_Off(QWidget* f);
