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

// The title of a box or dialog that has no caption of its own: the program's
// title as its main window bears it (the executable's name until one is set).
void setProgramTitle(const QString& title);
QString programTitle();

// The splash window while the program starts. Every box and dialog steps it
// aside while it is shown, so that nothing hides behind it, and brings it
// back afterwards unless it was closed meanwhile or the program ends.
void setSplash(QWidget* splash);
QWidget* splash();

// Hides the splash for as long as it lives (see setSplash).
class SplashAside {
  public:
    SplashAside();
    ~SplashAside();
    SplashAside(const SplashAside&) = delete;
    SplashAside& operator=(const SplashAside&) = delete;

  private:
    bool hidden_ = false;
    int exceptions_ = 0;
};

}  // namespace platform::forms
