#pragma once

// Opens the current card's picture in the external program of the options
// (ExterneChemin, used when ExterneOK) and waits for it to end. Without such
// a program an information box says so.
void Editer_Image_Externe();
