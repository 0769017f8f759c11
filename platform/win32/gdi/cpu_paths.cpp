/*
 * Picks the pixel path that blending starts with, during static initialisation: the processor is
 * asked for AVX2, then the environment may name a narrower path. Later changes go through the same
 * test of what is available, so the stored path is one that can run.
 */
#include "cpu_paths.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace win32::gdi {

namespace {

bool Avx2Supported()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    __builtin_cpu_init(); // may run before the constructors that would call it
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool Has(BlendPath path)
{
    switch (path) {
    case BlendPath::Scalar:
        return true;
    case BlendPath::Sse2:
#ifdef __SSE2__
        return true;
#else
        return false;
#endif
    case BlendPath::Avx2:
        return detail::g_hasAvx2;
    }
    return false;
}

BlendPath Widest()
{
    return Has(BlendPath::Avx2) ? BlendPath::Avx2 : Has(BlendPath::Sse2) ? BlendPath::Sse2 : BlendPath::Scalar;
}

// Only an exact lower-case name counts. An unset, unknown or unavailable name falls back to the
// widest path: "avx2" without AVX2 gives Sse2 where that is built in.
BlendPath FromEnvironment()
{
    const QByteArray named = qgetenv("ORVANE_BLEND_PATH");
    for (const auto& [name, path] : {std::pair("scalar", BlendPath::Scalar), std::pair("sse2", BlendPath::Sse2),
                                     std::pair("avx2", BlendPath::Avx2)})
        if (named == name && Has(path))
            return path;
    return Widest();
}

} // namespace

// Asked once: the processor does not change, nor does the environment's choice.
const bool detail::g_hasAvx2 = Avx2Supported();
// Must stay defined after g_hasAvx2: initialisers run in order of definition, and Has() reads that
// flag.
int detail::g_blendPath = int(FromEnvironment());

BlendPath SetBlendPath(BlendPath path)
{
    if (Has(path))
        detail::g_blendPath = int(path);
    return ActiveBlendPath();
}

} // namespace win32::gdi
