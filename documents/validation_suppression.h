#pragma once

// The Yes/No/Cancel confirmation shown before cards or documents are deleted
// or a document is replaced, with a check box that also deletes the document
// files. The caller puts the question into Confirmation_Suppression, shows
// the dialog modally and reads the answers right after it.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;

struct Confirmation_Suppression_Type {
    QString Question;                  // in
    bool Reponse_Oui = false;          // Oui (or Tous)
    bool Reponse_Tous = false;         // Tous, which only the grid's twin offers
    bool Reponse_Annuler = false;      // Annuler, or the window closed by its frame
    bool Supprimer_Documents = false;  // the box "delete the documents" was ticked
};

// Shared with the grid view's four-button twin; keeps the last answers until
// a dialog writes new ones.
extern Confirmation_Suppression_Type Confirmation_Suppression;

class ValidationSuppression : public QDialog {
  public:
    explicit ValidationSuppression(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void C_oui_Click();
    void C_non_Click();
    void C_cancel_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;  // the question
    QLabel* Image1 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* C_oui = nullptr;
    QPushButton* C_non = nullptr;
    QPushButton* C_cancel = nullptr;

    void done(int resultat) override;

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  protected:
    // Writes the four answers; the box counts for every answer but Annuler.
    void Repondre(bool oui, bool tous, bool annuler);

  private:
    bool repondu_ = false;
    bool ferme_ = false;
};
