#pragma once

// Starting a program from an argument vector of raw bytes (no shell, no re-encoding).

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace win32::shell {

// Starts argv[0] (searched in PATH) in a session of its own, in `directory` when it is not empty.
// Nothing when it could not be started.
std::optional<pid_t> Spawn(const std::vector<std::string>& argv, const std::string& directory);

// The exit status (128 + the signal for a killed program) once it ends within `timeoutMs`;
// nothing when it is still running, and it is then reaped in the background when it ends.
std::optional<int> WaitOrLetRun(pid_t pid, int timeoutMs);

} // namespace win32::shell
