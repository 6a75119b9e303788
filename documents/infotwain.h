#pragma once

// The advice shown before the scanner is driven: scan with the scanner's own
// program and acquire the files from disk when scanning here keeps failing.
// Its box switches the advice off for good (InfoTwain, written to the
// settings at exit); closing it by its frame changes nothing.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class infotwain : public QDialog {
  public:
    explicit infotwain(QWidget* parent = nullptr);

    void Bouton_OK_Click();

    QLabel* Label1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Bouton_OK = nullptr;
};
