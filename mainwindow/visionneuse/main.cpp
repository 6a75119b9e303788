/*
 * Runs Placer_Dossier_Visionneuse first, then the program in its Visionneuse edition.
 */
#include "mainwindow/programme.h"
#include "viewer/visionneuse.h"

int main(int argc, char** argv) {
    Placer_Dossier_Visionneuse();
    return Lancer_Programme(argc, argv, Edition::Visionneuse);
}
