#pragma once

// The query builder of the Recherche menu: conditions on the card fields of
// the open catalogue joined by AND and OR and grouped by parentheses, shown
// as a readable line, tested against the database and run as the search. As
// the simple search (Recherche_Simple set by the caller) it asks for one
// condition only, without the joining and grouping buttons.
//
// Shown modally; its loading fills every list. A search that finds cards
// closes it and makes them the current set (Lancer_Recherche).

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <vector>

#include "search/dialogue_recherche.h"

class QFrame;
class QGroupBox;
class QLabel;

// In: true for the simple search, false for the multi-criteria one.
extern bool Recherche_Simple;

// One piece of the query being built.
struct Element_Requete {
    int Genre = 0;      // 0 condition, 1 "(", 2 ")", 3 AND, 4 OR
    QString Libelle;    // its part of the readable query
    QString Texte_SQL;  // its part of the criteria text
};

class RechercheMultiCriteres : public QDialog {
  public:
    explicit RechercheMultiCriteres(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void optionrech_Click();
    void Champs_Click();
    void Operateurs_Click();
    void valeur_Change();
    void valeur_Click();
    void valeur_DblClick();
    // A key typed in the value box; true when it was taken here.
    bool valeur_KeyPress(int touche, const QString& texte);
    void Bouton_ET_Click();
    void Bouton_OU_Click();
    void Bouton_PARO_Click();
    void Bouton_PARF_Click();
    void Bouton_Corriger_Click();
    void Bouton_Effacer_Click();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Operations ----
    // The trailing condition follows the field, operator and value boxes.
    void Maj_Critere_Courant();
    // Critere_En_Cours, the readable query and the buttons from the elements.
    void Construire_Requete();
    void Empiler_Element(int genre, const QString& libelle, const QString& texte_sql);
    // True when the database takes the criteria; RECHMULT 9 when not, then
    // RECHMULT 10 while a parenthesis is open.
    bool Tester_Requete();

    // ---- Controls ----
    QGroupBox* ExpressionBox = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* optionrech = nullptr;
    QLabel* FieldNameLabel = nullptr;
    QListWidget* Champs = nullptr;
    QLabel* OperatorLabel = nullptr;
    QListWidget* Operateurs = nullptr;
    QLabel* ValueLabel = nullptr;
    QComboBox* valeur = nullptr;
    QFrame* Panel3D1 = nullptr;
    QPushButton* Bouton_PARO = nullptr;
    QPushButton* Bouton_PARF = nullptr;
    QPushButton* Bouton_ET = nullptr;
    QPushButton* Bouton_OU = nullptr;
    QPushButton* Bouton_Corriger = nullptr;
    QPushButton* Bouton_Effacer = nullptr;
    QLabel* CriteriaLabel = nullptr;
    QLabel* Requete = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    // ---- State of one opening ----
    std::vector<Element_Requete> Elements_Requete;
    int Parentheses_Ouvertes = 0;
    bool Chargement = false;

    // The condition controls as the search module reads them.
    Dialogue_Recherche& Controles() { return controles_; }

    // Every closing brings the basket window back to the front.
    void done(int resultat) override;

  private:
    // The operators and values of the selected field, within the apply-to
    // choice, without the boxes' own handlers running meanwhile.
    void Charger_Champ();
    bool Champ_Choisi() const;

    Controles_Recherche<RechercheMultiCriteres> controles_{*this};
};
