#pragma once

// Asks for the new name of a document file, without folder and extension
// (the caller keeps the old extension). An accepted name goes into
// Orvantel::nomfichier; Escape, an empty box or the close box accept nothing.
// A name with an extension of one to three characters, a path, "..", or a
// control character is refused: the box is emptied and the dialog stays open.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// True when the typed text may name a file in the folder of the document
// being renamed.
bool Nom_Fichier_Acceptable(const QString& texte);

class NouveauNom : public QDialog {
  public:
    explicit NouveauNom(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // True when the key was consumed (Escape and Enter).
    bool TNomFichier_KeyPress(int touche);
    void Bouton_ok_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLineEdit* TNomFichier = nullptr;
    QPushButton* Bouton_ok = nullptr;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    bool ferme_ = false;
};
