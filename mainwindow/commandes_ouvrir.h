#pragma once

// The Open command of the Catalogue menu: the catalogue chosen in the
// open-catalogue dialog becomes the session's catalogue. A cancelled dialog
// changes nothing; the main window is usable again in every case.

class Orvantel;

void MC_OUVRIR_Click(Orvantel& f);
