/*
 * Sits between Google Benchmark and its display reporter: it passes the calls on and files times
 * and counters under each benchmark's registered name as they go by. At the end Finalize has
 * PrintSummary look the figures up again, by names put together from family, case and area, and
 * print them as ratios against the peers. A figure that was not recorded reads as -1, and the
 * printing methods use that to leave out a line or a peer. The names built here must therefore
 * match the registered ones exactly, or a result drops out of the summary without a message.
 */
#include "summary_reporter.h"

#include "bench_area.h"
#include "bench_texts.h"
#include "benchmarks.h"

#include <cstdio>
#include <initializer_list>

namespace bench {

namespace {

// In the order they are printed, prepared peers first. The names lack the BM_ prefix, which is
// added at each lookup.
constexpr const char* kSameLinePeers[] = {"PangoPrepared", "QStaticTextRich", "QTextDocumentPrepared",
                                          "PangoMarkup", "QTextDocument"};
constexpr const char* kFullPathPeers[] = {"PangoMarkup", "QTextDocument"};

// Each run reports in its own time unit, so times are brought to one unit before they are
// compared. The last return only serves a value outside the enumeration.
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

// Callers check first that the peer has a time above 0. 50 ns against 200 ns gives "0.25x".
std::string Ratio(double ours, double theirs)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fx", ours / theirs);
    return buf;
}

// Always signed, as in "+3.2 MB", because the figures are changes in memory, not totals.
std::string Megabytes(double mb)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%+.1f MB", mb);
    return buf;
}

// "goal <= 0.25x PangoMarkup: met", or nothing when the peer did not run.
std::string Goal(double ours, double theirs, double limit, const char* peer)
{
    // A missing time is -1, so this covers both a contender that did not run and a division by
    // zero.
    if (ours <= 0 || theirs <= 0)
        return "";
    char buf[96];
    // Judged on the unrounded ratio: 0.254 is shown as 0.25x elsewhere and still misses a limit of
    // 0.25. The limit prints without trailing zeros, so 2 stays "2x".
    std::snprintf(buf, sizeof buf, "goal <= %gx %s: %s", limit, peer, ours / theirs <= limit ? "met" : "not met");
    return buf;
}

// "  [goal ...; goal ...]" of the goals that apply, or nothing.
std::string Goals(std::initializer_list<std::string> goals)
{
    std::string out;
    // The first goal that applies opens the bracket and later ones follow a semicolon, so an empty
    // goal leaves no stray separator.
    for (const std::string& goal : goals) {
        if (!goal.empty())
            out += (out.empty() ? "  [" : "; ") + goal;
    }
    return out.empty() ? out : out + "]";
}

} // namespace

// Keeps about three digits: 850 gives "850 ns", 1234 gives "1.23 us", 12345 gives "12.3 us" and
// 2500000 gives "2.50 ms".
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

// The summary stream is written to only in Finalize, so it must outlive the run. The program
// passes standard error when the display is not the console one, which keeps machine-readable
// output unmixed.
SummaryReporter::SummaryReporter(benchmark::BenchmarkReporter* display, std::ostream& summary)
    : m_display(display), m_summary(summary)
{
}

// The display's answer is handed back because Google Benchmark does not run the benchmarks when it
// is false.
bool SummaryReporter::ReportContext(const Context& context)
{
    return m_display->ReportContext(context);
}

void SummaryReporter::ReportRuns(const std::vector<Run>& reports)
{
    for (const Run& run : reports) {
        // A failed run has no usable time. It is left out of the figures but still reaches the
        // display below.
        if (run.error_occurred)
            continue;
        // The registered name, without what Google Benchmark appends ("/iterations:3/manual_time").
        const std::string name = run.run_name.function_name;
        const double ns = ToNs(run.GetAdjustedRealTime(), run.time_unit);
        // With repetitions only the median aggregate counts, and the single runs are passed over.
        // Without them there is no aggregate, so the one run's time stands in.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medianNs[name] = ns;
        else if (run.run_type == Run::RT_Iteration && run.repetitions <= 1)
            m_singleNs[name] = ns;
        // Aggregates are excluded because their counters hold statistics, such as a standard
        // deviation, under the same names. With repetitions, the last run's values remain.
        if (run.run_type == Run::RT_Iteration) {
            for (const auto& [counter, value] : run.counters)
                m_counters[name][counter] = value.value;
        }
    }
    m_display->ReportRuns(reports);
}

// The display finishes first, since some formats write their closing part only here; the summary
// then follows complete output.
void SummaryReporter::Finalize()
{
    m_display->Finalize();
    PrintSummary(m_summary);
}

// A median is preferred to a single run. No real time is negative, so callers can test for a
// missing one with <= 0.
double SummaryReporter::MedianNs(const std::string& name) const
{
    if (auto it = m_medianNs.find(name); it != m_medianNs.end())
        return it->second;
    if (auto it = m_singleNs.find(name); it != m_singleNs.end())
        return it->second;
    return -1;
}

// Gives -1 both for an unknown benchmark and for a counter it did not set.
double SummaryReporter::Counter(const std::string& name, const std::string& counter) const
{
    auto it = m_counters.find(name);
    if (it == m_counters.end())
        return -1;
    auto c = it->second.find(counter);
    return c == it->second.end() ? -1 : c->second;
}

void SummaryReporter::PrintSummary(std::ostream& out) const
{
    out << "\nMedian real time per draw; a ratio is Draw's time over the peer's (below 1: Draw is faster).\n"
        << "Compare only ratios of one run.\n";
    PrintSameLine(out);
    PrintChanging(out);
    PrintMemory(out);
    PrintLabels(out);
    const double hover = MedianNs("BM_HoverHitTest");
    if (hover > 0)
        out << "hover: " << FormatDuration(hover) << " per mouse move (three IsCursorOverLink calls)\n";
    PrintGrowth(out);
}

// A repeat of the same text: Draw's caches hold everything, so the fair peers are the prepared
// ones, and the floor is a copy of the finished pixels.
void SummaryReporter::PrintSameLine(std::ostream& out) const
{
    // Shared by all calls of the lambda, so the heading appears once, and only if some line
    // follows it.
    bool header = false;
    auto line = [&](const std::string& label, const std::string& suffix, bool goals) {
        const double ours = MedianNs("BM_Draw/" + suffix);
        if (ours <= 0)
            return; // filtered out, or failed
        if (!header)
            out << "the same line at every draw, against the prepared peers:\n";
        header = true;
        out << "  " << label << ": Draw " << FormatDuration(ours);
        // The first ratio printed follows an equals sign and later ones a comma. When no peer ran,
        // the CopyFloor ratio gets the equals sign.
        const char* sep = " = ";
        for (const char* peer : kSameLinePeers) {
            const double theirs = MedianNs(std::string("BM_") + peer + "/" + suffix);
            if (theirs <= 0)
                continue;
            out << sep << Ratio(ours, theirs) << " " << peer;
            sep = ", ";
        }
        // The floor: the same pixels copied into the window.
        const double floor = MedianNs("BM_CopyFloor/" + suffix);
        if (floor > 0)
            out << sep << Ratio(ours, floor) << " CopyFloor";
        // A goal whose peer has no time comes back empty, and Goals leaves it out.
        if (goals)
            out << Goals({Goal(ours, MedianNs("BM_PangoPrepared/" + suffix), 0.33, "PangoPrepared"),
                          Goal(ours, floor, 2, "CopyFloor")});
        out << "\n";
    };
    for (const Area& area : Areas())
        line("sample1/" + area.Label(), "sample1" + area.Suffix(), true);
    // The other texts are looked up under their bare names, in the frame area only. sample1 is
    // skipped because the loop above has printed it for every area.
    for (const BenchText& text : BenchTexts(FrameArea().baseHeight)) {
        if (text.name != "sample1")
            line(text.name + "/" + FrameArea().Label(), text.name, false);
    }
}

// A changing text and the first draw: every contender on its whole path.
void SummaryReporter::PrintChanging(std::ostream& out) const
{
    bool header = false;
    // The first draw is not among the changing cases but is named and compared in the same way, so
    // it joins the list as the last one.
    std::vector<std::string> cases = ChangingCases();
    cases.push_back("first");
    for (const std::string& changingCase : cases) {
        for (const Area& area : Areas()) {
            const std::string suffix = changingCase + area.Suffix();
            const double ours = MedianNs("BM_Draw/" + suffix);
            if (ours <= 0)
                continue;
            if (!header)
                out << "changing text and the first draw in a fresh process, against the full paths:\n";
            header = true;
            out << "  " << changingCase << "/" << area.Label() << ": Draw " << FormatDuration(ours);
            const char* sep = " = ";
            for (const char* peer : kFullPathPeers) {
                const double theirs = MedianNs(std::string("BM_") + peer + "/" + suffix);
                if (theirs <= 0)
                    continue;
                out << sep << Ratio(ours, theirs) << " " << peer;
                sep = ", ";
            }
            // The first draw is allowed half of PangoMarkup's time, the changing texts a quarter.
            out << Goals({Goal(ours, MedianNs("BM_PangoMarkup/" + suffix), changingCase == "first" ? 0.5 : 0.25,
                               "PangoMarkup")})
                << "\n";
        }
    }
}

// Each case is one benchmark whose time covers all the draws and whose counters hold memory
// readings taken along the way.
void SummaryReporter::PrintMemory(std::ostream& out) const
{
    for (const MemoryCase& m : MemoryCases()) {
        const std::string name = m.Name();
        const double start = Counter(name, "start_MB");
        const double last = Counter(name, "at100k_MB");
        if (start < 0 || MedianNs(name) <= 0)
            continue;
        char figures[96];
        // The nanoseconds become microseconds and are then spread over the 100,000 lines: 500 ms
        // in all gives 5.0 us per line.
        std::snprintf(figures, sizeof figures, " above the start (%.1f MB), %.1f us per line;", start,
                      MedianNs(name) / 1e3 / 100000);
        out << "memory after 100,000 distinct lines" << (m.words == Words::World ? " of other scripts" : "") << ", "
            << m.family << "/" << m.area->Label() << ": "
            << Megabytes(last) << figures;
        for (const char* quarter : {"25", "50", "75", "100"})
            out << " " << quarter << "k " << Megabytes(Counter(name, std::string("at") + quarter + "k_MB"));
        // Flat: the last three quarters of the lines add next to nothing.
        const double rise = last - Counter(name, "at25k_MB");
        // A rise of up to 1 MB counts as flat. With +12.0 MB at 25k and +12.6 MB at 100k the rise
        // is 0.6, so the case is flat and, being under 16 MB, meets Draw's goal too.
        out << "; " << (rise <= 1.0 ? "flat" : "growing") << " (" << Megabytes(rise) << " after 25k)";
        if (std::string(m.family) == "Draw")
            out << "  [goal <= 16 MB and flat: " << (last <= 16 && rise <= 1.0 ? "met" : "not met") << "]";
        out << "\n";
    }
}

// A shown widget's repaint: MarkupLabel against QLabel with the same line as rich text.
void SummaryReporter::PrintLabels(std::ostream& out) const
{
    bool header = false;
    for (const char* labelCase : {"sample1", "typing"}) {
        for (const Area& area : Areas()) {
            const std::string suffix = labelCase + area.Suffix();
            const double ours = MedianNs("BM_MarkupLabel/" + suffix);
            const double theirs = MedianNs("BM_QLabel/" + suffix);
            if (ours <= 0)
                continue;
            if (!header)
                out << "a widget's repaint (typing: setText first), MarkupLabel against QLabel with the same "
                       "rich text:\n";
            header = true;
            out << "  " << labelCase << "/" << area.Label() << ": MarkupLabel " << FormatDuration(ours);
            // Without a QLabel time the line still shows MarkupLabel's own, with neither ratio nor
            // goal.
            if (theirs > 0)
                out << " = " << Ratio(ours, theirs) << " QLabel";
            out << Goals({Goal(ours, theirs, 0.25, "QLabel")}) << "\n";
        }
    }
}

// Here each family is measured against its own time for the plain sample1, not against Draw, so
// the ratios show how its cost scales.
void SummaryReporter::PrintGrowth(std::ostream& out) const
{
    out << "growth with text length (sample1, x4, x16, " << FrameArea().Label() << "):\n";
    std::vector<std::string> families = {"Draw"};
    families.insert(families.end(), std::begin(kSameLinePeers), std::end(kSameLinePeers));
    for (const std::string& family : families) {
        const double base = MedianNs("BM_" + family + "/sample1");
        if (base <= 0)
            continue;
        out << "  " << family << ": " << FormatDuration(base);
        // These complete names such as "sample1x4". A base of 100 ns and 380 ns for four times the
        // text print as "(3.80x)", slightly less than in proportion to the length.
        for (const char* n : {"4", "16"}) {
            const double t = MedianNs("BM_" + family + "/sample1x" + n);
            if (t > 0)
                out << ", " << FormatDuration(t) << " (" << Ratio(t, base) << ")";
        }
        out << "\n";
    }
}

} // namespace bench
