// String tables as C++ data, and the module handle of the program.

#include "window_record.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

std::map<UINT, std::string>& Strings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}

} // namespace

void RegisterStringResource(UINT id, LPCSTR text)
{
    if (text)
        Strings()[id] = text;
}

int LoadStringA(HINSTANCE, UINT id, LPSTR buffer, int maxCount)
{
    if (!buffer || maxCount <= 0)
        return 0;
    auto it = Strings().find(id);
    if (it == Strings().end()) {
        buffer[0] = 0;
        return 0;
    }
    int n = std::min(int(it->second.size()), maxCount - 1);
    std::memcpy(buffer, it->second.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

HINSTANCE GetModuleHandleA(LPCSTR name)
{
    // The program is one module; its handle is a fixed non-null value of the module kind.
    if (name)
        return nullptr;
    return win32::ToHandle<HINSTANCE>(win32::MakeHandleValue(win32::HandleKind::Module, 0, 1));
}
