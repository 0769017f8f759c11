#pragma once

// The tooltip control (class "tooltips_class32"): tools are windows or rectangles of a window; the
// owner relays its mouse messages (TTM_RELAYEVENT) and the tip shows after the mouse rests on a tool.
// Tools may share window and id: all are kept, the tip is the first whose rectangle holds the
// pointer, and the messages that name a tool by id act on the first with that id.

#include "win32/user.h"

#define TOOLTIPS_CLASSA "tooltips_class32"

constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_ADDTOOLA = WM_USER + 4;
constexpr UINT TTM_DELTOOLA = WM_USER + 5;
constexpr UINT TTM_NEWTOOLRECTA = WM_USER + 6;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_UPDATETIPTEXTA = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_POP = WM_USER + 28;

constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;

constexpr WPARAM TTDT_AUTOMATIC = 0;
constexpr WPARAM TTDT_RESHOW = 1;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;

constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;

struct TOOLINFOA
{
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;    // the window that holds the tool (the rectangle's coordinates are its client's)
    UINT_PTR uId; // the tool's id, or with TTF_IDISHWND the tool's window
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
using TOOLINFO = TOOLINFOA;

#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA
#define TTM_NEWTOOLRECT TTM_NEWTOOLRECTA

namespace win32 {
// Registers the tooltip class (CreateWindowEx of TOOLTIPS_CLASSA does it too).
void RegisterToolTipClass();
} // namespace win32
