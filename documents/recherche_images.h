#pragma once

// The search of a folder tree for picture files that no card of any catalogue
// of the database names: the list, and taking chosen files into new cards or
// deleting them from the disk. Modal.

#include <QDialog>
#include <QSet>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class RechercheImages : public QDialog {
  public:
    explicit RechercheImages(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    // The first tick runs the search, so that the folder chooser comes up
    // once the dialog shows.
    void Timer1_Timer();
    // "Rechercher": the exchange folder chooser, which starts on and leaves
    // its choice in Dossier_Echange, then the walk.
    void Bouton_Lecteur_Click();
    void Bouton_Incorporer_Click();
    void Bouton_Supprimer_Click();
    void Bouton_OK_Click();

    // A picture file by its name's last three letters (".lv" in any case).
    static bool Est_Image(const QString& nom);
    // Walks the tree from the folder: each folder once, links to folders
    // not followed, hidden entries left out; each folder's listing read
    // before its subfolders are visited.
    void Parcourir_Dossier(const QString& dossier);
    // Lists the pictures of one folder ("/"-ended) that no card names.
    void Chercher_Non_References(const QString& dossier, const QStringList& noms);

    // ---- Controls ----
    QListWidget* LI = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Bouton_Incorporer = nullptr;
    QPushButton* Bouton_Supprimer = nullptr;
    QPushButton* Bouton_Lecteur = nullptr;
    QPushButton* Bouton_OK = nullptr;
    QTimer* Timer1 = nullptr;

  private:
    // Every path the cards name that a picture of `dossier` can be, read
    // once a search, lower-cased; false with the error told when a
    // catalogue could not be read. Within a walk only the paths that can lie
    // in the walk's folder are kept, and the paths read serve every folder
    // under it.
    bool Lire_References(const QString& dossier);
    void Ajouter_Entree(const QString& chemin);

    QSet<QString> references_;
    bool references_lues_ = false;
    bool references_valides_ = false;
    // The folder of the walk in progress, and the folder the paths read
    // cover ("" for every path), both "/"-ended.
    QString racine_;
    QString racine_references_;
};
