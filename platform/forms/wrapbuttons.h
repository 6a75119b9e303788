#pragma once

#include <QCheckBox>
#include <QRadioButton>

// Check boxes and option buttons whose caption wraps over the lines that the
// control's height holds, as the forms runtime's did; Qt's keep one line. A
// caption that fits on one line is drawn as Qt draws it. Each has the
// property "wordWrap" set, as a label that wraps has.
namespace platform::forms {

class WrapCheckBox : public QCheckBox {
  public:
    explicit WrapCheckBox(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class WrapRadioButton : public QRadioButton {
  public:
    explicit WrapRadioButton(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::forms
