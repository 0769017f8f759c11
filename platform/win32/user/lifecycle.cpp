// What goes with a window when it is destroyed, and the live counts for leak checks.

#include "window_record.h"

namespace win32::user {

void KillTimersOf(HWND hwnd);
int LiveTimers();
void ReleaseCaptureOf(HWND hwnd);
int LiveAccelerators();

void OnWindowDestroyed(HWND hwnd)
{
    ReleaseCaptureOf(hwnd);
    KillTimersOf(hwnd);
}

} // namespace win32::user

win32::UserCounts win32::LiveUserCounts()
{
    UserCounts c;
    c.windows = user::Windows().live();
    c.timers = user::LiveTimers();
    c.accelerators = user::LiveAccelerators();
    return c;
}
