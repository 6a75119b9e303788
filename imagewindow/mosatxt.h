#pragma once

// The mosaic of the current card's documents: every document in a cell of
// two columns with its picture (a drawing, or its type's icon), its number and
// file name, and its comment in a box the user can edit.
//
// The caller shows it modally over Documents_Fiche, Nb_Documents and
// Document_Courant, and reads Document_Courant afterwards: a double-click on a
// cell opens that document and makes it the current one, a right-button
// release makes it current and closes the window. At the close, with the
// station's right to change cards, the comments are written to the current
// card of Rs_Selection.

#include <QDialog>

#include "platform/forms/controlarray.h"

class QLabel;
class QPlainTextEdit;
class QScrollBar;

namespace platform::imaging {
class PictureBox;
}

class mosatxt : public QDialog {
  public:
    explicit mosatxt(QWidget* parent = nullptr);
    ~mosatxt() override;

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Gear1_DblClick(int index);
    void textlink_DblClick(int index);
    void Gear1_MouseUp(int index, Qt::MouseButton bouton);
    void textlink_MouseUp(int index, Qt::MouseButton bouton);
    void VScroll1_Change();

    // ---- Controls ----
    QWidget* Picture1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    platform::forms::ControlArray<QLabel> cadrelink;
    platform::forms::ControlArray<platform::imaging::PictureBox> Gear1;
    platform::forms::ControlArray<QPlainTextEdit> textlink;
    platform::forms::ControlArray<QLabel> numero;

    // Layout in twips, as Form_Load set it.
    int Hauteur_Contenu() const { return hauteur_contenu_; }
    int Hauteur_Client() const { return hauteur_client_; }

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

  private:
    void Creer_Cellule(int i);
    void Remplir_Cellule(int i);
    int Index_De(QObject* objet) const;

    int hauteur_contenu_ = 0;
    int hauteur_client_ = 0;
    bool ferme_ = false;
};
