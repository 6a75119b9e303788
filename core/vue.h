#pragma once

// The view form of the open catalogue, and the bars shown with it.

// Mode 1 loads the view form of the current view kind when none is loaded;
// any other mode unloads the loaded view form. The view forms are not there
// yet: loading does nothing and unloading clears the loaded flags.
void Charger_Vue(int mode);

// Hides the toolbar and the status bar and gives the main window its caption
// without a catalogue, "ORVANTEL".
void Masquer_Barres();
