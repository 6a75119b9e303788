#pragma once

// The model-based card (view kind 2): the current card laid out by the
// catalogue's screen model, one control per layout item. Two variants: the
// mixed card (Fiche_Mixte, model Modele_Mixte, with a strip of thumbnails at
// its right edge) and the predefined card (Modele_Predefini). Loaded by
// Charger_Vue; it opens the set itself, builds its controls once and shows
// the current card.

#include <QLabel>
#include <QPlainTextEdit>
#include <vector>

#include "cards/elements.h"
#include "core/vue.h"
#include "platform/forms/controlarray.h"

class QCheckBox;
class QLineEdit;

namespace platform::imaging {
class PictureBox;
class VectorBox;
}  // namespace platform::imaging

class FichePredefinie : public Forme_Vue_Base {
  public:
    FichePredefinie();
    ~FichePredefinie() override;

    // ---- Events ----
    void Form_Load() override;
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();

    // ---- Controls ----
    platform::imaging::PictureBox* picbuf1 = nullptr;
    platform::imaging::VectorBox* PicbufFXVec = nullptr;
    QLabel* text = nullptr;
    QWidget* ImagetteCadre = nullptr;
    QCheckBox* Marque = nullptr;
    QPlainTextEdit* Textlink = nullptr;
    QLineEdit* zonetampon = nullptr;
    QLabel* Num_Fiche = nullptr;
    platform::forms::ControlArray<QCheckBox> Champ_Logique;
    platform::forms::ControlArray<QPlainTextEdit> text1;
    platform::forms::ControlArray<QLabel> NomChamp;
    platform::forms::ControlArray<QLabel> Label_Monnaie;

    // ---- State ----
    // Columns and rows of the strip's grid.
    int Nb_Colonnes = 2;
    int Nb_Lignes = 0;
    // The layout items of the shown model, in placing order.
    std::vector<Element_Modele> Elements;
    int Champ_Courant = -1;
    bool En_Chargement = false;
    // stock$Refunique of the card shown last; -1 before the first.
    qint64 Reference_Affichee = -1;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Placer_Champs_Predef();
    void Placer_Champ_Predef(int colonne, int element, int longueur_max);
    bool Decharge = false;
};

// The loaded model-based card form, nullptr when none is.
FichePredefinie* Forme_Fiche_Predef();

// Shows on the form the card at which Rs_Selection stands (Fiche_Courante
// already set): every field, the mark, the number and the first document.
void Afficher_Fiche_Predef(QWidget* forme);
// Fills the control of one column from the record the set is on.
void Remplir_Champs_Predef(QWidget* forme, int colonne);
