#pragma once

// The typed card (view kind 1): the user fields of the current card one per
// row, a label and a control chosen by the field's type, under the card's
// picture; in the double view the card after it stands in a second pane.
// Loaded by Charger_Vue, which has set Type_Vue, Fiche_Double and the set;
// it opens the set itself, builds one row of controls per user field in
// both panes and shows the current card. Fields are written one at a time
// when their control is left (text boxes) or clicked (check boxes, mark).

#include <QLineEdit>
#include <QRect>
#include <array>
#include <functional>
#include <vector>

#include "cards/saisie_champ.h"
#include "platform/forms/controlarray.h"
#include "views/vue.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace platform::imaging {
class PictureBox;
class VectorBox;
}  // namespace platform::imaging

class fichetyp : public Forme_Vue_Base {
  public:
    fichetyp();
    ~fichetyp() override;

    // ---- Events ----
    void Form_Load() override;
    void Form_Resize();
    void Form_Unload();

    // Checks the text of box `index` of a pane and writes it to the field of
    // the record the set is on (pane 1: the caller has put the set on the
    // card after the current one). Called when the box loses the focus and
    // by the card moves for the box being edited.
    void cFieldData_LostFocus(int index, QLineEdit* controle, int volet);
    // The same for the field box that has the focus, if any, as the card
    // moves do before they leave the card.
    void Valider_Champ_Actif();

    // The field (column of the set) of a control: kind 1 a check box, 10 a
    // text box, 12 a memo button, by its index in the pane's array; 0 for
    // any other kind. An index that matches no field raises error 9.
    int Index_Champ_Fiche(int volet, int genre, int index) const;

    // ---- Controls (arrays by pane) ----
    std::array<QWidget*, 2> FicheTypeFond{};
    std::array<QWidget*, 2> statbox{};
    std::array<QCheckBox*, 2> marque{};
    std::array<QLabel*, 2> Num_Fiche{};
    std::array<QLabel*, 2> Nom{};
    std::array<platform::imaging::PictureBox*, 2> picbuf{};
    std::array<platform::imaging::VectorBox*, 2> picFXVec{};
    std::array<QLabel*, 2> text{};
    std::array<QWidget*, 2> statbox2{};
    std::array<QWidget*, 2> cFields{};
    std::array<QScrollBar*, 2> cScrollBar{};
    std::array<QWidget*, 2> statbox3{};
    std::array<QPlainTextEdit*, 2> Affichage_Memo{};
    QLineEdit* zonetampon = nullptr;
    std::array<platform::forms::ControlArray<QLabel>, 2> cFieldName;
    std::array<platform::forms::ControlArray<QLineEdit>, 2> cFieldData;
    std::array<platform::forms::ControlArray<QCheckBox>, 2> Check;
    std::array<platform::forms::ControlArray<QPushButton>, 2> Memo_Suite;
    std::array<platform::forms::ControlArray<QLabel>, 2> Label_Monnaie;

    // ---- Form values ----
    // Pane geometry: margin of the picture and fields, background colour,
    // whole rows of 300 twips the field window shows, and its height.
    int Marge_Volet = 0;
    int Couleur_Volet = 0;
    int Lignes_Visibles = 0;
    int Hauteur_Visible = 0;
    // Fields of the set's records when the field table was built.
    int Nb_Champs_Fiche = 0;
    // The field table of this form: (field, slot) with slot 0 the type in
    // pane 0 (0 for a system field), 1 its occurrence among the fields of
    // that type, 2 and 3 the same for pane 1. Kept apart from the shared
    // Table_Types, which other views rebuild in their own shape.
    std::vector<std::array<int, 4>> Types;
    // A text box of the pane has had the focus since the load.
    std::array<bool, 2> Volet_Saisi{};
    int Memo_Ouvert = 0;

    // The type of a field in a pane, 0 for a system field or none.
    int Type_Champ_Volet(int champ, int volet) const;
    // The element of the text box of a field: the user fields before it that
    // are not Boolean.
    int Index_Texte(int champ, int volet) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Creer_Volet(int p);
    void Table_Champs_Fiche();
    void Creer_Champs_Volet(int p);
    void Creer_Champ(int champ, int rang, int p, int longueur);
    void Placer_Volet(int p);
    void Placer_Bandeau(int p);
    void Placer_Defilement(int p);
    void Placer_Libelles(int p);
    void Placer_Champ(int x, int w, int champ, int p);
    void Ordre_Tabulation();
    void Connecter_Controle(QWidget* controle);

    // Editing (fichetyp_saisie.cpp).
    void Entree_Champ_Fiche(int index, QLineEdit* controle, int volet);
    bool Fleche_Champ_Fiche(int index, int touche, int volet);
    bool Touche_Champ_Fiche(int index, QLineEdit* controle, QKeyEvent* touche, int volet);
    void Quitter_Champ(int index, QLineEdit* controle, int volet);
    void Check_Click(int index, int volet);
    void marque_Click(int volet);
    void Ouvrir_Memo(int index, QPushButton* bouton, int volet);
    void cScrollBar_Change(int volet);
    void Montrer_Champ_Volet(int volet, int haut);
    int Dernier_Champ_Volet(int volet) const;
    int Premier_Champ_Volet(int volet) const;
    bool Avant_Dernier_Champ(int volet, int index, int genre) const;
    bool Apres_Premier_Champ(int volet, int index, int genre) const;
    void picbuf_MouseDown(int volet);
    // A double-click on the picture (or the drawing) of a pane.
    void Image_DblClick(int volet, bool vecteur);
    void Envoyer_Tab(QWidget* controle, bool arriere = false);
    // The pane and index of a field control of this form; false for another.
    bool Reperer(QObject* objet, int& volet, int& index, int& genre) const;

    // A validation is pulling the focus back: focus changes meanwhile are
    // not leaves of a field.
    bool Validation_En_Cours = false;
    // The form is going: its controls' events are no edits any more.
    bool Decharge = false;
};

// The loaded typed card form, nullptr when none is.
fichetyp* Forme_Fiche_Type();
