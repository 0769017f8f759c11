#include "cpu_paths.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

namespace win32::gdi {

namespace {

bool Avx2()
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
        return HasAvx2();
    }
    return false;
}

BlendPath Widest()
{
    return Has(BlendPath::Avx2) ? BlendPath::Avx2 : Has(BlendPath::Sse2) ? BlendPath::Sse2 : BlendPath::Scalar;
}

BlendPath FromEnvironment()
{
    const QByteArray named = qgetenv("ORVANE_BLEND_PATH");
    for (const auto& [name, path] : {std::pair("scalar", BlendPath::Scalar), std::pair("sse2", BlendPath::Sse2),
                                     std::pair("avx2", BlendPath::Avx2)})
        if (named == name && Has(path))
            return path;
    return Widest();
}

// Asked once: the processor does not change, nor does the environment's choice.
const bool g_hasAvx2 = Avx2();
BlendPath g_blendPath = FromEnvironment();

} // namespace

bool HasAvx2()
{
    return g_hasAvx2;
}

BlendPath ActiveBlendPath()
{
    return g_blendPath;
}

BlendPath SetBlendPath(BlendPath path)
{
    if (Has(path))
        g_blendPath = path;
    return g_blendPath;
}

} // namespace win32::gdi
