/*
 * Runs one measurement in a newly started copy of this executable and returns what it prints. The
 * parent side spawns the child with its stdout on a pipe, reads to the end, then collects the exit
 * status. The child side parses its arguments, opens Qt and a window, builds one contender's
 * drawer and prints plain figures: nanoseconds for a first draw, or resident sizes followed by the
 * total drawing time.
 */
#include "fresh_process.h"

#include "bench_window.h"
#include "benchmarks.h"
#include "line_generator.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

long ResidentKiB()
{
    // The second field counts resident pages: with 4096-byte pages, 2560 pages give 10240 KiB. An
    // unreadable file gives 0.
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The window is open and shown, and its show has been processed, before anything is timed.
struct ChildSetup
{
    ChildSetup(char* argv0, const Contender& contender, const Area& area)
        : qt(argv0), window(area)
    {
        if (window.error()) {
            error = window.error();
            return;
        }
        QCoreApplication::processEvents();
        drawer = contender.make(area, window.hdc(), &error);
    }

    // Declaration order matters: Qt must exist before the window, and the drawer is destroyed
    // before the window whose DC it was given.
    QtStart qt;
    BenchWindow window;
    Drawer drawer;
    const char* error = nullptr;
};

int FirstDraw(char* argv0, const Contender& contender, const Area& area)
{
    ChildSetup setup(argv0, contender, area);
    if (!setup.drawer) {
        std::fprintf(stderr, "%s\n", setup.error ? setup.error : "cannot draw");
        return 1;
    }
    // Text is prepared before the clock starts, so only the drawer call is timed.
    const std::string text = In(SameLine(area), contender.lang);
    const Clock::time_point start = Clock::now();
    const bool drawn = setup.drawer(text);
    const Clock::time_point end = Clock::now();
    if (!drawn)
        return 1;
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(end - start).count()));
    return 0;
}

int Memory(char* argv0, const Contender& contender, const Area& area, long lines, Words words)
{
    ChildSetup setup(argv0, contender, area);
    // Fewer than 4 lines would make the quarter 0 and the modulo below divide by zero.
    if (!setup.drawer || lines < 4) {
        std::fprintf(stderr, "%s\n", setup.error ? setup.error : "cannot draw");
        return 1;
    }
    // The parent recognises the starting size by the key 0.
    std::printf("0 %ld\n", ResidentKiB());
    const long quarter = lines / 4;
    Clock::duration drawing{};
    for (long i = 0; i < lines; ++i) {
        // Making the line stays outside the timed span. With 100000 lines, sizes are printed after
        // 25000, 50000, 75000 and 100000.
        const BenchText line = MakeLine(std::uint64_t(i), area.baseHeight, words);
        const Clock::time_point start = Clock::now();
        const bool drawn = setup.drawer(In(line, contender.lang));
        drawing += Clock::now() - start;
        if (!drawn)
            return 1;
        if ((i + 1) % quarter == 0)
            std::printf("%ld %ld\n", i + 1, ResidentKiB());
    }
    std::printf("ns %lld\n", static_cast<long long>(std::chrono::nanoseconds(drawing).count()));
    return 0;
}

} // namespace

int ChildMain(int argc, char** argv)
{
    const std::string job = argc > 2 ? argv[2] : "";
    const Contender* contender = argc > 3 ? FindContender(argv[3]) : nullptr;
    const Area* area = argc > 4 ? Area::FromLabel(argv[4]) : nullptr;
    if (!contender || !area) {
        std::fprintf(stderr, "usage: %s %s first|memory FAMILY WxH/dprN [LINES [world]]\n", argv[0], kChildFlag);
        return 2;
    }
    if (job == "first" && argc == 5)
        return FirstDraw(argv[0], *contender, *area);
    if (job == "memory" && (argc == 6 || (argc == 7 && std::string(argv[6]) == "world")))
        return Memory(argv[0], *contender, *area, std::atol(argv[5]), argc == 7 ? Words::World : Words::Latin);
    std::fprintf(stderr, "unknown child job\n");
    return 2;
}

std::optional<std::string> RunFreshProcess(const std::vector<std::string>& args)
{
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    std::vector<std::string> all = {"orvanetest-bench", kChildFlag};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into the strings of the vector above, which must stay unchanged until
    // the spawn.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading, or read would never report end of
    // file.
    close(out[1]);
    std::string printed;
    if (spawned == 0) {
        char buf[4096];
        // Draining the pipe before waiting keeps a child with much output from blocking on a full
        // pipe.
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
            if (n > 0)
                printed.append(buf, std::size_t(n));
            else if (errno != EINTR)
                break;
        }
    }
    close(out[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal or non-zero exit discards even figures already printed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return printed;
}

} // namespace bench
