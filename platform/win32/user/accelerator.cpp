// Accelerator tables: registered as C++ data by resource id, loaded as handles, and matched against
// key-down messages.

#include "window_record.h"

#include <map>
#include <vector>

namespace win32::user {

namespace {

struct AcceleratorTable
{
    std::vector<ACCEL> entries;
    bool shared = false; // loaded from a resource: lives with the process, like the module's
};

HandleTable<AcceleratorTable>& Tables()
{
    static HandleTable<AcceleratorTable> table(HandleKind::Accel);
    return table;
}

std::map<UINT, std::vector<ACCEL>>& Resources()
{
    static std::map<UINT, std::vector<ACCEL>> r;
    return r;
}

} // namespace

// Counts only tables made by CreateAcceleratorTableA; shared ones cannot be destroyed by callers
// and would look like leaks.
int LiveAccelerators()
{
    int n = 0;
    Tables().forEach([&](std::uintptr_t, const AcceleratorTable& t) { n += t.shared ? 0 : 1; });
    return n;
}

} // namespace win32::user

using namespace win32::user;

void RegisterAcceleratorResource(UINT id, const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return;
    // Registering an id again replaces its entries for later loads, but a table already loaded
    // holds its own copy and stays as it was.
    Resources()[id] = std::vector<ACCEL>(entries, entries + count);
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name)
{
    // The id travels in the pointer value itself; a real string name is not looked up and gives
    // null.
    if (!name || !IS_INTRESOURCE(name))
        return nullptr;
    UINT id = UINT(std::uintptr_t(name));
    static std::map<UINT, HACCEL> loaded;
    // Repeated loads of an id return the same handle as long as its table is still found.
    if (auto it = loaded.find(id); it != loaded.end() && Tables().find(it->second))
        return it->second;
    auto r = Resources().find(id);
    if (r == Resources().end())
        return nullptr;
    auto t = std::make_unique<AcceleratorTable>();
    t->entries = r->second;
    t->shared = true;
    HACCEL h = win32::ToHandle<HACCEL>(Tables().add(std::move(t)));
    loaded[id] = h;
    return h;
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    auto t = std::make_unique<AcceleratorTable>();
    t->entries.assign(entries, entries + count);
    return win32::ToHandle<HACCEL>(Tables().add(std::move(t)));
}

BOOL DestroyAcceleratorTable(HACCEL accel)
{
    AcceleratorTable* t = Tables().find(accel);
    // A shared table is refused because its handle is handed to everyone who loads that id.
    if (!t || t->shared)
        return FALSE;
    Tables().remove(accel);
    return TRUE;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg)
{
    AcceleratorTable* t = Tables().find(accel);
    if (!t || !msg || !IsWindow(hwnd))
        return 0;
    bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
    bool charMsg = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
    if (!keyDown && !charMsg)
        return 0;
    // GetKeyState sets the high bit of its result while a key is down, which makes the value
    // negative.
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
         alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : t->entries) {
        bool virt = a.fVirt & FVIRTKEY;
        // Virtual-key entries match key-down messages only, and character entries match character
        // messages only, since wParam holds a different kind of code in each.
        if (virt != keyDown || a.key != msg->wParam)
            continue;
        // Modifiers must match exactly, so an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        // Character entries skip this test.
        if (virt && (bool(a.fVirt & FSHIFT) != shift || bool(a.fVirt & FCONTROL) != ctrl ||
                     bool(a.fVirt & FALT) != alt))
            continue;
        // A match for a disabled window ends the search without a command, and 0 tells the caller
        // the message was not handled.
        if (!IsWindowEnabled(hwnd))
            return 0;
        // The 1 in the high word marks the command as coming from an accelerator; a menu sends 0.
        // The handler runs before SendMessageA returns and may destroy the table, so the loop must
        // not go on after it.
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
