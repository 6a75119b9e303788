#pragma once

// The dialogs of the access rights, shown modally from the Option menu.

#include "rights/admin_catalogue.h"
#include "rights/administrateur.h"
#include "rights/code_valid.h"
#include "rights/configgene.h"
#include "rights/identification.h"
#include "rights/parametres.h"
#include "rights/protect_fiche.h"
#include "rights/protection_fiche.h"
