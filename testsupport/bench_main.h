#pragma once

// The main of a benchmark program whose work needs the application object:
// runs the benchmarks asked for on the command line with the ratio
// reporter, then `report` prints the ratios from the times it kept; exits
// with 1 when a limit printed through Ligne was missed.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "testsupport/mesure_bench.h"
#include "testsupport/ratio_reporter.h"

namespace testsupport {

inline int runBenchmarks(int argc, char** argv,
                         const std::function<void(const RatioReporter&)>& report) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report(reporter);
    benchmark::Shutdown();
    return Fin();
}

}  // namespace testsupport
