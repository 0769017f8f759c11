// The benchmark program: Draw against Pango markup and Qt's rich text on the same area and fonts,
// with repetitions, then a summary of medians and ratios (see SummaryReporter).

#include "benchmarks.h"
#include "summary_reporter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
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

// The reporter is ours, so the colour flag is read here as Google Benchmark reads it for its own:
// "auto" (the default) colours a terminal only.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv)
{
    std::string colour = "auto";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_color=", 18) == 0)
            colour = argv[i] + 18;
    }
    const bool on = colour == "auto" ? isatty(STDOUT_FILENO) != 0
                                     : colour == "true" || colour == "yes" || colour == "1" || colour == "on";
    return on ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

} // namespace

int main(int argc, char** argv)
{
    // Draw needs a visible window; the offscreen platform gives one without a display.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    unsetenv("QT_FONT_DPI");
    unsetenv("QT_SCALE_FACTOR");
    // Qt complains on standard error without a private runtime folder.
    QTemporaryDir scratch;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((!runtime || !QDir(QString::fromLocal8Bit(runtime)).exists()) && scratch.isValid()) {
        const QString dir = scratch.filePath("runtime");
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);

    // Defaults that keep a whole run within a minute or two and give medians; flags given on the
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

    bench::SummaryReporter reporter(ConsoleOptions(argc, argv));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
