#pragma once

// The two small boxes of the scanner buttons of the acquisition dialog: the
// choice of a device among those SANE lists, and the options of the page
// (scan mode and resolution) before it is scanned.

#include <QDialog>
#include <QString>
#include <vector>

#include "platform/scanner/scanner.h"

class QComboBox;
class QListWidget;
class QPushButton;

class Choix_Scanner : public QDialog {
  public:
    Choix_Scanner(const std::vector<platform::scanner::Device>& devices, QWidget* parent = nullptr);

    void Bouton_Ok_Click();

    QListWidget* Liste = nullptr;  // "vendor model (name)", the chosen device current
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    bool Accepte = false;
    QString Choisi;  // the device's name

  private:
    std::vector<platform::scanner::Device> devices_;
};

class Options_Scanner : public QDialog {
  public:
    Options_Scanner(platform::scanner::Scanner& scanner, QWidget* parent = nullptr);

    // Sets the chosen mode and resolution on the device; an option it
    // refuses shows its error and keeps the box open.
    void Bouton_Ok_Click();

    QComboBox* Mode = nullptr;
    QComboBox* Resolution = nullptr;  // dots per inch
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    bool Accepte = false;

  private:
    platform::scanner::Scanner& scanner_;
};
