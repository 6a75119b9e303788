#pragma once

// The administrators kept in the catalogue database, shared by every
// workstation that opens it: AdminPrinc for the current catalogue (its
// registry row's Administrateur and Password) and AdminSys for the system
// (the first row of Admin$, AdminSys and PassSys). Each identifies the
// administrator, defines one when none is stored (a name and a password both
// needed), or, opened with Admin_Poste_Identifie true, changes the stored
// name and password. Names are kept scrambled, passwords as salted hashes;
// an older password (scrambled) still identifies and is hashed at once.
// Result: Admin_Poste_Identifie.

#include "platform/db/recordset.h"
#include "rights/identification.h"

class Dialogue_Administrateur_Base : public Dialogue_Identification {
  public:
    void Command1_Click() override;

  protected:
    Dialogue_Administrateur_Base(QWidget* parent, const char* nom);
    // The row that holds the administrator, open for update.
    virtual platform::db::Recordset Ouvrir_Ligne() const = 0;
    virtual QString Colonne_Nom() const = 0;
    virtual QString Colonne_Mot_De_Passe() const = 0;
    // The stored name in clear ("" when none or the row cannot be read).
    QString Nom_Stocke() const;

  private:
    void Valider(platform::db::Recordset& ligne);
};

class AdminPrinc : public Dialogue_Administrateur_Base {
  public:
    explicit AdminPrinc(QWidget* parent = nullptr);
    void Form_Load();

  protected:
    void Form_Unload() override;
    platform::db::Recordset Ouvrir_Ligne() const override;
    QString Colonne_Nom() const override;
    QString Colonne_Mot_De_Passe() const override;
};

class AdminSys : public Dialogue_Administrateur_Base {
  public:
    explicit AdminSys(QWidget* parent = nullptr);
    void Form_Load();

  protected:
    void Form_Unload() override;
    platform::db::Recordset Ouvrir_Ligne() const override;
    QString Colonne_Nom() const override;
    QString Colonne_Mot_De_Passe() const override;
};

// A text scrambled, or turned back, with the installation's key.
QString Brouille(QString texte);
