#pragma once

// The entry editor of one value list (Liste_Choisie): a grid over the list's
// table, sorted by value when it opens, in which the user adds entries on the
// last line, changes them in place and deletes the selected lines with the
// Delete key. Each changed line is written at once; an entry longer than the
// column is cut to it after a box says so.

#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "platform/db/recordset.h"

class NListeValeur : public QDialog {
  public:
    explicit NListeValeur(QWidget* parent = nullptr);
    ~NListeValeur() override;

    // ---- Events ----
    void Form_Load();
    // Before a changed or new line is written; `texte` may be cut here.
    void DBGrid1_BeforeUpdate(QString& texte);
    void Bouton_ok_Click();
    void Form_Unload();

    // ---- Controls ----
    QLabel* Legende = nullptr;  // the grid's caption
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* Bouton_ok = nullptr;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void done(int resultat) override;

  private:
    void Remplir_Grille();
    void Ajouter_Ligne(const QString& texte);
    void Ajouter_Ligne_Nouvelle();
    void Ecrire_Ligne(QTableWidgetItem* entree);
    void Supprimer_Lignes();

    platform::db::Recordset rs_;
    std::vector<QByteArray> signets_;  // the record of each line but the new one
    bool ferme_ = false;
};
