#pragma once

// The sort of the open catalogue: up to five levels, each a sortable field
// with its direction, optionally after the cards without a document. Shown
// modally by the sort command; OK stores a changed sort text for the
// catalogue (Tri_Courant once stored) and shows the set again in that order.
//
// The sort text is an ORDER BY list: each item "[" name "]" and a direction
// of five characters (" ASC " or " DESC"), items joined by ",", the card
// counter last with one more blank:
//   "[A] ASC ,[B] DESC,[stock$cpt] ASC  "
// The option puts "[stock$Source] ASC ,[stock$Cible] ASC " in front. The
// text is read back by its shape, so it must be written exactly so.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "platform/forms/controlarray.h"

class tri : public QDialog {
  public:
    static constexpr int kNiveaux = 5;

    explicit tri(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // A field chosen by the user in the list of a level.
    void CritereTri_Click(int niveau);
    // Escape in the list of a level: the level goes, the next ones move up.
    void CritereTri_Escape(int niveau);
    // The list of a level loses the focus: the repetition check, then a gap
    // closed.
    void CritereTri_LostFocus(int niveau);
    void effacer_Click();
    void Boutton_Ok_Click();
    void Bouton_Annuler_Click();

    // ---- Procedures of the form ----
    void Remplir_Niveaux();
    void Lire_Tri();
    void Choisir_Sens(const QString& sens, int niveau);
    void Activer_Niveau(int niveau);
    int Index_Champ_Niveau(const QString& nom, int niveau) const;
    QString Construire_Tri() const;

    // ---- Controls ----
    platform::forms::ControlArray<QComboBox> CritereTri;  // 0 to 4
    // 2i ascending and 2i + 1 descending of level i.
    platform::forms::ControlArray<QRadioButton> Option_Tri;
    QCheckBox* CheckFSDP = nullptr;
    QPushButton* Boutton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    QPushButton* effacer = nullptr;
    QLabel* text = nullptr;
    // 7 level, 8 field, 0 sort order, 1 the direction headings; 2 to 6 the
    // numbers of the levels.
    platform::forms::ControlArray<QLabel> Label;

    // The field chosen at a level, "" when the level is empty.
    QString Champ_Niveau(int niveau) const;
    bool Niveau_Actif(int niveau) const;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

  private:
    // Puts a name in a level's list without the choice rule; "" empties it.
    void Placer_Champ(int niveau, const QString& nom);
    bool Ascendant(int niveau) const;
    void Fixer_Sens(int niveau, bool ascendant);
    void Desactiver_Niveau(int niveau);
    // The names of the levels after `niveau` move up one place; level 4 ends
    // empty. Directions stay where they are.
    void Retirer_Niveau(int niveau);

    bool verification_ = false;
    bool ferme_ = false;
};
