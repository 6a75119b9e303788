#pragma once

// The dialogs of the access rights, shown modally from the Option menu.

#include "rights/administrateur.h"
#include "rights/identification.h"
#include "rights/parametres.h"
