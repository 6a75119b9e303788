#pragma once

// The print dialog of one basket, basket Panier_Courant of the current
// catalogue: a list model or a card model chosen by name, copies, the first
// page number, one job per sheet and improved printing. OK stores these in
// the print settings (Nombre_Copies, Separer_Pages, Impression_Amelioree,
// Mode_Impression) and prints the basket through Lancer_Impression. The
// caller shows it modally, between Paniers_Arriere_Plan and
// Paniers_Au_Premier_Plan, and reads nothing back.

#include "printing/dialogue_impression_base.h"

class ImprimerPaniers : public Base_Dialogue_Impression {
  public:
    explicit ImprimerPaniers(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Form_Unload();
    void Bouton_Configurer_Click() override;
    void Bouton_OK_Click() override;
    void Bouton_Annuler_Click() override;

    void done(int resultat) override;

  protected:
    QString Titre() const override;
    // Enter in a number box reaches OK.
    bool Entree_Admise() const override { return true; }

  private:
    bool decharge_ = false;
};
