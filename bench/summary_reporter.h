#pragma once

// The display reporter of the benchmark: Google Benchmark's own for the format the command line
// asks for (the reporter it passes everything to), and after the runs a
// summary of medians in which each of Draw's figures is set against its peers on the same work,
// with the goals beside them. The summary goes to standard output under the console format and
// to standard error otherwise, so a JSON or CSV output stays a valid document.

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

namespace bench {

class SummaryReporter : public benchmark::BenchmarkReporter
{
public:
    SummaryReporter(benchmark::BenchmarkReporter* display, std::ostream& summary); // display: not owned

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // The median of a benchmark in nanoseconds per iteration, or a negative value when it did not run.
    double MedianNs(const std::string& name) const;
    // A user counter of a benchmark's (last) run, or a negative value.
    double Counter(const std::string& name, const std::string& counter) const;

private:
    void PrintSummary(std::ostream& out) const;
    void PrintSameLine(std::ostream& out) const;
    void PrintChanging(std::ostream& out) const;
    void PrintMemory(std::ostream& out) const;
    void PrintLabels(std::ostream& out) const;
    void PrintGrowth(std::ostream& out) const;

    benchmark::BenchmarkReporter* m_display;
    std::ostream& m_summary;
    std::map<std::string, double> m_medianNs;
    std::map<std::string, double> m_singleNs; // runs without repetitions, used when no median exists
    std::map<std::string, std::map<std::string, double>> m_counters;
};

// "6.1 us", "870 ns", "1.20 ms".
std::string FormatDuration(double ns);

} // namespace bench
