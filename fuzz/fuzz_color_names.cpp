// Parses arbitrary bytes as a colour string. A parsed value is a colour (top byte 0) or a system
// colour of the table; reading it out never fails.

#include "fuzz_qt.h"

#include "renderer/color_names.h"
#include "win32/gdi.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtForFuzzing((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CColorNames color(text.c_str());
    const DWORD v = color.m_dwColor;
    if (v & SYSTEM_COLOR_FLAG) {
        if ((v & ~SYSTEM_COLOR_FLAG) > DWORD(COLOR_MENUBAR))
            std::abort();
    } else if (v > 0x00FFFFFF) {
        std::abort();
    }
    if (color.GetRGB() > 0x00FFFFFF)
        std::abort();
    return 0;
}
