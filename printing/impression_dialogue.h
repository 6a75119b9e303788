#pragma once

// The print dialog: a list model or a card model chosen by name, the set of
// cards (the current card, all, the marked ones, the last search), copies,
// the first page number, one job per sheet, improved printing. OK prints
// through Lancer_Impression with the print settings it leaves behind
// (Nombre_Copies, Separer_Pages, Impression_Amelioree, Mode_Impression).
// The caller shows it modally and reads nothing back.

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>

#include "printing/dialogue_impression_base.h"

class Impression : public Base_Dialogue_Impression {
  public:
    explicit Impression(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Bouton_Definir_Click();
    void Bouton_Configurer_Click() override;
    void Bouton_OK_Click() override;
    void Bouton_Annuler_Click() override;

    // ---- Controls ----
    QPushButton* Bouton_Definir = nullptr;
    QGroupBox* FrameEnsemble = nullptr;
    std::array<QRadioButton*, 4> OptionS{};

  protected:
    QString Titre() const override;
    bool Entree_Admise() const override { return false; }
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;
};

// The whole text as a signed integer of `bits` bits, nothing when it is not
// (a box of the print dialogs read as a number).
std::optional<qint64> Entier_Saisi(const QString& texte, int bits);

// The printer set-up of the print dialogs, starting at `copies` copies (0 or
// less: the printer's current count), without page range or selection.
// The copies chosen, nothing when the user cancelled.
std::optional<int> Configurer_Imprimante(int copies);

// The Catalogue menu's print command: the print dialog for the shown set,
// shown modally behind the basket window's back; a basket shown is printed
// by the basket print dialog, for that basket (Panier_Courant).
void MC_IMPRIMER_Click();
