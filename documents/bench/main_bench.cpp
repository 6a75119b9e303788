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
        const auto ms = [&releve](const char* nom) {
            const auto t = releve.seconds.find(nom);
            return t == releve.seconds.end() ? 0.0 : t->second * 1000;
        };
        if (const double nous = ms("Acquisition_Automatique/iterations:2/real_time"); nous > 0) {
            testsupport::Ligne("automatic acquisition of 200 photographs", nous,
                               ms("Imagettes_Nues/iterations:2/real_time"), 2.0);
        }
        // The bare side: the walk of the tree and one read of the path columns.
        const double nous = ms("Chercher_Non_References/iterations:3/real_time");
        const double nu = ms("Parcours_Et_Lecture_Nus/iterations:3/real_time");
        if (nous > 0 && nu > 0) {
            testsupport::Ligne("unreferenced pictures among 5,000 files", nous, nu, 2.0);
        }
    });
}
