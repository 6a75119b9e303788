#pragma once

// Edits the picture of the active card form's frame in the external program
// of the options (ExterneChemin, used when ExterneOK) and waits for it to
// end. When the program changed the file, the frame shows it again and, for
// the card's first document, the card gets a new thumbnail. Nothing for a
// protected card; an information box when no program is set or found.
void Editer_Image_Externe();
