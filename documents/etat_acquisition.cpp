/*
 * Defines the acquisition mode shared across the program, initially an existing file.
 */
#include "documents/etat_acquisition.h"

int Mode_Acquisition = 0;
