// The documents benchmarks, each beside the floor it is measured against.

#include <cstdio>

#include "testsupport/bench_main.h"

int main(int argc, char** argv) {
    return testsupport::runBenchmarks(argc, argv, [](const testsupport::RatioReporter& releve) {
        if (const double r =
                releve.ratio("Stocker_Converti/real_time", "Copier_Et_Imagette/real_time");
            r > 0) {
            std::printf("Storing a 4000x3000 JPEG / plain copy and thumbnail: ratio %.2f\n", r);
        }
        if (const double r = releve.ratio("Acquisition_Automatique/iterations:2/real_time",
                                          "Imagettes_Une_A_Une/iterations:2/real_time");
            r > 0) {
            std::printf(
                "Automatic acquisition / the same thumbnails one after another: ratio %.2f (limit "
                "0.6 "
                "with four cores or more)\n",
                r);
        }
        if (const double r = releve.ratio("Chercher_Non_References/iterations:3/real_time",
                                          "Parcours_Et_Lecture_Nus/iterations:3/real_time");
            r > 0) {
            std::printf(
                "Unreferenced pictures / bare walk of the tree and reads of the path columns: "
                "ratio "
                "%.2f (limit 2)\n",
                r);
        }
    });
}
