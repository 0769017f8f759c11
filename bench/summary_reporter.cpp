#include "summary_reporter.h"

#include "bench_texts.h"

#include <cstdio>
#include <ostream>

namespace bench {

namespace {

constexpr const char* kPeers[] = {"PangoMarkup", "PangoPrepared", "QTextDocument", "QTextDocumentPrepared",
                                  "QStaticTextRich"};

double ToNs(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kSecond:
        return value * 1e9;
    }
    return value;
}

std::string Ratio(double ours, double theirs)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fx", ours / theirs);
    return buf;
}

} // namespace

std::string FormatDuration(double ns)
{
    char buf[32];
    if (ns < 1e3)
        std::snprintf(buf, sizeof buf, "%.0f ns", ns);
    else if (ns < 1e6)
        std::snprintf(buf, sizeof buf, ns < 1e4 ? "%.2f us" : "%.1f us", ns / 1e3);
    else
        std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
    return buf;
}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports)
{
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        const std::string name = run.run_name.str();
        const double ns = ToNs(run.GetAdjustedRealTime(), run.time_unit);
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medianNs[name] = ns;
        else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
            m_singleNs[name] = ns;
    }
    ConsoleReporter::ReportRuns(reports);
}

double SummaryReporter::MedianNs(const std::string& name) const
{
    if (auto it = m_medianNs.find(name); it != m_medianNs.end())
        return it->second;
    if (auto it = m_singleNs.find(name); it != m_singleNs.end())
        return it->second;
    return -1;
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    PrintSummary(GetOutputStream());
}

void SummaryReporter::PrintSummary(std::ostream& out) const
{
    out << "\nMedian real time per draw into a " << kAreaWidth << " x " << kAreaHeight
        << " area; a ratio is Draw's time over the peer's (below 1: Draw is faster).\n";
    for (const BenchText& text : BenchTexts()) {
        const double ours = MedianNs("BM_Draw/" + text.name);
        if (ours <= 0)
            continue; // filtered out, or failed
        out << text.name << ": Draw " << FormatDuration(ours);
        const char* sep = "; ";
        for (const char* peer : kPeers) {
            const double theirs = MedianNs(std::string("BM_") + peer + "/" + text.name);
            if (theirs <= 0)
                continue;
            out << sep << Ratio(ours, theirs) << " " << peer;
            sep = ", ";
        }
        out << "\n";
    }

    const double hover = MedianNs("BM_HoverHitTest");
    if (hover > 0)
        out << "hover: " << FormatDuration(hover) << " per mouse move (three IsCursorOverLink calls)\n";

    out << "growth with text length (sample1, x4, x16):\n";
    std::string families[1 + std::size(kPeers)] = {"Draw"};
    std::copy(std::begin(kPeers), std::end(kPeers), families + 1);
    for (const std::string& family : families) {
        const double base = MedianNs("BM_" + family + "/sample1");
        if (base <= 0)
            continue;
        out << "  " << family << ": " << FormatDuration(base);
        for (const char* n : {"4", "16"}) {
            const double t = MedianNs("BM_" + family + "/sample1x" + n);
            if (t > 0)
                out << ", " << FormatDuration(t) << " (" << Ratio(t, base) << ")";
        }
        out << "\n";
    }
}

} // namespace bench
