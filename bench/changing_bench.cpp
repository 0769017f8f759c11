// The draws users cause beyond a repeat, each contender on its whole path (Draw, Pango's full
// markup path, QTextDocument's setHtml and draw): typing, distinct lines, a stream of lines that
// never repeat, in English and in the world's other scripts, the first draw in a fresh process,
// and resident memory after many distinct lines.

#include "bench_window.h"
#include "benchmarks.h"
#include "fresh_process.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

namespace bench {

namespace {

// Children per repetition of a first-draw case: each starts Qt and opens a window, so few.
constexpr int kFirstDrawIterations = 3;
constexpr long kMemoryLines = 100000;

void Changing(benchmark::State& state, const Contender* contender, const std::string* changingCase,
              const Area* area)
{
    BenchWindow window(*area);
    const char* error = window.error();
    Drawer draw = error ? Drawer() : contender->make(*area, window.hdc(), &error);
    if (!draw) {
        state.SkipWithError(error ? error : "cannot draw");
        return;
    }
    TextFeed feed(*changingCase, *area, contender->lang);
    bool drawn = draw(feed.Next());
    for (auto _ : state) {
        if (feed.Spent()) {
            state.PauseTiming();
            feed.Refill();
            state.ResumeTiming();
        }
        drawn &= draw(feed.Next());
    }
    if (!drawn)
        state.SkipWithError("a text was not drawn");
}

void FirstDraw(benchmark::State& state, const Contender* contender, const Area* area)
{
    for (auto _ : state) {
        const std::optional<std::string> printed = RunFreshProcess({"first", contender->family, area->Label()});
        long long ns = printed ? std::atoll(printed->c_str()) : 0;
        if (ns <= 0) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(double(ns) * 1e-9);
    }
}

// Counters: the resident size at the start (window open, nothing drawn) and how far each
// quarter of the lines has taken it above the start, in MB; the time is that of all draws.
void Memory(benchmark::State& state, const MemoryCase* m)
{
    for (auto _ : state) {
        std::vector<std::string> args = {"memory", m->family, m->area->Label(), std::to_string(kMemoryLines)};
        if (m->words == Words::World)
            args.push_back("world");
        const std::optional<std::string> printed = RunFreshProcess(args);
        if (!printed) {
            state.SkipWithError("the child process failed");
            break;
        }
        std::istringstream in(*printed);
        std::string key;
        long startKiB = -1;
        long long ns = 0;
        while (in >> key) {
            if (key == "ns") {
                in >> ns;
                continue;
            }
            long kib = 0;
            in >> kib;
            const long lines = std::atol(key.c_str());
            if (lines == 0) {
                startKiB = kib;
                state.counters["start_MB"] = double(kib) / 1024;
            } else {
                state.counters["at" + std::to_string(lines / 1000) + "k_MB"] = double(kib - startKiB) / 1024;
            }
        }
        if (startKiB < 0 || ns <= 0) {
            state.SkipWithError("the child process printed no figures");
            break;
        }
        state.SetIterationTime(double(ns) * 1e-9);
    }
}

} // namespace

const std::vector<Contender>& FullPathContenders()
{
    static const std::vector<Contender> contenders = {
        {"Draw", Lang::Markup, MakeDrawDrawer},
        {"PangoMarkup", Lang::Pango, MakePangoDrawer},
        {"QTextDocument", Lang::Html, MakeQTextDocumentDrawer},
    };
    return contenders;
}

const std::vector<MemoryCase>& MemoryCases()
{
    static const std::vector<MemoryCase> cases = {
        {"Draw", &FrameArea()},
        {"PangoMarkup", &FrameArea()},
        {"Draw", &Areas().back()},
        {"Draw", &FrameArea(), Words::World},
        {"PangoMarkup", &FrameArea(), Words::World},
        {"Draw", &Areas().back(), Words::World},
    };
    return cases;
}

std::string MemoryCase::Name() const
{
    return std::string("BM_") + family + (words == Words::World ? "/memory100k_world" : "/memory100k") +
           area->Suffix();
}

const Contender* FindContender(const std::string& family)
{
    for (const Contender& c : FullPathContenders()) {
        if (family == c.family)
            return &c;
    }
    return nullptr;
}

void RegisterChangingBenchmarks()
{
    for (const Contender& c : FullPathContenders()) {
        const std::string family = std::string("BM_") + c.family + "/";
        for (const std::string& changingCase : ChangingCases()) {
            for (const Area& area : Areas())
                benchmark::RegisterBenchmark((family + changingCase + area.Suffix()).c_str(), Changing, &c,
                                             &changingCase, &area);
        }
        for (const Area& area : Areas())
            benchmark::RegisterBenchmark((family + "first" + area.Suffix()).c_str(), FirstDraw, &c, &area)
                ->UseManualTime()
                ->Iterations(kFirstDrawIterations);
    }
    // Memory for Draw at the frame and where its glyphs are largest (800 x 40 at ratio 2), and
    // Pango's at the frame beside it, in English and in other scripts; one run each, since a run
    // is long.
    for (const MemoryCase& m : MemoryCases()) {
        benchmark::RegisterBenchmark(m.Name().c_str(), Memory, &m)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(1)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace bench
