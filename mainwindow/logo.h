#pragma once

#include <QFrame>
#include <QLabel>

#include "mainwindow/libelle_style.h"
#include "platform/imaging/picturebox.h"

// The splash window shown while the program starts, with the edition title,
// the logo and the progress of the start-up. It takes no input.
class Logo : public QFrame {
  public:
    explicit Logo(QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();

    Libelle_Style* Orvantelversion = nullptr;
    platform::imaging::PictureBox* FXImage1 = nullptr;
    QLabel* Message = nullptr;
    QLabel* Label3 = nullptr;
    Libelle_Style* LittleVersion = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
};

// Loads the splash (its load code runs) and shows it without waiting.
Logo& Afficher_Logo();
// The splash while it is loaded, else nullptr.
Logo* Logo_Charge();
// Unloads the splash when it is loaded.
void Decharger_Logo();
