// The benchmark program: Draw against Pango markup and Qt's rich text on the same areas and fonts,
// with repetitions, then a summary of medians and ratios (see SummaryReporter). Started with the
// child flag, it is one fresh process of a case that needs one (see fresh_process.h).

#include "bench_window.h"
#include "benchmarks.h"
#include "fresh_process.h"
#include "summary_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool HasFlag(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], bench::kChildFlag) == 0)
        return bench::ChildMain(argc, argv);

    bench::QtStart qt(argv[0]);

    // Defaults that keep a whole run within a few minutes and give medians; flags given on the
    // command line win.
    std::vector<std::string> defaults;
    if (!HasFlag(argc, argv, "--benchmark_repetitions"))
        defaults.push_back("--benchmark_repetitions=7");
    if (!HasFlag(argc, argv, "--benchmark_min_time"))
        defaults.push_back("--benchmark_min_time=0.05");
    if (!HasFlag(argc, argv, "--benchmark_display_aggregates_only") &&
        !HasFlag(argc, argv, "--benchmark_report_aggregates_only"))
        defaults.push_back("--benchmark_display_aggregates_only=true");
    std::vector<char*> args(argv, argv + argc);
    for (std::string& flag : defaults)
        args.insert(args.begin() + 1, flag.data());
    int benchArgc = int(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 2;

    bench::RegisterDrawBenchmarks();
    bench::RegisterPangoBenchmarks();
    bench::RegisterQtTextBenchmarks();
    bench::RegisterChangingBenchmarks();
    bench::RegisterLabelBenchmarks();

    // Google Benchmark's own reporter for --benchmark_format and its colour and counter flags.
    benchmark::BenchmarkReporter* display = benchmark::CreateDefaultDisplayReporter();
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(display) != nullptr;
    bench::SummaryReporter reporter(display, console ? std::cout : std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
