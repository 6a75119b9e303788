#pragma once

// The search by successive targets: each step adds a condition on a field
// not used yet, ANDed with the steps before it, and shows how many cards are
// left; at most ten steps. The newest step can be undone, or all of them; OK
// makes the cards of all steps the current set (Lancer_Recherche).
//
// Shown modally; its loading fills every list.

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <vector>

#include "search/dialogue_recherche.h"

class QFrame;
class QLabel;
class QTableWidget;

// One step made: its field, its readable line and its SQL fragment.
struct Cible_Recherche {
    QString Champ;
    QString Libelle;
    QString Fragment;
};

class RechercheCiblesSucessives : public QDialog {
  public:
    static constexpr int kMaxCibles = 10;

    explicit RechercheCiblesSucessives(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void optionrech_Click();
    void Champs_Click();
    void valeur_DblClick();
    // A key typed in the value box; true when it was taken here.
    bool valeur_KeyPress(int touche, const QString& texte);
    void Bouton_Valider_Click();
    void Bouton_Retour_Click();
    void Bouton_Effacer_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Operations ----
    void Init_Grille_Resultats();
    // Adds the condition of the boxes as a step and counts its cards. A
    // value that is no literal of its field, or a count the database
    // refuses, adds no step and leaves the criteria as they were.
    void Ajouter_Cible();

    // ---- Controls ----
    QLabel* Label3 = nullptr;
    QComboBox* optionrech = nullptr;
    QFrame* ExpressionBox = nullptr;
    QLabel* FieldNameLabel = nullptr;
    QListWidget* Champs = nullptr;
    QLabel* labeloperator = nullptr;
    QListWidget* Operateurs = nullptr;
    QLabel* ValueLabel = nullptr;
    QComboBox* valeur = nullptr;
    QPushButton* Bouton_Valider = nullptr;
    QTableWidget* resultat = nullptr;
    QPushButton* Bouton_Retour = nullptr;
    QPushButton* Bouton_Effacer = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // ---- State of one opening ----
    int Nb_Cibles = 0;
    bool Chargement = false;
    // The steps, oldest first; Critere_En_Cours is made from them.
    std::vector<Cible_Recherche> Cibles;

    Dialogue_Recherche& Controles() { return controles_; }

    // Every closing brings the basket window back to the front.
    void done(int resultat) override;

  private:
    // The fields not used by a step, sorted, the first selected, without
    // the list's own handler running.
    void Remplir_Champs();
    void Inserer_Champ(const QString& champ);
    void Charger_Champ();
    void Selectionner_Premier_Champ();
    // Critere_En_Cours: the steps' fragments, newest first, joined by " and ".
    void Reconstruire_Critere();

    Controles_Recherche<RechercheCiblesSucessives> controles_{*this};
};
