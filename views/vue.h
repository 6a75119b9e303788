#pragma once

// The view form of the open catalogue: one at a time, an MDI child of the
// main window, of the view kind Type_Vue (1 typed card, 2 model-based card,
// 3 list, 4 thumbnails), loaded, refreshed after every change of cards or set,
// and unloaded.

#include <QWidget>
#include <functional>

// Mode 1 loads the form of the current view kind when the set has cards and
// none is loaded (falling back to all cards when the set is empty); any other
// mode commits the field being edited and unloads it. The main window is
// disabled meanwhile.
void Charger_Vue(int mode);

// Re-reads the current set into the loaded view; an empty set falls back to
// all cards without a message; with no card left in the catalogue the view is
// unloaded and the counts shown are 0. The menus follow in every case.
void Rafraichir_Vue();
// How many times the view was read again since start-up: a handler that
// moved the set for a while knows from it whether the set is still its own.
extern int Nb_Rafraichissements;

// Hides the toolbar and the status bar and gives the main window its caption
// without a catalogue, "ORVANTEL".
void Masquer_Barres();

// The loaded form of a view kind, nullptr when none is.
QWidget* Forme_Vue(int genre);

// What every view form shares: it is an MDI child of the main window, its
// load (Form_Load) opens and shows the current set, and the forms of kinds 1,
// 2 and 4 clear their own Vue_Chargee flag when they go.
class Forme_Vue_Base : public QWidget {
  public:
    Forme_Vue_Base(int genre, bool efface_drapeau);
    ~Forme_Vue_Base() override;
    int Genre() const { return genre_; }
    virtual void Form_Load() = 0;

  protected:
    // Runs the steps of a load. An error shows the common error box and
    // gives false; the caller then unloads and calls Abandonner.
    static bool Etapes_Chargement(const std::function<void()>& etapes);
    // The form goes after a failed load (with its sub-window, if any), once
    // the current event is over.
    void Abandonner();

  private:
    int genre_;
    bool efface_drapeau_;
};
