// Window classes: a registry by name (without regard to case) with the built-in control classes.

#include "window_record.h"

#include "win32/commctrl.h"
#include "win32/gdi.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <map>

namespace win32::user {

namespace {

// Folding both stored and looked-up names to lower case is what makes "Button" and "BUTTON" reach
// the same entry.
std::string Key(const std::string& name)
{
    return QString::fromUtf8(name.c_str()).toLower().toStdString();
}

std::map<std::string, WindowClass>& Classes()
{
    static std::map<std::string, WindowClass> classes;
    return classes;
}

ATOM NextAtom()
{
    static ATOM atom = 0xC000;
    return atom++;
}

// A name given as an integer becomes text, so 32770 turns into "#32770", the name the dialog class
// is registered under. Null gives an empty string, which RegisterClassA refuses.
std::string ClassNameOf(LPCSTR name)
{
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(std::uintptr_t(name));
    return name;
}

void AddBuiltIn(const char* name, WNDPROC proc, LPCSTR cursor, int background)
{
    WindowClass c;
    c.name = name;
    c.wc.lpfnWndProc = proc;
    c.wc.hCursor = DefaultCursor(cursor);
    // The background is a system colour index plus one, the Win32 form for a class brush; the plus
    // one keeps colour 0 distinct from no brush.
    c.wc.hbrBackground = background ? reinterpret_cast<HBRUSH>(std::uintptr_t(background)) : nullptr;
    c.builtIn = true;
    Classes()[Key(name)] = c;
}

} // namespace

void RegisterBuiltInClasses()
{
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so that a call coming back here while they run returns at once
    // instead of recursing.
    done = true;
    AddBuiltIn("BUTTON", ButtonProc, MAKEINTRESOURCEA(32512), COLOR_BTNFACE + 1);
    AddBuiltIn("EDIT", EditProc, MAKEINTRESOURCEA(32513), COLOR_WINDOW + 1);
    AddBuiltIn("STATIC", StaticProc, MAKEINTRESOURCEA(32512), COLOR_BTNFACE + 1);
    // The dialog class ("#32770"): its procedure is DefDlgProc.
    AddBuiltIn("#32770", DefDlgProcA, MAKEINTRESOURCEA(32512), COLOR_BTNFACE + 1);
    win32::RegisterToolTipClass();
}

// The pointer leads into the map itself. Later registrations do not move it, but it dangles once
// UnregisterClassA erases the class.
const WindowClass* FindClass(const std::string& name)
{
    RegisterBuiltInClasses();
    auto it = Classes().find(Key(name));
    return it == Classes().end() ? nullptr : &it->second;
}

} // namespace win32::user

using namespace win32::user;

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    // The built-in classes go in first, so registering "button" finds the name taken and returns
    // 0.
    RegisterBuiltInClasses();
    if (!wc || !wc->lpfnWndProc || !wc->lpszClassName)
        return 0;
    std::string name = ClassNameOf(wc->lpszClassName);
    if (name.empty() || Classes().count(Key(name)))
        return 0;
    WindowClass c;
    c.name = name;
    c.wc = *wc;
    c.wc.lpszClassName = nullptr; // the record keeps its own copy of the name
    // No pointer to the caller's menu string is kept, so GetClassInfoA reports a null menu name.
    c.wc.lpszMenuName = nullptr;
    Classes()[Key(name)] = c;
    return NextAtom();
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    std::string name = ClassNameOf(className);
    auto it = Classes().find(Key(name));
    if (it == Classes().end() || it->second.builtIn)
        return FALSE;
    // A class with windows cannot go.
    bool inUse = false;
    Windows().forEach([&](std::uintptr_t, const Window& w) { inUse |= Key(w.className) == Key(name); });
    if (inUse)
        return FALSE;
    Classes().erase(it);
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* wc)
{
    const WindowClass* c = FindClass(ClassNameOf(className));
    if (!c || !wc)
        return FALSE;
    *wc = c->wc;
    // The record holds a null name pointer, so the caller gets back the one it passed in, integer
    // form included.
    wc->lpszClassName = className;
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR name, int maxCount)
{
    Window* w = Find(hwnd);
    if (!w || !name || maxCount <= 0)
        return 0;
    // One byte is held back for the terminator: "EDIT" with maxCount 4 is cut to "EDI" and returns
    // 3.
    int n = std::min<int>(int(w->className.size()), maxCount - 1);
    std::memcpy(name, w->className.data(), size_t(n));
    name[n] = 0;
    return n;
}
