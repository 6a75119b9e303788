#pragma once

// The deactivation codes of the protected cards. A card at level 2 or 3 has
// its documents withheld; CodeValid asks for the catalogue's code of that
// level and, when it is typed exactly, lets the caller show them. The codes
// belong to the catalogue (its registry row, scrambled), not to the card.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Out of CodeValid: the typed code was the stored code of the card's level.
// False when the dialog loads and whenever a check starts.
extern bool Code_Valide;

// The current catalogue's code of a protection level, in clear: level 2
// CodeDevalid1, level 3 CodeDevalid2, "" for any other level, for a null
// column or when the catalogue has no registry row. Raises the database's
// errors.
QString Code_Devalidation(int niveau);

// True when Rs_Selection stands on a card (neither before the first nor
// after the last).
bool Sur_Une_Fiche();

class CodeValid : public QDialog {
  public:
    explicit CodeValid(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // Checks the typed code against the current card's level and closes.
    void Bouton_OK_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* TCodeDeval = nullptr;
    QPushButton* Bouton_OK = nullptr;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    bool decharge_ = false;
};
