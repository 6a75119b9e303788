#pragma once

// The full-screen window, in two uses chosen by Mode_Plein_Ecran before it is
// shown modally:
// - "SCENARIO": the slide show. It walks through the current set of cards on
//   a record set and a document list of its own (Documents_Travail), shows
//   each picture of each card alone, fitted to the screen, with the captions
//   and the sound the settings ask for, and moves on by timer, key or mouse.
//   The current card, its document list, the views' sets and the set mode
//   are left as they were; only Nchamp, and MessageAff for a catalogue
//   without user fields, may be corrected.
// - anything else: the single picture. It shows the picture (as the image
//   window holds it, unsaved changes and display settings included) or the
//   drawing of the image window's controls given to the constructor, until
//   any key or click.
//
// The show is a sequence of steps driven by the window's timers and input
// events: each step loads the next entry and, once a picture is displayed,
// the show rests until the wait ends (Pret) or a stop is asked (Arret).

#include <QDialog>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/recordset.h"

class QTimer;

namespace platform::imaging {
class PictureBox;
}
namespace platform::texteffects {
class VectorView;
}

// "SCENARIO" for the slide show; any other value for the single picture.
extern QString Mode_Plein_Ecran;

// Plays a card's sound; tests put in their own (nullptr restores Jouer_Son).
void Remplacer_Lecteur_Son(std::function<void(const QString&)> lecteur);
// The draw of random order, a number in [0, 1); tests put in their own
// (nullptr restores the program's generator).
void Remplacer_Tirage_Scenario(std::function<double()> tirage);

// Where a picture of `image` pixels stands on a screen of `ecran` pixels
// (twips_x and twips_y twips a pixel) in a window of `fenetre` pixels, in
// pixels. The show (agrandir false) reduces a picture to the room left but
// never enlarges it; the single picture (agrandir true) also enlarges it. A
// drawing takes two thirds of the screen either way. 900 twips of the
// screen's height are kept out of the room.
QRectF Cadre_Image_Ecran(QSize image, QSize ecran, QSize fenetre, double twips_x, double twips_y,
                         bool agrandir, bool vectoriel);

class PleinEcran : public QDialog {
  public:
    // The single-picture use shows what these controls of the image window
    // hold (either may be null).
    explicit PleinEcran(QWidget* parent = nullptr,
                        const platform::imaging::PictureBox* image = nullptr,
                        const platform::texteffects::VectorView* dessin = nullptr);
    ~PleinEcran() override;

    // ---- Events ----
    void Form_Load();
    void Form_Unload();
    void Timer1_Timer();
    void Minuteur_Timer();
    // A character key (27 Escape, 9 Tab …) on the window or the picture.
    void Form_KeyPress(int code);
    // A mouse button released on the window, the picture, the drawing or a
    // caption box.
    void Form_MouseUp(Qt::MouseButton bouton);

    // ---- Procedures ----
    void Ouvrir_Selection_Scenario();
    void Champ_Message();
    void Init_Ordre();
    bool Document_Suivant();
    void Derouler_Scenario();
    void Ajuster_Image_Ecran(bool Agrandir);
    void Afficher_Message();
    void Afficher_Nom_Image();
    // True when the show goes on at once (a stop was asked meanwhile);
    // otherwise the show rests until an input or the timer ends the wait.
    bool Attendre_Pas();

    // ---- Controls ----
    platform::imaging::PictureBox* AccuSoft1 = nullptr;
    platform::texteffects::VectorView* FXVec1 = nullptr;
    QTimer* Timer1 = nullptr;    // starts the show once the window is up
    QTimer* Minuteur = nullptr;  // the seconds of a wait in timer mode
    QLabel* PictureMessage = nullptr;
    QLabel* Picturenimage = nullptr;

    // ---- State ----
    bool Mode_Scenario = false;
    bool Arret = false;
    bool Pret = false;
    bool Sens_Avant = true;
    platform::db::Recordset Rs_Scenario;
    int Nb_Fiches_Scenario = 0;
    int Position_Fiche = 0;
    // Random order: the visit number of each record (index 0 unused), and the
    // records in the order of their visits.
    std::vector<int> Visites;
    std::vector<int> Historique;
    int Nb_Visitees = 0;
    int Rang_Visite = 0;
    int Secondes_Ecoulees = 0;
    int Index_Document = 0;
    QString Texte_Message;
    QString Nom_Image;
    QString Chemin_Image;

    // True once the show has ended or the window is unloaded.
    bool Termine() const { return decharge_; }
    // True while the show rests between two pictures.
    bool En_Attente() const { return en_attente_; }

    void done(int resultat) override;

  protected:
    bool event(QEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    // Takes steps until a picture is displayed and its wait begins, or the
    // show ends.
    void Continuer();
    // The wait is over or a stop was asked: the show goes on.
    void Reprendre();
    // Loads entry Index_Document of the working list into the hidden
    // controls; false when it is not to be shown. Errors are not shown.
    bool Charger_Entree();
    void Terminer();
    void Placer_Legende(QLabel* boite, const QString& texte, bool en_bas);
    void Charger_Image_Seule();

    const platform::imaging::PictureBox* source_image_;
    const platform::texteffects::VectorView* source_dessin_;
    bool en_attente_ = false;
    bool decharge_ = false;
    bool vectoriel_ = false;      // the entry shown is a drawing
    bool champ_present_ = false;  // Nchamp names a user field
    bool montre_dans_passe_ = false;
};
