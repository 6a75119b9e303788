#pragma once

// What every dialog that asks for one condition on a field (the search
// dialogs, go-to, replace) shows to the search module, which fills its lists
// and reads the condition from them. Each dialog names its controls alike and
// hands them out here; its own event handlers stay its own.

#include <QObject>
#include <QString>
#include <functional>

#include "core/erreur.h"

class QComboBox;
class QPushButton;
class QWidget;

class Dialogue_Recherche {
  public:
    virtual ~Dialogue_Recherche() = default;

    // The dialog's window, closed by a search that found cards.
    virtual QWidget* Fenetre() = 0;
    // The field names: a list box or a combo box. Selecting an entry raises
    // the dialog's own click handler, as a user's choice does.
    virtual QWidget* Champs() = 0;
    // The operators of the field's type: a list box or a combo box; nullptr
    // for a dialog without one.
    virtual QWidget* Operateurs() = 0;
    // The value: typed text above the list of the field's existing values.
    virtual QComboBox* valeur() = 0;
    // The apply-to choice; nullptr for a dialog without one.
    virtual QComboBox* optionrech() = 0;
    virtual QPushButton* Bouton_OK() = 0;
};

// The condition controls of a form that names them as members (Champs,
// Operateurs, valeur, optionrech, Bouton_OK), handed to the search module.
template <class Forme>
class Controles_Recherche : public Dialogue_Recherche {
  public:
    explicit Controles_Recherche(Forme& forme) : forme_(forme) {}
    QWidget* Fenetre() override { return &forme_; }
    QWidget* Champs() override { return forme_.Champs; }
    QWidget* Operateurs() override { return forme_.Operateurs; }
    QComboBox* valeur() override { return forme_.valeur; }
    QComboBox* optionrech() override { return forme_.optionrech; }
    QPushButton* Bouton_OK() override { return forme_.Bouton_OK; }

  private:
    Forme& forme_;
};

// A list box (QListWidget) or a combo box as the lists of these dialogs are
// read and filled; a null or other widget reads as an empty list.
void Vider_Liste(QWidget* liste);
void Ajouter_Liste(QWidget* liste, const QString& texte);
int Nombre_Liste(QWidget* liste);
// The selected entry, -1 when none.
int Indice_Liste(QWidget* liste);
void Choisir_Liste(QWidget* liste, int indice);
// The selected entry's text; "" when none.
QString Texte_Liste(QWidget* liste);
// The text of the entry at a position; "" outside the list.
QString Texte_Liste(QWidget* liste, int indice);

// The keys and double-clicks of a dialog's value box handed to its handlers:
// `touche` gets each key typed with its text and tells whether it took it;
// `double_clic` runs on a double-click in the typed text or on an entry of
// the list, which is then the value.
class Evenements_Valeur : public QObject {
  public:
    Evenements_Valeur(QComboBox* valeur, std::function<bool(int, const QString&)> touche,
                      std::function<void()> double_clic);

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    QComboBox* valeur_;
    std::function<bool(int, const QString&)> touche_;
    std::function<void()> double_clic_;
};

// "?" or "*" typed while the operators are the three of a Text field: the
// third, the pattern operator, is chosen. The character is typed all the same.
void Choisir_Operateur_Motif(QWidget* operateurs, const QString& texte);

// The body of an event handler: an error shows the common box and ends it.
template <typename Corps>
void Garde_Evenement(Corps&& corps) {
    try {
        corps();
    } catch (const platform::Error& e) {
        Message_Erreur(e);
    }
}
