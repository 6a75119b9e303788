#pragma once

class Imageur;

// The captions of the image window in the user's language: its title and
// its menus. Called once by the window's load.
void Textes_Imageur(Imageur& f);
