#pragma once

#include <QWidget>

// The program's main window, which the forms address by name (the busy
// pointer, placing a card view over the working area). Nothing until the main
// window registers itself.
namespace platform::forms {

void setMainWindow(QWidget* window);
QWidget* mainWindow();

// The mouse pointer of one form: the hourglass or the default pointer.
void setBusyPointer(QWidget* form, bool busy);
bool hasBusyPointer(const QWidget* form);

}  // namespace platform::forms
