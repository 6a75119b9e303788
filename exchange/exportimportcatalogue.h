#pragma once

// The folder chooser of every copy to or from a volume: a drive list, a
// folder list and OK / Annuler, with a caption and prompt by mode.
//
// The caller sets Mode_Choix_Dossier (0 export of a catalogue, 1 import of an
// export folder, 2 target of a CD-ROM master, 3 send documents to a volume,
// 4 folder of the unreferenced-picture search) and may set Dossier_Echange,
// the folder the lists start on; it then shows the form modally. Afterwards
// Choix_Dossier_Ok tells whether OK was pressed, and Dossier_Echange holds
// the chosen folder, always ending with "/". Annuler, Esc and the close box
// give false and leave Dossier_Echange as it was.

#include <QDialog>
#include <QListWidget>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

extern int Mode_Choix_Dossier;
extern bool Choix_Dossier_Ok;

// A folder list: the folders from the root down to the open one, then the
// folders inside it; a double click opens a folder.
class Liste_Dossiers : public QListWidget {
  public:
    explicit Liste_Dossiers(QWidget* parent = nullptr);
    const QString& Path() const { return chemin_; }
    // Opens a folder; one that cannot be read raises platform::Error with the
    // copy-error policy's number and the list stays as it was.
    void Fixer_Path(const QString& dossier);

  private:
    QString chemin_;
};

class ExportImportCatalogue : public QDialog {
  public:
    explicit ExportImportCatalogue(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void Disque_Change();
    void Repertoire_DblClick(const QString& dossier);
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Disque = nullptr;
    QLabel* Label3 = nullptr;
    Liste_Dossiers* Repertoire = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QPushButton* Bouton_Annuler = nullptr;

    void done(int resultat) override;

  private:
    int disque_ = -1;
    bool repondu_ = false;
};
