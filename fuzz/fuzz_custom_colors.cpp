// Reads arbitrary bytes as a custom-colour text. Whatever it reads, the 16 colours format to a line
// of at most 143 bytes that reads back to the same 16 colours.

#include "controls/colorpicker/tintabel.h"
#include "tools/offscreen/offscreen_qt.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    // Kept for the whole run: libFuzzer never returns to a place that could end it.
    static auto* s_qt = new offscreen::QtStart((*argv)[0]);
    (void)s_qt;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CTintabel button;
    button.SetCustomColors(text.c_str());
    const CString line = button.GetCustomColors();
    if (line.GetLength() < 111 || line.GetLength() > 143)
        std::abort();
    CTintabel again;
    again.SetCustomColors(line);
    if (std::memcmp(button.m_crCustom, again.m_crCustom, sizeof button.m_crCustom) != 0)
        std::abort();
    return 0;
}
