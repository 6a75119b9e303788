#pragma once

// The grid and the thumbnail pages as the session loads them, until the views
// themselves are built: empty MDI children that open the current set as the
// views do, so that the counts, the caption and the panels are right.

#include "core/vue.h"

// The list grid (view kind 3); its flag is cleared by whoever unloads it.
class VGrille : public Forme_Vue_Base {
  public:
    VGrille();
    void Form_Load() override;
    // Hides the system columns and gives the value-list columns their button.
    void ReinitGrille();
    // The set the grid shows: its data control reads this query again and
    // the grid is redrawn.
    void Changer_Source(const QString& requete);
    QString Source;
    QWidget* DBGrid1 = nullptr;
};

// The thumbnail pages (view kind 4).
class FicheMosaique : public Forme_Vue_Base {
  public:
    FicheMosaique();
    void Form_Load() override;
};

// The column widths of the list model on a grid.
void Appliquer_Largeurs(QWidget* grille);
// The page that holds the current card, filled from Rs_Mosaique.
void Positionner_Mosaique();
void Remplir_Mosaique();
