// The monkey's log, its watchdog, its markup generator and its run settings.

#include "monkey.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace monkey {

namespace {

// The steady clock never steps back when the system time is changed, so a clock correction can't
// pass for a hang. Only differences between two readings mean anything.
std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// N is deduced from the array, so a table can grow or shrink without a count to keep in step. Any
// such change also changes what an old seed replays.
template <std::size_t N> const char* Pick(std::mt19937_64& rng, const char* const (&table)[N])
{
    return table[Uniform(rng, 0, int(N) - 1)];
}

// The empty name gives "<>" and "</>"; "a href" and "font color" give a tag that already carries
// an attribute without a value.
const char* const kTags[] = {"a", "b", "big",  "font", "i",  "s", "small", "sub",    "sup",
                             "u", "B", "FONT", "x",    "br", "p", "",      "a href", "font color"};
const char* const kAttrNames[] = {"color", "bgcolor", "face", "size", "href", "COLOR", "Size", "x", ""};
// AppendPiece tests just the first byte of a value when it must stay printable, so a value with a
// high byte further in would slip through.
const char* const kAttrValues[] = {"red",
                                   "#00FF00",
                                   "#12345",
                                   "#GGHHII",
                                   "rgb(1,2,3)",
                                   "darkslategray",
                                   "transparent",
                                   "Arial",
                                   "Times New Roman",
                                   "Comic Sans MS",
                                   "NoSuchFace",
                                   "",
                                   "-3",
                                   "+2",
                                   "7",
                                   "99999999999",
                                   "http://example.org/a?b=1&c=2",
                                   "app:WM_APP_COMMAND1",
                                   "app:WM_APP_COMMAND2",
                                   "app:nothing",
                                   "mailto:someone@example.org",
                                   "\"quoted\"",
                                   "'single'",
                                   "a\"b",
                                   "--option",
                                   "javascript:x",
                                   "https://example.org/wiki/Nymph",
                                   "file:///etc/passwd",
                                   "\x80\xFF"};
const char* const kEntities[] = {"&amp;",   "&lt;",   "&gt;",    "&quot;", "&nbsp;", "&copy;",       "&reg;",
                                 "&times;", "&euro;", "&trade;", "&#65;",  "&#x41;", "&#999999;",    "&#0;",
                                 "&bogus;", "&",      "&#",      "&#x;",   "&amp",   "&times;&copy;"};
const char* const kWords[] = {"Hello",
                              "world",
                              " ",
                              "  ",
                              "link",
                              "Nymph",
                              "\xC3\xA9t\xC3\xA9",
                              "\xE2\x82\xAC",
                              "\xF0\x9F\x98\x80",
                              "\xE4\xB8\xAD\xE6\x96\x87",
                              "\t",
                              "<<",
                              ">",
                              "<",
                              "\"",
                              "'",
                              "=",
                              "/",
                              "</",
                              "<!--",
                              "-->"};
// Bytes that are not (complete) UTF-8: a stray continuation, a truncated lead, overlongs, 0xFF.
const char* const kBadBytes[] = {"\x80",     "\xC3", "\xE2\x82",     "\xF0\x9F\x98",
                                 "\xC0\xAF", "\xFF", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80",
                                 "\x96",     "\xA9"};

// Pieces are appended with no regard to what stands before them, so tags need not nest or close.
// With printable set, cases 5 and 6 are out of range and the output is plain ASCII. The sequence
// of draws from rng is what a seed replays: one draw more or less here shifts everything generated
// after it.
void AppendPiece(std::mt19937_64& rng, std::string& out, bool printable)
{
    switch (Uniform(rng, 0, printable ? 4 : 6)) {
    case 0: { // an opening tag with attributes
        out += '<';
        out += Pick(rng, kTags);
        for (int n = Uniform(rng, 0, 2); n > 0; --n) {
            out += ' ';
            out += Pick(rng, kAttrNames);
            if (Chance(rng, 0.8)) {
                out += '=';
                const char* v = Pick(rng, kAttrValues);
                const bool quote = Chance(rng, 0.6);
                if (quote)
                    out += '"';
                // The cast matters where char is signed: there "\x80" would be negative and never
                // reach 0x80. An empty value is fine, as v[0] is then its terminating NUL.
                out += printable && static_cast<unsigned char>(v[0]) >= 0x80 ? "x" : v;
                // One opened quote in ten stays open, so the value runs on into whatever follows.
                if (quote && Chance(rng, 0.9))
                    out += '"';
            }
        }
        if (Chance(rng, 0.9))
            out += '>';
        break;
    }
    case 1:
        out += "</";
        out += Pick(rng, kTags);
        out += '>';
        break;
    case 2:
        out += Pick(rng, kEntities);
        break;
    case 3:
    case 4:
        // Two case labels share this, so text comes up in 2 of 5 printable pieces and 2 of 7
        // others. The fixed word stands in for kWords, which holds a tab and multi-byte
        // characters.
        out += printable ? "word" : Pick(rng, kWords);
        break;
    case 5:
        out += Pick(rng, kBadBytes);
        break;
    default: // a long run, so that texts pass the 1000 bytes one draw uses
        // One byte is repeated, not the whole literal. Indexes 0 to 5 reach its six bytes and stop
        // before the NUL; 4 and 5 give a run of lone C3 or A9 bytes, which is not UTF-8.
        out += std::string(std::size_t(Uniform(rng, 100, 1200)), "aW<&\xC3\xA9"[Uniform(rng, 0, 5)]);
        break;
    }
}

} // namespace

// m_last is a ring of the latest kKept lines, and m_next is the slot to write next. Once the ring
// is full that slot holds the oldest line. Were kKept 3, a fourth record would leave #4, #2, #3
// with m_next at 1. The counts, unlike the lines, cover the whole run.
void ActionLog::Record(const std::string& kind, const std::string& detail)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostringstream line;
    line << '#' << ++m_total << ' ' << kind;
    if (!detail.empty())
        line << ' ' << detail;
    if (m_last.size() < kKept)
        m_last.push_back(line.str());
    else
        m_last[m_next] = line.str();
    m_next = (m_next + 1) % kKept;
    ++m_counts[kind];
}

// The limit applies to the gap between two calls, so a single slow action that outlasts it counts
// as a hang even if it would have finished.
void ActionLog::Progress()
{
    m_lastProgress = NowMs();
}

std::int64_t ActionLog::MillisSinceProgress() const
{
    return NowMs() - m_lastProgress;
}

// The watchdog calls this from its own thread while the test may be recording, hence the lock. The
// mutex is not recursive, so it must not be called with m_mutex held.
std::string ActionLog::Dump() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostringstream out;
    out << "monkey seed " << m_seed << " (replay: ORVANE_MONKEY_SEED=" << m_seed << "); last actions:\n";
    const std::size_t n = m_last.size();
    // Lines come out oldest first. Until the ring is full m_next equals n and the index is simply
    // i; after that it starts at the oldest slot. An empty log skips the loop, so there is no
    // modulo by zero.
    for (std::size_t i = 0; i < n; ++i)
        out << "  " << m_last[(m_next + i) % n] << '\n';
    return out.str();
}

// The copy lets the caller iterate without holding the lock.
std::map<std::string, int> ActionLog::Counts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_counts;
}

// The thread reads the log until the destructor has joined it, so the log must outlive the
// watchdog: declare it first.
Watchdog::Watchdog(const ActionLog& log, std::int64_t limitMs) : m_log(log), m_limitMs(limitMs)
{
    m_thread = std::thread([this] {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // m_stop is read again after the sleep, so a watchdog told to stop meanwhile does not
            // abort the process. Polling means a hang is noticed up to about 200 ms after the
            // limit.
            if (!m_stop && m_log.MillisSinceProgress() > m_limitMs) {
                std::fprintf(stderr, "monkey: no action completed for %lld ms: a hang\n%s",
                             static_cast<long long>(m_limitMs), m_log.Dump().c_str());
                std::fflush(stderr);
                // The stuck thread can't be made to return, so the whole process ends here,
                // without running destructors.
                std::abort();
            }
        }
    });
}

// The flag has to be set before the join, or the loop would never end. The join may wait for the
// rest of one 200 ms sleep.
Watchdog::~Watchdog()
{
    m_stop = true;
    m_thread.join();
}

std::string RandomMarkup(std::mt19937_64& rng)
{
    std::string out;
    for (int n = Uniform(rng, 0, 25); n > 0; --n)
        AppendPiece(rng, out, false);
    return out;
}

// At least one piece is drawn and no printable piece is empty, so the result never is, whereas
// RandomMarkup may return an empty string.
std::string RandomTypedMarkup(std::mt19937_64& rng)
{
    std::string out;
    for (int n = Uniform(rng, 1, 6); n > 0; --n)
        AppendPiece(rng, out, true);
    return out;
}

namespace {

// 604800, which fits the int that holds the seconds.
constexpr std::uint64_t kMaxSeconds = 7 * 24 * 3600;

// The process's own arguments: Qt is started with the program name alone, so QCoreApplication
// never sees them.
std::vector<std::string> CommandLine()
{
    // The arguments stand here with a NUL after each. Where the file can't be opened the list is
    // empty, and only the environment variables count.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');)
        args.push_back(arg);
    return args;
}

// What GoogleTest reads (or answers with its help) and leaves in place.
bool IsGoogleTestFlag(const std::string& arg)
{
    return arg.rfind("--gtest_", 0) == 0 || arg == "--help" || arg == "-h" || arg == "-?" || arg == "/?";
}

// The whole text must be digits: "60s", " 5", "+5" and "-1" are refused, and so is a number too
// big for 64 bits. The value max itself is accepted.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t max)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value > max)
        return std::nullopt;
    return value;
}

} // namespace

// Environment variables are read first and options replace them, the last one winning. Values are
// checked only after that, so a bad variable does no harm when an option overrides it. When error
// is set the other fields may be unchecked defaults, so callers must look at it first.
RunOptions ReadRunOptions()
{
    RunOptions options;
    options.seed = (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    // A non-empty where marks the setting as given and is also the text quoted in errors. The code
    // below relies on the order: seconds at 0, seed at 1.
    struct Setting
    {
        const char* option;
        const char* variable;
        std::string value;
        std::string where;
    } settings[] = {{"--seconds", "ORVANE_MONKEY_SECONDS", {}, {}}, {"--seed", "ORVANE_MONKEY_SEED", {}, {}}};
    // A variable that is set but empty counts as not set.
    for (Setting& s : settings)
        if (const char* value = std::getenv(s.variable); value && *value) {
            s.value = value;
            s.where = std::string(s.variable) + "=" + value;
        }
    const std::vector<std::string> args = CommandLine();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (IsGoogleTestFlag(args[i]))
            continue;
        bool bKnown = false;
        // Both "--seed=5" and "--seed 5" are taken; the second form moves i on to the value. A
        // bare "--seed" at the end matches neither branch and is reported as unknown.
        for (Setting& s : settings) {
            const std::string prefix = std::string(s.option) + "=";
            if (args[i].rfind(prefix, 0) == 0)
                s.value = args[i].substr(prefix.size());
            else if (args[i] == s.option && i + 1 < args.size())
                s.value = args[++i];
            else
                continue;
            s.where = std::string(s.option) + "=" + s.value;
            bKnown = true;
        }
        if (!bKnown) {
            options.error = "unknown option '" + args[i] + "' (the monkey takes --seconds=N and --seed=N)";
            return options;
        }
    }
    if (!settings[0].where.empty()) {
        const auto seconds = WholeNumber(settings[0].value, kMaxSeconds);
        // Zero would let the test pass without a single action.
        if (!seconds || *seconds == 0) {
            options.error = settings[0].where + ": not a whole number of seconds from 1 to " + std::to_string(kMaxSeconds);
            return options;
        }
        options.seconds = int(*seconds);
    }
    if (!settings[1].where.empty()) {
        // Zero is a valid seed. With this maximum the range check can't fail; from_chars itself
        // reports a number of 2^64 or more.
        const auto seed = WholeNumber(settings[1].value, UINT64_MAX);
        if (!seed) {
            options.error = settings[1].where + ": not a seed (a whole number below 2^64)";
            return options;
        }
        options.seed = *seed;
    }
    return options;
}

} // namespace monkey
