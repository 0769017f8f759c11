#pragma once

// A bounded monkey test of the whole program: the real main dialog (colour pickers, palette,
// colour dialog, sample-text window, About box, links) driven by a seeded stream of random user
// actions. The stream comes from the seed alone, so a failing seed can be run again; the modal
// answerer runs on a timer, so the exact interleaving with modal loops may differ between runs.

#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace monkey {

// What the monkey did, for the report at the end and for the watchdog's dump: the last actions in
// order and how often each kind ran.
class ActionLog
{
public:
    explicit ActionLog(std::uint64_t seed) : m_seed(seed) {}

    void Record(const std::string& kind, const std::string& detail);
    // Marks that an action (or an answer to a modal) completed: the watchdog measures from here.
    void Progress();
    // The last actions, oldest first, with the seed; safe from the watchdog thread.
    std::string Dump() const;
    std::map<std::string, int> Counts() const;
    std::uint64_t Seed() const { return m_seed; }
    std::int64_t MillisSinceProgress() const;

private:
    static constexpr std::size_t kKept = 100;
    std::uint64_t m_seed;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_last;
    std::size_t m_next = 0;
    std::uint64_t m_total = 0;
    std::map<std::string, int> m_counts;
    std::atomic<std::int64_t> m_lastProgress{0};
};

// A thread that aborts the process, printing the seed and the last actions, when no action has
// completed for `limitMs`: a hang in a modal loop or in drawing never returns to the test.
class Watchdog
{
public:
    Watchdog(const ActionLog& log, std::int64_t limitMs);
    ~Watchdog();

private:
    const ActionLog& m_log;
    std::int64_t m_limitMs;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// Markup as a user (or a fuzzer) might type it: tags, attributes, entities, plain and non-ASCII
// words, bytes that are not UTF-8, now and then past 1000 bytes.
std::string RandomMarkup(std::mt19937_64& rng);
// Short printable markup for typing key by key.
std::string RandomTypedMarkup(std::mt19937_64& rng);

// How long to run and from which seed: the command line (--seconds=N or --seconds N, --seed=N)
// over the environment (ORVANE_MONKEY_SECONDS, ORVANE_MONKEY_SEED); by default 120 seconds and a
// fresh seed. A value that is not a whole number in range, or an option that is neither of these
// nor GoogleTest's, is refused: `error` says which.
struct RunOptions
{
    int seconds = 120;
    std::uint64_t seed = 0;
    std::string error;
};
RunOptions ReadRunOptions();

inline int Uniform(std::mt19937_64& rng, int lo, int hi)
{
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}
inline bool Chance(std::mt19937_64& rng, double p)
{
    return std::bernoulli_distribution(p)(rng);
}

} // namespace monkey
