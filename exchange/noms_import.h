#pragma once

// The two dialogs in which the import of an older database asks the new
// name of each catalogue and of each value list. In and out through
// Catalogue_Courant: the caller puts the proposed name in it; afterwards it
// holds the accepted name, or nothing when the table is to be skipped
// (Annuler, or the close box). Esc does nothing.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class Nom_Import : public QDialog {
  public:
    // ---- Events ----
    void Form_Load();
    void Bouton_ok_Click();
    void Bouton_cancel_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QPushButton* Bouton_ok = nullptr;
    QPushButton* Bouton_cancel = nullptr;

    void done(int resultat) override;

  protected:
    // `section` names the texts; `verifier` checks a name, showing its own
    // refusal, and may cut the box.
    Nom_Import(QWidget* parent, const char* nom_forme, const char* section, const char* nom_boite,
               bool (*verifier)(QString& nom, QLineEdit* boite));
    void keyPressEvent(class QKeyEvent* evenement) override;
    QLineEdit* boite_ = nullptr;

  private:
    QString section_;
    bool (*verifier_)(QString&, QLineEdit*);
    bool ferme_ = false;
};

class NomCataImport : public Nom_Import {
  public:
    explicit NomCataImport(QWidget* parent = nullptr);
    // The name box (the form of the same name holds it).
    QLineEdit* Boite_NomCataImport = nullptr;
};

class NomListValImport : public Nom_Import {
  public:
    explicit NomListValImport(QWidget* parent = nullptr);
    QLineEdit* NomListeValImport = nullptr;
};
