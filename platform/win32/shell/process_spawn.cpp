/*
 * Starts programs with posix_spawnp and collects them in the background when they end. A pid from
 * Spawn should go to ReapWhenDone once, or the ended child stays a zombie.
 */
#include "process_spawn.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace win32::shell {

std::optional<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& directory)
{
    if (argv.empty() || argv[0].empty())
        return std::nullopt;
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the spawn call; the cast only fits
    // the parameter type of posix_spawnp.
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_init(&actions);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    pid_t pid = 0;
    // glibc reports a failed exec (no such program) as the result of the spawn itself.
    int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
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

} // namespace win32::shell
