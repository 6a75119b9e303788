#pragma once

// The pages of thumbnails (view kind 4): the current set as pages of cells
// laid out and filled by views/fichemos. A click selects a thumbnail (red
// frame), Delete unselects all, the right button opens the Documents menu on
// a thumbnail, a double click opens its card in the predefined card view,
// and Ctrl with the left button drags the selected cards (or the clicked
// one), or from the page area the whole set, to the basket window.

#include <QColor>
#include <QLabel>
#include <QTimer>

#include "platform/forms/controlarray.h"
#include "platform/imaging/picturebox.h"
#include "views/vue.h"

class FicheMosaique : public Forme_Vue_Base {
  public:
    FicheMosaique();
    ~FicheMosaique() override;

    // ---- Events ----
    void Form_Load() override;
    // The window's caption in the program's language.
    void Textes_FicheMosaique();
    void Form_Resize();
    void Form_KeyUp(int touche);
    void Form_QueryUnload();
    void Form_Unload();
    void Imagette_accu_MouseDown(int index, Qt::MouseButton bouton, Qt::KeyboardModifiers etat);
    void Imagette_accu_DblClick(int index);
    void nomimage_MouseDown(int index, Qt::MouseButton bouton, Qt::KeyboardModifiers etat);
    void FicheMosaiqueFond_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers etat);
    void Timer1_Timer();

    // Every filled cell whose frame is shown and red turns light grey.
    void Deselectionner_Tout();
    bool Selectionnee(int index) const;
    // Creates cell `index` (frame, picture, name box) when it is missing.
    void Creer_Cellule(int index);
    // The cells created beyond cell 0 go.
    void Retirer_Cellules();

    // ---- Controls ----
    QWidget* FicheMosaiqueFond = nullptr;
    platform::forms::ControlArray<QLabel> Imagette_cadre;
    platform::forms::ControlArray<platform::imaging::PictureBox> Imagette_accu;
    platform::forms::ControlArray<QLabel> nomimage;
    QTimer Timer1;

    // Frame colours: selected, and unselected.
    static inline const QColor Rouge{255, 0, 0};
    static inline const QColor Gris_Clair{0xE0, 0xE0, 0xE0};
    // Border of a frame in pixels.
    static constexpr int Bordure_Cadre = 1;
    // Height of a name box in twips.
    static constexpr int Hauteur_Nom = 228;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyReleaseEvent(QKeyEvent* evenement) override;

  private:
    // Runs a mouse, key or closing handler: an error is shown and the
    // program goes on.
    template <class F>
    void garde(F&& etape);
    void filtrer(QWidget* controle);
    bool ferme_ = false;
};

// The frame colour of a cell.
QColor Couleur_Cadre(const QLabel* cadre);
void Fixer_Couleur_Cadre(QLabel* cadre, const QColor& couleur);

// The loaded thumbnail view, nullptr when none is.
FicheMosaique* Forme_Mosaique();
