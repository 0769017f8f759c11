#pragma once

// Starting a program from an argument vector of raw bytes (no shell, no re-encoding).

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace win32::shell {

// Starts argv[0] (searched in PATH) in a session of its own, in `directory` when it is not empty.
// Nothing when it could not be started; a pid once it runs the program (a failed exec is reported
// here, not as an exit status).
std::optional<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& directory);

// Lets the started program run: it is reaped when it ends, by a thread of its own, so no caller
// waits for it and it leaves no zombie.
void ReapWhenDone(pid_t pid);

} // namespace win32::shell
