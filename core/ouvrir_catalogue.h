#pragma once

// The dialog in which the user picks a catalogue of the catalogue database,
// whatever is then done with it (open, restructure, delete, export, update).
// It lists the card tables but the open catalogue, shows for the chosen one
// its card count, the dates of its card table, its storage folder and a
// preview of its first card, lets its description be edited in place, and
// recounts the cards of all catalogues into Total_Fiches.
//
// The caller sets Titre_Dialogue_Catalogue, shows the dialog modally, then
// reads Choix_Catalogue_Valide and, when true, Catalogue_Choisi.

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <vector>

#include "platform/imaging/picturebox.h"

extern QString Titre_Dialogue_Catalogue;  // in: the caption of the caller's mode
extern bool Choix_Catalogue_Valide;       // out: ended with OK

class Ouvrir_catalogue : public QDialog {
  public:
    explicit Ouvrir_catalogue(QWidget* parent = nullptr);
    ~Ouvrir_catalogue() override;

    // ---- Events ----
    void Form_Load();
    void Form_QueryUnload();
    void Liste_catalogue_Click();
    void Liste_catalogue_DblClick();
    void Liste_catalogue_KeyUp(int touche);
    void Bouton_OK_Click();
    void Bouton_Annuler_Click();
    // False when the key is discarded.
    bool description_catalogue_KeyPress(int touche);
    void description_catalogue_LostFocus();
    void PreviewCheck_Click();

    // ---- Controls ----
    QListWidget* Liste_catalogue = nullptr;
    QLineEdit* NbFiches = nullptr;
    QLineEdit* Text1 = nullptr;  // creation date
    QLineEdit* Text2 = nullptr;  // last change
    QLineEdit* description_catalogue = nullptr;
    QLabel* RepStock = nullptr;
    QCheckBox* PreviewCheck = nullptr;
    QFrame* cadre = nullptr;
    platform::imaging::PictureBox* Gear1 = nullptr;
    QLabel* Label1 = nullptr;  // card count heading
    QLabel* Label2 = nullptr;  // creation date heading
    QLabel* Label3 = nullptr;  // last change heading
    QLabel* Label4 = nullptr;  // description heading
    QLabel* Label5 = nullptr;  // list heading
    QLabel* Label6 = nullptr;  // the database
    QLabel* Label7 = nullptr;  // totals
    QLabel* Label8 = nullptr;  // storage folder heading
    QPushButton* bouton_ok = nullptr;
    QPushButton* Bouton_annuler = nullptr;

    void done(int resultat) override;

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;

  private:
    struct Entree_Catalogue {
        int Nb_Fiches = 0;
        QString Date_Creation;
        QString Date_Modification;
        QString Description;
    };

    void Afficher_Totaux();
    void Afficher_Apercu();
    // The preview fills the inside of its frame.
    void Placer_Apercu();
    void Terminer(bool valide);
    // The row whose description is being edited; nullptr before any.
    Entree_Catalogue* Entree_Editee();

    std::vector<Entree_Catalogue> entrees_;
    int index_affiche_ = -1;
    int index_edite_ = -1;
    bool termine_ = false;
};
