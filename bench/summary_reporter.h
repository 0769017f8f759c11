#pragma once

// A console reporter that also keeps the median of every benchmark and, after the runs, prints the
// summary: for each text Draw's median and its ratio to each peer, the hover path, and how each
// contender's time grows with the text's length.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

    // The median of a benchmark in nanoseconds per iteration, or a negative value when it did not run.
    double MedianNs(const std::string& name) const;

private:
    void PrintSummary(std::ostream& out) const;

    std::map<std::string, double> m_medianNs;
    std::map<std::string, double> m_singleNs; // runs without repetitions, used when no median exists
};

// "6.1 us", "870 ns", "1.20 ms".
std::string FormatDuration(double ns);

} // namespace bench
