#pragma once

// The filling-aid dialog: field by field, the aid of every user field of the
// open catalogue, with its pre-fill text or its value list. It edits
// Table_Aides directly; OK stores the aids in the catalogue's registry row,
// Annuler and the close box read them back from the stored text.
//
// Shown modally by the Edition menu; its loading lists the fields.

#include <QDialog>
#include <QString>
#include <vector>

#include "platform/forms/controlarray.h"
#include "search/aides_remplissage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// What the dialog keeps of each listed field, at the index of its entry.
struct Info_Champ {
    int Type = 0;      // the field's type code
    int Taille = 0;    // the maximum length of a Text field
    int Position = 0;  // its position in the card table: its entry of Table_Aides
};

class EtablirLiens : public QDialog {
  public:
    explicit EtablirLiens(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void LC_Click();
    void Olien_Click(int genre);
    void Combo_Click();
    // A key typed in the pre-fill text; true when it was taken here.
    bool Text_KeyPress(int touche, const QString& texte);
    void Text_LostFocus();
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QListWidget* LC = nullptr;
    QGroupBox* Frame1 = nullptr;
    platform::forms::ControlArray<QRadioButton> Olien;
    QLineEdit* Text = nullptr;
    QComboBox* Combo = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    std::vector<Info_Champ> Infos_Champs;

    // The close box and Escape throw the changes away too.
    void reject() override;
    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // Shows kind k for the selected field and makes it its kind.
    void Montrer_Aide(int genre);
    // The aid of the field of an LC entry; nullptr for a field without one.
    Aide_Champ* Aide(int entree);
    int Entree_Choisie() const;
    bool Listes_Existent() const;
};
