// Reads arbitrary bytes as a custom-colour text. Whatever it reads, the 16 colours format to a line
// of at most 143 bytes that reads back to the same 16 colours.

#include "fuzz_qt.h"

#include "controls/colorpicker/tintabel.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtForFuzzing((*argv)[0]);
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
