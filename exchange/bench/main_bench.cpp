// The exchange benchmarks, each beside the bare work it is measured against.

#include "testsupport/bench_main.h"
#include "testsupport/mesure_bench.h"

namespace {

// Our best time, the bare best time and their ratio against its limit.
void Comparer(const testsupport::RatioReporter& releve, const char* quoi, const char* nous,
              const char* nu, double limite) {
    const auto a = releve.seconds.find(nous);
    const auto b = releve.seconds.find(nu);
    if (a == releve.seconds.end() || b == releve.seconds.end()) return;
    testsupport::Ligne(quoi, a->second * 1e3, b->second * 1e3, limite);
}

}  // namespace

int main(int argc, char** argv) {
    return testsupport::runBenchmarks(argc, argv, [](const testsupport::RatioReporter& releve) {
        Comparer(releve, "Table copy of 200,000 cards / insert select",
                 "Copier_Table/iterations:3/real_time", "Insert_Select_Nu/iterations:3/real_time",
                 3);
        Comparer(releve, "dBASE import of 50,000 rows",
                 "Importer_DBF/iterations:1/repeats:3/real_time",
                 "Importer_Nu/iterations:1/repeats:3/real_time", 3);
        Comparer(releve, "Selective update of 20,000 cards, marking",
                 "Mettre_A_Jour_DBF/iterations:1/repeats:3/real_time",
                 "Mettre_A_Jour_Nu/iterations:1/repeats:3/real_time", 4);
    });
}
