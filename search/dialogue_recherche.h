#pragma once

// What every dialog that asks for one condition on a field (the search
// dialogs, go-to, replace) shows to the search module, which fills its lists
// and reads the condition from them. Each dialog names its controls alike and
// hands them out here; its own event handlers stay its own.

#include <QString>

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
