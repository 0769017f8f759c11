#pragma once

// What the link tests share: a window class whose procedure records the messages it receives, and
// the recorded desktop, so that nothing is opened or run.

#include "renderer/markup_draw_params.h"
#include "support/recorded_desktop.h"
#include "win32/user.h"

#include <vector>

namespace links_test {

struct ReceivedMessage
{
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};

// Messages from WM_APP on that reached a window of the recording class.
std::vector<ReceivedMessage>& Received();

// Registers the class once; windows are popups at (x, y) of size cx x cy, shown.
HWND CreateRecordingWindow(int x = 100, int y = 120, int cx = 300, int cy = 80);

// A record as a host fills it for one frame: Arial at -13 in `rect`, the host's value `nID`.
void PrepareParams(MARKUP_DRAW_PARAMS& params, const RECT& rect, int nID);

// Draws `pszText` with `params` on a DC of `hWnd`'s client area, as a host's redraw does.
void DrawInto(HWND hWnd, const char* pszText, MARKUP_DRAW_PARAMS& params, BOOL bHover = FALSE);

using test_support::RecordedDesktop;

} // namespace links_test
