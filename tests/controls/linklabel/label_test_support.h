#pragma once

// What the label tests share: recorders for the shell, the registry and started programs (so that
// a click opens nothing), the beeps the label gave, and pixel counts of a window's surface.

#include "support/recorded_desktop.h"
#include "win32/types.h"

#include <vector>

namespace label_test {

// The shell opens what it is given (42); no ".htm" opener is known, so a failed open stays failed.
class RecordedDesktop : public test_support::RecordedDesktop
{
public:
    RecordedDesktop() { shell.result = 42; }
};

// The MessageBeep calls made since the last clear (recorded through the window layer's beep sink).
std::vector<UINT>& Beeps();

// Pixels of the window's surface that are exactly `color`.
int CountPixels(HWND hwnd, COLORREF color);

// Whether the window's surface shows text of colour `ink` on `back`: at least a few strongly inked
// pixels, and every pixel that is not the background a mix of the two (antialiased edges).
bool InkedIn(HWND hwnd, COLORREF back, COLORREF ink);

} // namespace label_test
