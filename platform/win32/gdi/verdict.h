#pragma once

// Whether a shortcut gives what Qt gives (a face's masks its pixels, a pair of characters its
// shaping): found out once, by asking Qt, and then kept.

#include <cstdint>

namespace win32::gdi {

enum class Verdict : std::uint8_t
{
    Unknown,
    Same,
    Differs,
};

} // namespace win32::gdi
