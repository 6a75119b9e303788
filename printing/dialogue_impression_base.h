#pragma once

// What the print dialog and the basket print dialog share: a list model or a
// card model chosen by name with improved printing, the copies, the first
// page number and one job per sheet, OK, the printer set-up and Cancel, and
// the run that OK starts with them. Each dialog places these controls where
// its form has them, adds its own, and completes the handlers that differ.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "platform/forms/controls.h"

class Base_Dialogue_Impression : public QDialog {
  public:
    // ---- Events ----
    void OptionM_Click(int index);
    void Combo1_Click();
    void Combo1_GotFocus();
    void Combo2_Click();
    void Combo2_GotFocus();
    void Checkgraphique_Click();
    // False when the key (its character code) is discarded.
    bool TCopie_KeyPress(int code);
    bool TFrom_KeyPress(int code);
    virtual void Bouton_Configurer_Click() = 0;
    virtual void Bouton_OK_Click() = 0;
    virtual void Bouton_Annuler_Click() = 0;

    // ---- Controls ----
    QGroupBox* FrameMode = nullptr;
    std::array<QRadioButton*, 2> OptionM{};
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QCheckBox* Checkgraphique = nullptr;
    QGroupBox* FrameParametres = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* TCopie = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TFrom = nullptr;
    QCheckBox* CheckSep = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Configurer = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

  protected:
    // Where a dialog has the shared controls, in twips: its height, then the
    // tops (and heights) of what moves between the two forms.
    struct Disposition {
        int Hauteur = 0;
        int Hauteur_Mode = 0;     // FrameMode
        int Haut_Graphique = 0;   // Checkgraphique, in FrameMode
        int Haut_Parametres = 0;  // FrameParametres
        int Hauteur_Parametres = 0;
        int Haut_Label1 = 0;  // these four and CheckSep in FrameParametres
        int Haut_TCopie = 0;
        int Haut_Label2 = 0;
        int Haut_TFrom = 0;
        int Haut_CheckSep = 0;
        int Haut_OK = 0;
        int Haut_Boutons = 0;  // Bouton_Configurer and Bouton_Annuler
    };

    // Creates and connects the shared controls; the dialog calls Form_Load.
    Base_Dialogue_Impression(QWidget* parent, const QString& nom, const Disposition& d);

    // The dialog's caption before the chosen model's name.
    virtual QString Titre() const = 0;
    // Whether a number box takes Enter (it then reaches the default button).
    virtual bool Entree_Admise() const = 0;

    // The texts and values of the shared controls (part of Form_Load).
    void Charger_Commun();
    // The printer set-up from the copies box (`defaut` without a number in
    // it), the copies chosen put back into it; false when cancelled.
    bool Configurer(int defaut);
    // OK's work: the settings stored (Nombre_Copies, Separer_Pages,
    // Impression_Amelioree, Mode_Impression) and the set printed under the
    // hourglass with the chosen model.
    void Imprimer(int ensemble);

    bool eventFilter(QObject* objet, QEvent* evenement) override;

    // A control placed in twips on its parent.
    template <class W>
    static W* Controle(QWidget* parent, const char* nom, int gauche, int haut, int largeur,
                       int hauteur) {
        return platform::forms::createPlaced<W>(parent, nom, gauche, haut, largeur, hauteur);
    }
    // A text of the language file.
    static QString T(const char* section, int numero);

  private:
    bool Touche_Chiffre(int code) const;
};
