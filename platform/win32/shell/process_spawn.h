#pragma once

// Starting a program from an argument vector of raw bytes (no shell, no re-encoding), and watching
// how it goes.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace win32::shell {

// Starts argv[0] (searched in PATH) in a session of its own, in `directory` when it is not empty,
// with no terminal: standard input, output and error are /dev/null, as for a Windows program started
// by a window. When this process has no session bus, the program is told there is none, so that
// nothing it runs can start one (see ProgramEnvironment). Nothing when it could not be started; a
// pid once it runs the program (a failed exec is reported here, not as an exit status).
std::optional<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& directory);

// The environment a started program gets: this process's, and when it names no session bus
// (DBUS_SESSION_BUS_ADDRESS unset or empty, and no socket at $XDG_RUNTIME_DIR/bus) an address that
// no D-Bus library can connect to, which also stops libdbus from autolaunching a bus of its own.
std::vector<std::string> ProgramEnvironment();

// Lets the started program run: it is reaped when it ends, by a thread of its own, so no caller
// waits for it and it leaves no zombie.
void ReapWhenDone(pid_t pid);

// Tells `done` how the started program `pid` went in its first `wait`: its wait status when it
// ended by then, else nothing (it still runs, and is reaped when it ends). `done` runs once, from
// the event loop of the calling thread, which is never held up: the program is looked at from a
// timer, without blocking. Without a Qt application there is no event loop to wait in: `done` then
// runs at once with nothing.
void WatchEarlyExit(pid_t pid, std::chrono::milliseconds wait,
                    std::function<void(std::optional<int> status)> done);

} // namespace win32::shell
