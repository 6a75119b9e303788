#pragma once

// The resize dialog of the image window: a new width and height in pixels,
// optionally in the picture's proportions, or one of five standard sizes.
//
// The caller shows it modally on its picture control, then reads
// Image_Redimensionnee (true after a resize without error).

#include <QDialog>

#include "platform/forms/controlarray.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::imaging {
class PictureBox;
}

extern bool Image_Redimensionnee;

class RedimensionnerImage : public QDialog {
  public:
    explicit RedimensionnerImage(platform::imaging::PictureBox& image, QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void longueur_LostFocus();
    void hauteur_LostFocus();
    void Standard_MouseDown(int index);
    void Command1_Click();
    void Command2_Click();

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    platform::forms::ControlArray<QRadioButton> Standard;
    QLineEdit* longueur = nullptr;
    QLineEdit* hauteur = nullptr;
    QCheckBox* ratiocheck = nullptr;
    QLabel* Label1 = nullptr;  // "X"
    QLabel* Label2 = nullptr;
    QLineEdit* ratioedit = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // Keeps width and height in the ratio of ratioedit when ratiocheck is
    // ticked (the one given decides), and writes both as whole numbers.
    void Appliquer_Ratio(double w, double h, bool largeur_donnee);

    platform::imaging::PictureBox& Imageaccusoft;
};
