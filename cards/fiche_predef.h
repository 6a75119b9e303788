#pragma once

// The model-based card (view kind 2): the current card laid out by the
// catalogue's screen model, one control per layout item. Two variants: the
// mixed card (Fiche_Mixte, model Modele_Mixte, with a strip of thumbnails at
// its right edge) and the predefined card (Modele_Predefini). Loaded by
// Charger_Vue; it opens the set itself, builds its controls once and shows
// the current card.

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <vector>

#include "cards/elements.h"
#include "platform/db/value.h"
#include "platform/forms/controlarray.h"
#include "views/vue.h"

class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;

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
    // A press on the form outside any control closes the value list.
    void Form_MouseDown();
    // A press on a strip thumbnail: the right button opens the Documents
    // menu on its thumbnail file, Ctrl with the left button drags its card
    // (to the basket window), any other press shows its card.
    void AccuImg_MouseDown(int index, Qt::MouseButton bouton, Qt::KeyboardModifiers etat);

    // ---- Document palette and the card's picture ----
    // A click on the palette button of that key.
    void palette32_ButtonClick(const QString& cle);
    // A protected card asks for its deactivation code; any other opens its
    // document.
    void picbuf1_DblClick();
    void PicbufFXVec_DblClick();
    // The right button on the picture opens the Documents menu.
    void picbuf1_MouseDown(Qt::MouseButton bouton);
    void PicbufFXVec_MouseDown();

    // ---- Editing: a field box is checked and written when it is left, the
    // other controls at once; every write is one field of the shown card.
    void text1_Change(int x);
    void text1_gotfocus(int x);
    // True when the key was consumed (the arrows move between the fields).
    bool Text1_KeyDown(int x, int touche);
    // True when the key is dropped.
    bool Text1_KeyPress(int x, const QKeyEvent* touche);
    void text1_lostfocus(int x);
    // The same checks and write as leaving the box, for the box being edited
    // when the main window moves to another card.
    void SauveText1(int x);
    void Champ_Logique_Click(int o);
    // The mark, written on a click or Space on the box.
    void marque_MouseUp();
    // True when the key was consumed (Escape restores the comment).
    bool Textlink_KeyPress(int touche);
    // Writes the comment of the shown document (also before a card move).
    void Textlink_LostFocus();
    void Listelien_Click();
    // True when the key was consumed.
    bool Listelien_KeyPress(int touche);
    void Bouton_Click();
    void Cal_Click();
    // The field (column of Rs_Selection) of a control: kind 1 a Boolean box,
    // 10 a field box, 12 a memo by its occurrence; 0 for any other kind.
    int Index_Champ_Predef(int genre, int index) const;
    // The strip's background: a left press with Shift, Ctrl or Alt drags the
    // whole current set (to the basket window).
    void ImagetteCadre_MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers etat);
    // Shows the basket window after the mixed card has loaded.
    void Timer1_Timer();

    // ---- Controls ----
    platform::imaging::PictureBox* picbuf1 = nullptr;
    platform::imaging::VectorBox* PicbufFXVec = nullptr;
    QLabel* text = nullptr;
    QWidget* ImagetteCadre = nullptr;
    // The document palette: buttons named by their keys, in order.
    QWidget* palette32 = nullptr;
    // One-shot, 200 ms: the basket window comes after the mixed card.
    QTimer Timer1;
    QCheckBox* Marque = nullptr;
    QPlainTextEdit* Textlink = nullptr;
    QLineEdit* zonetampon = nullptr;
    QLabel* Num_Fiche = nullptr;
    platform::forms::ControlArray<QCheckBox> Champ_Logique;
    platform::forms::ControlArray<QPlainTextEdit> text1;
    platform::forms::ControlArray<QLabel> NomChamp;
    platform::forms::ControlArray<QLabel> Label_Monnaie;
    // The strip's cells inside ImagetteCadre: frame and thumbnail.
    platform::forms::ControlArray<QLabel> AccuCadre;
    platform::forms::ControlArray<platform::imaging::PictureBox> AccuImg;
    QListWidget* Listelien = nullptr;  // value list of the focused field
    QPushButton* Bouton = nullptr;     // opens and closes Listelien
    QPushButton* Cal = nullptr;        // the calendar of a Date field

    // ---- State ----
    // Columns and rows of the strip's grid.
    int Nb_Colonnes = 2;
    int Nb_Lignes = 0;
    // The layout items of the shown model, in placing order.
    std::vector<Element_Modele> Elements;
    // The field box last entered when its field has a value list, else -1.
    int Champ_Courant = -1;
    // The field box last entered when it is a Date field, else -1.
    int Champ_Date = -1;
    // The focused field box's text changed since it got the focus.
    bool Texte_Modifie = false;
    // The next click of Listelien is none of the user's.
    bool Ignorer_Clic_Liste = false;
    bool En_Chargement = false;
    // stock$Refunique of the card shown last; -1 before the first.
    qint64 Reference_Affichee = -1;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Creer_Palette();
    // The palette's tool tips, in the order of its buttons.
    void Textes_Palette();
    // Open (Extra_O) or folded, at the bottom of the form.
    void Placer_Palette();
    void Double_Clic_Image(bool vecteur);
    // Creates cell i of the strip (element 0 exists from the start).
    void Creer_Cellule_Bande(int i);
    // Lays out the strip's grid of Nb_Lignes rows of two cells.
    void Placer_Bande();
    // Presses on the strip and on the drawing; true when the event was handled.
    bool Appui_Souris(QObject* objet, QEvent* evenement);
    void Connecter_Saisie();
    void Connecter_Texte(int x, QPlainTextEdit* boite);
    void Valider_Texte(int x);
    void Choisir_Valeur_Liste();
    void Fermer_Liste();
    // The type of the field of box x.
    int Type_Texte(int x) const;
    // A validation is pulling the focus back: focus changes meanwhile are
    // not leaves of a field.
    bool Validation_En_Cours = false;
    void Placer_Champs_Predef();
    void Placer_Champ_Predef(int colonne, int element, int longueur_max);
    bool Decharge = false;
};

// The loaded model-based card form, nullptr when none is.
FichePredefinie* Forme_Fiche_Predef();

// Shows on the form the card at which Rs_Selection stands (Fiche_Courante
// already set): every field, the mark, the number and the first document.
void Afficher_Fiche_Predef(QWidget* forme);
// A field's value as its box shows it: a Currency as a number for display, a
// date in the regional order with its four-digit year, anything else as text
// ("" for Null).
QString Texte_Champ_Predef(const platform::db::Value& valeur, int type);
// Fills the control of one column from the record the set is on.
void Remplir_Champs_Predef(QWidget* forme, int colonne);
