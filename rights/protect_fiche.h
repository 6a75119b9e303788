#pragma once

// The current-card protection palette: a small window that stays above the
// others while the catalogue administrator browses the cards in the
// model-based card view. It follows the current card on a timer (its level
// and the catalogue's code of that level), writes a level into the card the
// moment one is clicked, opens the set dialog and the administrator's change,
// and closes when another view becomes the active one. Every close ends the
// administrator's identification.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "platform/forms/controlarray.h"

class ProtectFiche : public QWidget {
  public:
    explicit ProtectFiche(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Timer1_Timer();
    void Niveau_Click(int index);
    void BProtectCata_Click();
    void Bouton_Admin_Click();
    void Bouton_Quitter_Click();

    // ---- Controls ----
    QGroupBox* Cadre_Niveaux = nullptr;
    platform::forms::ControlArray<QRadioButton> Niveau;  // the index is the level
    QLabel* Label1 = nullptr;
    QLineEdit* TCodeDeval = nullptr;
    QPushButton* BProtectCata = nullptr;
    QPushButton* Bouton_Admin = nullptr;
    QPushButton* Bouton_quitter = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    // Steps 1 to 3 of a tick: the level and code of the current card.
    void Suivre_Fiche();
    void Au_Dessus(bool oui);
    void Placer();
    void Form_QueryUnload();
    bool occupe_ = false;
    int niveau_affiche_ = -1;
    bool decharge_ = false;
};

// What the card palette's lock button runs: the catalogue administrator
// identifies (or is defined) through AdminPrinc, then the palette opens, or
// comes forward when it is open already; the main window comes to the front.
void Verrou_Protection_Click();

// The open palette, nullptr when none is.
ProtectFiche* Palette_Protection();
