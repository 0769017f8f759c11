#pragma once

// What the process holds in memory, for the monkey's report: a creep that no leak checker sees
// (memory still reachable but growing) shows as a heap that keeps growing over a long run.

#include <cstddef>
#include <string>

namespace monkey {

struct MemoryUse
{
    std::size_t heapInUse = 0; // bytes handed out by malloc and not yet freed
    std::size_t resident = 0;  // the process's resident set in bytes

    static MemoryUse Now();
    std::string ToString() const;
};

} // namespace monkey
