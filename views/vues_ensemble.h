#pragma once

// The grid as the session loads it, until the view itself is built: an empty
// MDI child that opens the current set as the view does, so that the counts,
// the caption and the panels are right. The thumbnail pages: fiche_mosaique.h.

#include "core/vue.h"
#include "views/fiche_mosaique.h"
#include "views/fichemos.h"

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

// The column widths of the list model on a grid.
void Appliquer_Largeurs(QWidget* grille);
