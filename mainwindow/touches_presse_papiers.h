#pragma once

class Orvantel;

// Makes Ctrl+X, Ctrl+C and Ctrl+V reach the Edition menu's clipboard items
// while a text box of the active child window has the focus, which would
// otherwise take them as its own.
void Relier_Touches_Presse_Papiers(Orvantel* f);
