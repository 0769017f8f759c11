#pragma once

// Which vector instructions the drawing layer's pixel loops use. Every path gives the same
// pixels; the blend path can be chosen (ORVANE_BLEND_PATH=scalar, sse2 or avx2 in the
// environment, or SetBlendPath), so that tests hold each one to Qt's pixels.

namespace win32::gdi {

namespace detail {
// Set once, before main (cpu_paths.cpp); read on every blend and fill, so inline.
extern const bool g_hasAvx2;
extern int g_blendPath;
} // namespace detail

// Whether the processor runs AVX2 instructions (and this build has code for them).
inline bool HasAvx2()
{
    return detail::g_hasAvx2;
}

enum class BlendPath
{
    Scalar,
    Sse2,
    Avx2,
};

// The path coverage is blended with: the widest the processor and the build have, or the one
// ORVANE_BLEND_PATH names if they have it.
inline BlendPath ActiveBlendPath()
{
    return BlendPath(detail::g_blendPath);
}
// Chooses the path from here on, when the processor and the build have it; returns the path
// now active.
BlendPath SetBlendPath(BlendPath path);

} // namespace win32::gdi
