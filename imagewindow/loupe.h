#pragma once

// The image window's magnifier: a small round-cornered lens that follows the
// mouse over the picture box and shows the picture under the pointer
// enlarged. It lives on the box's viewport while it runs.

#include <QLabel>
#include <QPointer>

namespace platform::imaging {
class PictureBox;
}

class Loupe : public QLabel {
  public:
    static constexpr int kCote = 160;  // the lens's side, in pixels
    static constexpr int kGrossissement = 3;

    explicit Loupe(platform::imaging::PictureBox* boite);
    ~Loupe() override;

    // Shows the picture around a viewport point (hidden off the picture).
    void Suivre(QPoint point);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QPointer<platform::imaging::PictureBox> boite_;
    bool suivi_avant_ = false;
};
