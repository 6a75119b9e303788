#pragma once

// Go to a card: a field and a value; the view moves to the first card of
// the current set, in the catalogue's sort, whose field holds the value
// (a Memo: contains it). The set is the one the view shows (the grid leaves
// out cards of protection level 3), so the position found always names the
// card found. Shown modally by the go-to command, offered for the sets of
// all, marked and searched cards; nothing is written.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>

#include "search/dialogue_recherche.h"

class Aller_a : public QDialog {
  public:
    explicit Aller_a(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Champs_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* Champs = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* valeur = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    // No operators and no apply-to choice here.
    QWidget* Operateurs = nullptr;
    QComboBox* optionrech = nullptr;

    // ---- Fixed at loading ----
    QString Restriction_Ensemble;
    QString Ordre_Ensemble;

    Dialogue_Recherche& Controles() { return controles_; }

    void done(int resultat) override;

  private:
    bool valeur_KeyPress(int touche);
    // The value box's entries in the order the catalogue sorts text.
    void Trier_Valeurs();
    // Moves the view to the card; false when no card of the set matches.
    bool Aller_A_Fiche(const QString& champ, int type, const QString& texte);

    Controles_Recherche<Aller_a> controles_{*this};
    bool ferme_ = false;
};
