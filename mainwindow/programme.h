#pragma once

#include "core/edition.h"

// Runs one of the programs: the application object, the main window and its
// event loop. Returns the process exit code.
int Lancer_Programme(int argc, char** argv, Edition edition);
