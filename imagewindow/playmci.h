#pragma once

// The small player of sound and video documents. The caller sets
// Fichier_A_Jouer to the file's full path and shows the window modally; the
// user plays it with the window's buttons. Closing the window stops it.

#include <QDialog>

namespace platform::media {
class MediaControl;
}

extern QString Fichier_A_Jouer;

class PlayMCI : public QDialog {
  public:
    explicit PlayMCI(QWidget* parent = nullptr);
    ~PlayMCI() override;

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Form_Unload();

    // ---- Controls ----
    platform::media::MediaControl* MMControl1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;  // Escape closes it too

  private:
    bool ferme_ = false;
};
