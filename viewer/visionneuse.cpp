/*
 * Moves the whole process, not one window, into the program folder.
 */
#include "viewer/visionneuse.h"

#include <QDir>

#include "platform/folders/folders.h"

void Placer_Dossier_Visionneuse() { QDir::setCurrent(platform::folders::programDir()); }
