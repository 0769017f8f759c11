#pragma once

// Cases that need a fresh process: the first draw after start-up, and memory after many lines.
// The parent run starts this program again with the child flag; the child starts Qt as the
// parent does, opens the area's window, does its one job and prints its figures.

#include <optional>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kChildFlag = "--orvane-bench-child";

// argv[1] is kChildFlag; then "first <family> <area label>" prints the first draw's time in
// nanoseconds, or "memory <family> <area label> <lines> [world]" prints "<lines drawn> <resident
// KiB>" lines, the first for 0 lines (before any draw), then "ns <time of all draws>"; with
// "world", the lines are of the world's other scripts.
int ChildMain(int argc, char** argv);

// This program run again with the child flag and these arguments: what it printed, or nothing
// when it could not be started or failed.
std::optional<std::string> RunFreshProcess(const std::vector<std::string>& args);

} // namespace bench
