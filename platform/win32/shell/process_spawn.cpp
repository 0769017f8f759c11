#include "process_spawn.h"

#include <QCoreApplication>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace win32::shell {
namespace {

constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// No transport of this name exists, so a connection fails at once; an address that is set is never
// autolaunched.
constexpr char kNoBus[] = "DBUS_SESSION_BUS_ADDRESS=disabled:";

bool HasSessionBus()
{
    const char* address = std::getenv(kBusVariable);
    if (address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    struct stat st;
    return stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// How often the first moments of a started program are looked at.
constexpr std::chrono::milliseconds kWatchInterval{20};

} // namespace

std::vector<std::string> ProgramEnvironment()
{
    const bool noBus = !HasSessionBus();
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        // An empty address counts as none; it is replaced below.
        if (noBus && std::strncmp(*e, kBusVariable, sizeof kBusVariable - 1) == 0 &&
            (*e)[sizeof kBusVariable - 1] == '=')
            continue;
        env.emplace_back(*e);
    }
    if (noBus)
        env.emplace_back(kNoBus);
    return env;
}

std::optional<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& directory)
{
    if (argv.empty() || argv[0].empty())
        return std::nullopt;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env = ProgramEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    // glibc reports a failed exec (no such program) as the result of the spawn itself.
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return std::nullopt;
    return pid;
}

void ReapWhenDone(pid_t pid)
{
    std::thread([pid] {
        // A signal can interrupt the wait, which is then repeated; any other error ends the
        // thread.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

void WatchEarlyExit(pid_t pid, std::chrono::milliseconds wait, std::function<void(std::optional<int>)> done)
{
    if (!QCoreApplication::instance()) {
        ReapWhenDone(pid);
        done(std::nullopt);
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    auto* timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [timer, pid, deadline, done = std::move(done)] {
        int status = 0;
        pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0 && std::chrono::steady_clock::now() < deadline)
            return;
        // Stopped first: `done` may start another watch, or end the loop this timer runs in.
        timer->stop();
        timer->deleteLater();
        if (ended == pid) {
            done(status);
            return;
        }
        if (ended == 0)
            ReapWhenDone(pid);
        // Reaped by someone else (ECHILD): nothing is known of how it went, as for one still running.
        done(std::nullopt);
    });
    timer->start(kWatchInterval);
}

} // namespace win32::shell
