#pragma once

#include <QPointer>
#include <QWidget>

// The hourglass around a long operation: on the main window first, then on
// the form the user acts on (which may be the main window itself). The calls
// do not nest: Sablier_Off always restores the default pointer. A form that
// is not there (nullptr) raises error 91 after the main window was set.
void Sablier_On(QWidget* f);
void Sablier_Off(QWidget* f);

// The hourglass on the main window and a form (when there is one) for the
// life of the object.
class Sablier_Portee {
  public:
    explicit Sablier_Portee(QWidget* forme);
    ~Sablier_Portee();
    Sablier_Portee(const Sablier_Portee&) = delete;
    Sablier_Portee& operator=(const Sablier_Portee&) = delete;

  private:
    QPointer<QWidget> forme_;
};
