/*
 * Creates windows for drawing, with one window class for each distinct combination of procedure,
 * background brush and cursor, reused by later windows of the same kind. DrawWindow takes its DC
 * from the finished window and gives it back before destroying the window. A failed registration
 * or creation comes out as a null handle, and no DC is then asked for.
 */
#include "tools/offscreen/draw_window.h"

#include <map>
#include <string>
#include <tuple>

namespace offscreen {

namespace {

// The class of a kind, registered the first time it is asked for.
const char* ClassOf(const DrawWindowKind& kind)
{
    static std::map<std::tuple<WNDPROC, HBRUSH, HCURSOR>, std::string> s_classes;
    const auto key = std::make_tuple(kind.proc, kind.background, kind.cursor);
    auto it = s_classes.find(key);
    if (it != s_classes.end())
        return it->second.c_str();
    // The map's size numbers the names, from OrvaneDrawWindow0 upwards. A failed registration adds
    // no entry, so its number is used again.
    std::string name = "OrvaneDrawWindow" + std::to_string(s_classes.size());
    WNDCLASSA wc{};
    wc.lpfnWndProc = kind.proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = kind.background;
    wc.hCursor = kind.cursor;
    wc.lpszClassName = name.c_str();
    if (!RegisterClassA(&wc))
        return nullptr;
    return s_classes.emplace(key, std::move(name)).first->second.c_str();
}

} // namespace

HWND CreateDrawWindow(const RECT& rect, const DrawWindowKind& kind, DWORD style, int show)
{
    const char* pszClass = ClassOf(kind);
    if (!pszClass)
        return nullptr;
    HWND hwnd = CreateWindowExA(0, pszClass, "", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (hwnd)
        ShowWindow(hwnd, show);
    return hwnd;
}

DrawWindow::DrawWindow(const RECT& rect, const DrawWindowKind& kind) : m_hwnd(CreateDrawWindow(rect, kind))
{
    if (m_hwnd)
        m_hdc = GetDC(m_hwnd);
}

DrawWindow::~DrawWindow()
{
    if (m_hdc)
        ReleaseDC(m_hwnd, m_hdc);
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

} // namespace offscreen
