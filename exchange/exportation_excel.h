#pragma once

// The export of the open catalogue's cards as delimited text for a
// spreadsheet: one line per card of the chosen set, in the catalogue's sort,
// with the chosen fields, separator, text delimiter, header lines, running
// numbers and reference column. Cards of protection level 3 are left out.
// The file is UTF-8 with CR LF line ends. Shown modally with the catalogue
// open; nothing to read afterwards.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class boite_dialogue_exportation_excel : public QDialog {
  public:
    explicit boite_dialogue_exportation_excel(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // ---- Controls ----
    QGroupBox* Frame1 = nullptr;
    QRadioButton* choix_tout = nullptr;
    QRadioButton* choix_marque = nullptr;
    QRadioButton* choix_selection = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* Check_Catalogue = nullptr;
    QCheckBox* Check_Nom = nullptr;
    QCheckBox* Check_Log = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QListWidget* List1 = nullptr;
    QCheckBox* Check_Num = nullptr;
    QCheckBox* Check_Reference = nullptr;
    QCheckBox* Check_Systeme = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

  private:
    // Writes the chosen set to `fichier`; failures go to the caller.
    void Exporter(const QString& fichier);
};

// Every text of the dialog in the program's language, and its two lists.
void Textes_Exportation_Excel(boite_dialogue_exportation_excel& boite);
