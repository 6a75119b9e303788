#pragma once

// Start-up of the viewer edition before its window: the working folder
// becomes the program folder, so that the relative paths of a CD-ROM
// master's cards (documents, thumbnails, sounds) name the copies beside the
// viewer wherever they are opened.
void Placer_Dossier_Visionneuse();
