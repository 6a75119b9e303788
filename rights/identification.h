#pragma once

// What the three administrators' dialogs share (the workstation's
// Administrateur, the catalogue's AdminPrinc and the system's AdminSys): a
// name box admin(0) and a password box admin(1) whose characters show as
// "#", OK and Annuler, Enter in either box acting as OK; and Confirmation,
// in which every new password is typed a second time.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/forms/controlarray.h"

class Dialogue_Identification;

// The mode and result of the identification dialogs: false when one loads,
// it identifies (or defines when nothing is stored); true, it changes the
// stored name and password. A success sets it. Every command that guards a
// dialog behind an identification clears it first.
extern bool Admin_Poste_Identifie;
// Out of Confirmation: both typings were equal (false: different or cancelled).
extern bool Mot_De_Passe_Confirme;
// In for Confirmation: the dialog whose password box holds the new password.
extern Dialogue_Identification* Formulaire_A_Confirmer;

class Dialogue_Identification : public QDialog {
  public:
    explicit Dialogue_Identification(QWidget* parent, const char* nom);

    // ---- Events ----
    virtual void Command1_Click() = 0;
    void Command2_Click();

    // ---- Controls ----
    platform::forms::ControlArray<QLineEdit> admin;  // 0 name, 1 password
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Image1 = nullptr;

    // Every end of the dialog (OK, Annuler, Escape, the close box) unloads
    // it once.
    void done(int resultat) override;

  protected:
    // What the dialog does as it unloads (the basket window comes back).
    virtual void Form_Unload() {}
    // Captions ADMIN 1 and 2, COMMUN 9.
    void Textes_Communs();
    // Shows Confirmation for the password typed; true when it was confirmed.
    bool Confirmer();
    // The wrong-name and wrong-password answers of an identification.
    void Nom_Refuse();
    void Mot_De_Passe_Refuse();
    // A name that the stored form cannot hold: refused with a message, the
    // dialog stays open. True when the name may be stored.
    bool Nom_Acceptable(const QString& nom);

  private:
    bool decharge_ = false;
};

class Confirmation : public QDialog {
  public:
    explicit Confirmation(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    platform::forms::ControlArray<QLineEdit> password;  // 0 the password typed, 1 again
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    void done(int resultat) override;

  protected:
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;

  private:
    bool decharge_ = false;
};

// Makes a line edit show each character as "#".
void Masquer_Saisie(QLineEdit* boite);
