#pragma once

// The change of the document references of the open catalogue, after its
// documents moved: every path of every card that begins with the old text at
// a folder boundary gets the new text in its place (the first document's
// source and stored copy, the other documents' ones, and the thumbnail).
// Shown modally from the Utilities menu; its texts are its own, not the
// language files'.
//
// An old text in Windows form (a drive letter or "\") is compared without
// regard to letter case; a POSIX path with it. Apply changes all or nothing:
// a new path too long for its column changes nothing and says how many.

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "platform/forms/controlarray.h"

// The path with the old beginning replaced by the new one when it begins
// with it at a folder boundary (equal to it, or "/" or "\" right after it);
// a null text when it does not.
QString Reference_Changee(const QString& chemin, const QString& ancien, const QString& nouveau);

class ModiRef : public QDialog {
  public:
    explicit ModiRef(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_Activate();
    void Bouton_file_Click(int index);
    void Bouton_Apply_Click();
    void Bouton_quitter_Click();

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* RefInit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* NewRef = nullptr;
    platform::forms::ControlArray<QPushButton> Bouton_file;
    QPushButton* Bouton_Apply = nullptr;
    QPushButton* Bouton_quitter = nullptr;

    void done(int resultat) override;

  protected:
    void changeEvent(QEvent* evenement) override;

  private:
    bool ferme_ = false;
};
