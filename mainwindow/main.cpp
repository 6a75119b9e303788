/*
 * Runs the program as the Principale edition and returns its result.
 */
#include "mainwindow/programme.h"

int main(int argc, char** argv) { return Lancer_Programme(argc, argv, Edition::Principale); }
