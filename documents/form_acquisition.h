#pragma once

// The acquisition dialog: one document taken from a file, the clipboard or
// the scanner (or none), shown above; for a new card, one editor per user
// field below. OK writes the new card, or stores the document into the
// current card (replace, add, insert).
//
// Before showing it the caller sets Mode_Acquisition, Operation_Document,
// Source_Courante, Acquisition_Auto and Copie_Fiche_Courante; afterwards it
// reads Acquisition_Annulee (false only when OK completed). Nb_Fiches and
// Total_Fiches grow by one for each new card written.

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

#include "documents/stockage_images.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "platform/forms/controlarray.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTimer;

namespace platform::imaging {
class PictureBox;
class VectorBox;
}  // namespace platform::imaging
namespace platform::scanner {
class Scanner;
}

// The scanner chosen with "Sélectionner", kept for the run ("" the first one
// SANE lists).
extern QString Scanner_Choisi;

// Moves a file into the storage folder under its name in lower case (a name
// already taken there gives the name of a plain copy); the original is
// deleted once its copy is whole. The new path, or the source itself when it
// already lies there or could not be moved.
QString Deplacer_Vers_Stockage(const QString& source);
// Tests stand a failing copy in for the move's (nullptr restores QFile::copy).
void Remplacer_Copie_Deplacement(bool (*copie)(const QString& source, const QString& cible));

class Acquisition : public QDialog {
  public:
    explicit Acquisition(QWidget* parent = nullptr);
    ~Acquisition() override;

    // ---- Events ----
    void Form_Load();
    // The captions of the buttons in the program's language.
    void Textes_Acquisition();
    void Timer1_Timer();
    void Bouton_Selectionner_Click();
    void Bouton_Acquerir_Click();
    void Bouton_Annuler_Click();
    void Bouton_OK_Click();
    void cScrollBar_Change();
    void ChampDonnees_GotFocus(int index);
    // True when the key is swallowed.
    bool ChampDonnees_KeyDown(int index, int touche, Qt::KeyboardModifiers etat);
    bool ChampDonnees_KeyPress(int index, const QString& texte, int touche);
    void ChampDonnees_LostFocus(int index);
    void ChampLogique_GotFocus(int index);
    void Form_QueryUnload();

    // ---- Field editors ----
    void Creer_Tab_Index_Type();
    // The column of the editor: kind 1 the Boolean column of that occurrence,
    // 10 the column of ChampDonnees(index), 12 the Memo column of that
    // occurrence; -1 when none.
    int Retrouve_Num_Champ(int genre, int index) const;
    // Opens Rs_Acquisition on the card table, begins the new record and
    // writes the editors into it (a value the field refuses leaves it Null).
    void Ecrire_Champs();

    // Stores the document (path S, kind K) into the current card: replace,
    // add or insert by Operation_Document. False when the card could not be
    // written (told; the files made for it removed, the card as it was).
    bool Ajouter_Document(platform::imaging::PictureBox& controle, const QString& chemin,
                          int nature);

    // One entry per column of the card table: kind (the type code, 0 for a
    // system field) and occurrence of that kind before it.
    std::vector<std::pair<int, int>> Tab_Index_Type;
    int Nb_Colonnes = 0;
    int Lignes_Visibles = 0;
    int Hauteur_Visible = 0;
    int Nature_Source = -1;
    // The source has been shown (the first tick has run).
    bool Source_Chargee = false;
    // A page is being scanned.
    bool Scan_En_Cours = false;

    // ---- Controls ----
    QTimer* Timer1 = nullptr;
    QWidget* statbox = nullptr;
    QWidget* statbox1 = nullptr;
    QWidget* statbox2 = nullptr;
    QWidget* statbox3 = nullptr;
    QPushButton* Bouton_Acquerir = nullptr;
    QPushButton* Bouton_Selectionner = nullptr;
    QFrame* Cadre = nullptr;
    platform::imaging::VectorBox* ImageFXVec = nullptr;
    platform::imaging::PictureBox* ImageAccu = nullptr;
    QLabel* labeldoc = nullptr;
    QPushButton* Bouton_Ok = nullptr;
    QPushButton* Bouton_Annuler = nullptr;
    QWidget* cFields = nullptr;
    platform::forms::ControlArray<QLabel> Nom_Champ;
    platform::forms::ControlArray<QLineEdit> ChampDonnees;
    platform::forms::ControlArray<QCheckBox> ChampLogique;
    platform::forms::ControlArray<QLabel> Label_Monnaie;
    QScrollBar* cScrollBar = nullptr;

    platform::db::Recordset Rs_Acquisition;

  protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Disposer_Fenetre();
    void Creer_Libelles();
    void Creer_Editeur(int colonne, int ligne);
    void Placer_Editeurs();
    void Dimensionner_Editeur(int colonne, int largeur_libelles);
    void Ordre_Tabulation();
    void Preremplir_Champs();
    void Placer_Ascenseur();
    int Compter_Editeurs(int colonne) const;
    int Premier_Editeur() const;
    int Dernier_Editeur() const;
    bool Editeur_Suivant(int index) const;
    bool Editeur_Precedent(int index) const;
    void Rendre_Visible(int haut);
    int Ligne(int colonne) const;
    QWidget* Editeur(int colonne) const;
    // The source is a file the automatic acquisition prepared ahead.
    bool Prepare_Attendu() const;
    // The OK sequence of a new card; false leaves the dialog open.
    bool Nouvelle_Fiche(const QString& source);
    // Scans one page off the interface thread into ImageAccu; false with the
    // error recorded on it.
    bool Scanner_Page();
    void Fermer(bool accepte);

    platform::db::TableDef Definition;
    // The thumbnail made ahead for the file shown; empty when none.
    Imagette_Preparee Imagette_Prete;
    Copie_Preparee Copie_Prete;
    platform::scanner::Scanner* Scanner_Actif = nullptr;
    bool Fermeture_Faite = false;
    bool Verification_En_Cours = false;
};
