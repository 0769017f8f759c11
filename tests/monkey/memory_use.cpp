#include "memory_use.h"

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ORVANE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVANE_ASAN 1
#endif
#endif
#ifdef ORVANE_ASAN
// From the sanitizer runtime (gcc's and clang's); gcc installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstddef>
#include <cstdio>

namespace monkey {

MemoryUse MemoryUse::Now()
{
    MemoryUse use;
#ifdef ORVANE_ASAN
    // The sanitizer's allocator replaces malloc's arenas, which then report nothing.
    use.heapInUse = __sanitizer_get_current_allocated_bytes();
#else
    // mallinfo2 counts the arenas and the large mapped blocks; both are the program's heap.
    const struct mallinfo2 info = mallinfo2();
    use.heapInUse = info.uordblks + info.hblkhd;
#endif
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        unsigned long pages = 0, residentPages = 0;
        if (std::fscanf(f, "%lu %lu", &pages, &residentPages) == 2)
            use.resident = residentPages * std::size_t(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    return use;
}

std::string MemoryUse::ToString() const
{
    char text[96];
    std::snprintf(text, sizeof text, "heap in use %.1f MB, resident %.1f MB", heapInUse / 1e6, resident / 1e6);
    return text;
}

} // namespace monkey
