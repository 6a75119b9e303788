#pragma once

// The dialogs of the access rights, shown modally from the Option menu.

#include "rights/admin_catalogue.h"
#include "rights/administrateur.h"
#include "rights/configgene.h"
#include "rights/identification.h"
#include "rights/parametres.h"
