#pragma once

// The workstation administrator's dialog. Shown modally with
// Admin_Poste_Identifie as its mode: false, it identifies the administrator
// stored in the workstation record (or defines one when none is); true (from
// the parameters dialog's "&Identification"), it changes the stored name and
// password. A success leaves Admin_Poste_Identifie true and the rights boxes
// of the parameters dialog enabled.

#include "rights/identification.h"

class Administrateur : public Dialogue_Identification {
  public:
    explicit Administrateur(QWidget* parent = nullptr);

    // Enables the seven rights boxes of the parameters dialog (loading it
    // when it is not loaded) and sets Admin_Poste_Identifie.
    static void Debloquer_Droits();

    // ---- Events ----
    void Form_Load();
    void Command1_Click() override;

  protected:
    void Form_Unload() override;

  private:
    void Identifier();
    void Definir();
};
