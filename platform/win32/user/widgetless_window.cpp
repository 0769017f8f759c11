// Windows that only stand for a drawing target: a record in the window table and nothing else, so
// that making one creates no widget and touches none of the application's settings.

#include "window_record.h"

#include "win32/surface.h"

HWND win32::CreateWidgetlessWindow()
{
    auto record = std::make_unique<user::Window>();
    record->style = WS_POPUP | WS_VISIBLE;
    HWND hwnd = ToHandle<HWND>(user::Windows().add(std::move(record)));
    if (user::Window* w = user::Find(hwnd))
        w->hwnd = hwnd;
    return hwnd;
}

BOOL win32::DestroyWidgetlessWindow(HWND hwnd)
{
    user::Window* w = user::Find(hwnd);
    if (!w || w->widget || !w->className.empty())
        return FALSE;
    // Its DCs stay valid handles for their ReleaseSurfaceDC, but draw nothing from now on.
    DetachSurfaceDCs(hwnd);
    user::Windows().remove(hwnd);
    return TRUE;
}
