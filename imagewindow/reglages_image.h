#pragma once

// The brightness and contrast dialog of the image window: two sliders with a
// live preview on a copy of the shown picture. Apply tries the values on the
// window's display, OK changes the picture's pixels (and puts the display
// back to neutral), Cancel puts the display back to neutral.
//
// The caller shows it modally on its picture control, then reads
// Reglage_Applique (true after OK).

#include <QDialog>

class QLabel;
class QFrame;
class QPushButton;
class QSlider;

namespace platform::imaging {
class PictureBox;
}

extern bool Reglage_Applique;

class ReglagesImage : public QDialog {
  public:
    // image: the image window's picture control.
    explicit ReglagesImage(platform::imaging::PictureBox& image, QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void SliderLumiere_Change();
    void SliderContraste_Change();
    void Bouton_Apply_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QSlider* Slidercontraste = nullptr;
    QSlider* SliderLumiere = nullptr;
    QLabel* Label_Contraste = nullptr;
    QLabel* Label_Luminosite = nullptr;
    QLabel* Label_VContraste = nullptr;
    QLabel* Label_VLuminosite = nullptr;
    QFrame* cadre = nullptr;
    platform::imaging::PictureBox* Gear1 = nullptr;
    QPushButton* Bouton_apply = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // The per-cent text of a slider value: the integer part (rounded down) of
    // v x 100 / 320, a blank before a number that is not negative, then " %".
    static QString Pourcentage(int valeur);

  private:
    void Afficher_Luminosite();
    void Afficher_Contraste();

    platform::imaging::PictureBox& Imageaccusoft;
    double luminositeLue_ = 0;
    double contrasteLu_ = 1;
};
