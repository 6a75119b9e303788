#pragma once

// Search and replace over the current set: a field and a text; "Suivant"
// goes through the cards of the set whose field holds the text (a Text field
// equal to it in any case, a Memo containing it), showing each in the grid;
// Replace changes the first occurrence of the text, letter case counting, in
// the card found, and Replace all in every remaining one. Modeless and above
// the main window; opened directly (its menu command stays hidden).
//
// The hits are cards of the set as it was when the dialog opened (a basket
// gives its basket's cards), never cards of protection level 3. A
// replacement is written to the card found, by its stock$Refunique, only
// with the right to modify cards; the value reaches the database as a bound
// value of its field's type.

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>

#include "platform/db/recordset.h"
#include "search/dialogue_recherche.h"

class Remplacer : public QDialog {
  public:
    explicit Remplacer(QWidget* parent = nullptr);
    ~Remplacer() override;

    // ---- Public procedures ----
    // Both value lists filled with the values of the field (cards of
    // protection level 3 left out), the first entries selected.
    void Recuperer_valeurs_champs(const QString& champ);
    // Whether the text reads as the field's type asks; a refusal beeps and
    // shows its message.
    bool Valeur_OK(const QString& texte, const QString& champ);
    // "Suivant": the first hit of a new search, or the next one.
    void Chercher_Suivant(const QString& texte, const QString& champ);

    // ---- Events ----
    void Form_Load();
    // The first display: the fields listed, the first one's values loaded.
    void Form_Resize();
    void Champs_Click();
    void Cremp_Change();
    void Csuivant_Click();
    void CRemplacer_Click();
    void CRempl_tout_Click();
    void CInit_Click();
    void CQuit_Click();
    void Cal_Click(int index);

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QComboBox* Cremp = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* CRem_par = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Champs = nullptr;
    QPushButton* Cal1 = nullptr;
    QPushButton* Cal2 = nullptr;
    QPushButton* Csuivant = nullptr;
    QPushButton* CQuit = nullptr;
    QPushButton* CRemplacer = nullptr;
    QPushButton* CRempl_tout = nullptr;
    QPushButton* CInit = nullptr;

    // ---- State ----
    bool Recherche_A_Refaire = true;
    QString Restriction_Ensemble;
    QString Ordre_Ensemble;
    platform::db::Recordset Rs_Resultats;
    // The stock$Refunique of the current hit; 0 when none.
    qint64 Reference_Courante() const;
    // Not yet closed.
    bool Ouvert() const { return !ferme_; }

  protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // A message box shown with the dialog out of the topmost layer.
    void Message(const QString& texte, bool avertissement);
    // The hit shown: its position in the view's set, and in the grid the
    // hit's row and the field's column.
    void Montrer_Resultat();
    // Replaces the first occurrence of the searched text in the current
    // hit's field and writes it; false after an error (already shown).
    bool Remplacer_Courant();
    void Recharger_Listes();
    void Form_QueryUnload();

    Controles_Recherche<Remplacer> controles_{*this};
    bool premier_affichage_ = true;
    bool ferme_ = false;

    friend class Controles_Recherche<Remplacer>;
    QComboBox* valeur = nullptr;  // Cremp, as the search module names it
    QWidget* Operateurs = nullptr;
    QComboBox* optionrech = nullptr;
    QPushButton* Bouton_OK = nullptr;  // Csuivant
};

// The replace dialog while it is open; nullptr when none is.
Remplacer* Dialogue_Remplacer();
