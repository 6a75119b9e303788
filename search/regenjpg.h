#pragma once

// The JPEG compression rate (TauxJpeg: a JPEG written at rate R gets the
// quality 100 - R) and the regeneration of the JPEG pictures of a set of
// cards at that rate. Shown modally from the Utilities menu.
//
// Regeneration re-saves, once each, the files that hold the cards' first
// documents: the stored copy, or the source when the card keeps no copy (a
// user's original is never rewritten while a copy stands for it). A file
// qualifies when its extension is "jpg" (any case), it is no document of a
// non-picture type, and its content is JPEG. The files are collected on the
// interface thread and re-saved on all cores; each is replaced whole or left
// as it was, and those that failed are reported together at the end.

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/forms/controlarray.h"

// A file that could not be re-saved, and why.
struct Echec_Reenregistrement {
    QString Chemin;
    int Numero = 0;  // the layer's error number
    QString Raison;
};

// The distinct files the regeneration of a set (0 all cards, 1 marked, 2 the
// last search; nothing without a search) would re-save, in the order met.
QStringList Fichiers_Jpeg_Ensemble(int ensemble);

// Re-saves JPEG files at a quality (1 to 100) on all cores, one picture a
// worker; files whose content is not JPEG are left. `continuer`, when given,
// is asked by the workers before each file (from their threads): once it
// says no they take no more files. Returns the files that failed.
std::vector<Echec_Reenregistrement> Reenregistrer_Jpeg(const QStringList& fichiers, int qualite,
                                                       std::function<bool()> continuer = {});

class RegenJPG : public QDialog {
  public:
    explicit RegenJPG(QWidget* parent = nullptr);

    // ---- Events ----
    void Form_Load();
    void OptionS_Click(int index);
    void Slider1_Change();
    void Bouton_Apply_Click();
    void Bouton_quitter_Click();

    // ---- Procedures ----
    // Regenerates the set's JPEG files at rate `taux`; 0, 1 or 2, any other
    // set does nothing.
    void ModifTauxJpeg(int taux, int ensemble);
    // Re-saves one file at rate `taux` (a file whose content is not JPEG
    // is left); false with the error when it failed.
    static bool ModifieTaux(const QString& chemin, int taux, Echec_Reenregistrement& echec);

    // ---- Controls ----
    QGroupBox* FrameEnsemble = nullptr;
    platform::forms::ControlArray<QRadioButton> OptionS;
    QLabel* Label1 = nullptr;
    QSlider* Slider1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Bouton_Apply = nullptr;
    QPushButton* Bouton_quitter = nullptr;

    // The set Apply works on: 0 all cards, 1 marked, 2 the last search.
    int Ensemble = 0;

    void done(int resultat) override;

  private:
    bool ferme_ = false;
};
