#pragma once

#include <exception>

// The common error box for a failure caught in a view's handler: the
// program's numbered errors as they are, any other failure with its text.
void Signaler_Erreur(const std::exception& erreur);
