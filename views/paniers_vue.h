#pragma once

class QTimer;

// The basket window follows the views: a view that opens shows it again
// (through its one-shot timer) when it was shown as the last view closed,
// and a view that closes records whether it was, at once, in the INI.

// Reads PaniersVisibles from the INI; when it is not 0 ticks the Window
// menu's basket item and starts `minuteur`, else unticks the item.
void Ouvrir_Paniers_Vue(QTimer& minuteur);

// The timer's tick: stops it and shows the basket window when there is one.
void Montrer_Paniers_Vue(QTimer& minuteur);

// Closing a view: the Window menu hidden; the basket window's place kept,
// PaniersVisibles 1 and the window closed when it was shown, else 0;
// PaniersVisibles written at once; the basket item unticked.
void Fermer_Paniers_Vue();
