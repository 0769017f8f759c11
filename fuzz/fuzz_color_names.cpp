// Parses arbitrary bytes as a colour string. A parsed value is a colour (top byte 0) or a system
// colour of the table; reading it out never fails.

#include "renderer/color_names.h"
#include "win32/gdi.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int s_argc = 1;
    static char s_name[] = "fuzz_color_names";
    static char* s_argv[] = {s_name, nullptr};
    static QGuiApplication* s_app = new QGuiApplication(s_argc, s_argv);
    (void)s_app;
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
