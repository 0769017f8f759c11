#pragma once

// The window layer: window classes, windows, messages, painting, timers, capture, focus, dialogs,
// accelerators, the system menu, metrics and the drawing of frame controls. Every window is a
// QWidget with a record in the window table; HWND values are handles into that table, so a
// destroyed window's handle is told from a live one (IsWindow answers FALSE).

#include "win32/types.h"
#include "win32/user_constants.h"

#include <functional>

class QImage;

using LONG_PTR = std::intptr_t;
using INT_PTR = std::intptr_t;
using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

constexpr LONG MAKELONG(WORD lo, WORD hi)
{
    return LONG(DWORD(lo) | (DWORD(hi) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi)
{
    return WPARAM(DWORD(lo) | (DWORD(hi) << 16));
}
// Zero-extended to the width of LPARAM, as Win32 does: a (-1, -1) pair reads 0xFFFFFFFF.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi)
{
    return LPARAM(DWORD(lo) | (DWORD(hi) << 16));
}
constexpr int GET_X_LPARAM(LPARAM l)
{
    return int(std::int16_t(LOWORD(std::uintptr_t(l))));
}
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return int(std::int16_t(HIWORD(std::uintptr_t(l))));
}
// A class or resource named by a number.
inline LPCSTR MAKEINTRESOURCEA(UINT id)
{
    return reinterpret_cast<LPCSTR>(std::uintptr_t(WORD(id)));
}
#define MAKEINTRESOURCE MAKEINTRESOURCEA
inline bool IS_INTRESOURCE(LPCSTR p)
{
    return (std::uintptr_t(p) >> 16) == 0;
}

struct WNDCLASSA
{
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground; // a brush, or (HBRUSH)(COLOR_xxx + 1) for a system colour
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;

struct CREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    std::uintptr_t itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct ACCEL
{
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

struct NONCLIENTMETRICSA
{
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
};
using NONCLIENTMETRICS = NONCLIENTMETRICSA;

struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// Classes.
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* wc);
int GetClassNameA(HWND hwnd, LPSTR name, int maxCount);

// Windows.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL ScreenToClient(HWND hwnd, LPPOINT pt);
BOOL ClientToScreen(HWND hwnd, LPPOINT pt);
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
HWND GetParent(HWND hwnd);
HWND GetWindow(HWND hwnd, UINT cmd);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
HWND WindowFromPoint(POINT pt);
HWND GetAncestorTopLevel(HWND hwnd);
BOOL IsChild(HWND parent, HWND hwnd);
BOOL SetWindowTextA(HWND hwnd, LPCSTR text);
int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount);
int GetWindowTextLengthA(HWND hwnd);
LONG_PTR GetWindowLongPtrA(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value);
inline LONG GetWindowLongA(HWND hwnd, int index)
{
    return LONG(GetWindowLongPtrA(hwnd, index));
}
inline LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    return LONG(SetWindowLongPtrA(hwnd, index, value));
}
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND GetDesktopWindow();
BOOL SetForegroundWindow(HWND hwnd);

// Messages.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
UINT RegisterWindowMessageA(LPCSTR name);
DWORD GetMessagePos();
LONG GetMessageTime();
void PostQuitMessage(int exitCode);
constexpr int GET_X_MSGPOS(DWORD pos)
{
    return int(std::int16_t(LOWORD(pos)));
}
constexpr int GET_Y_MSGPOS(DWORD pos)
{
    return int(std::int16_t(HIWORD(pos)));
}

// Painting.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL UpdateWindow(HWND hwnd);
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
// The display's DC for the driver "DISPLAY" (any case; device, output and mode must be null):
// GetDeviceCaps answers for the screen, DeleteDC deletes it. Drawing on it reaches no window.
// Any other driver (printers) gives null.
struct DEVMODEA;
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode);
HBRUSH GetSysColorBrush(int index);

// Timers.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// Capture, focus, keyboard.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);

// Dialogs. The templates are C++ data (see win32/dialog_template.h).
struct DialogTemplate;
HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcA(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND ctl, BOOL previous);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount);
LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// Accelerators: tables are registered as C++ data under a resource id.
void RegisterAcceleratorResource(UINT id, const ACCEL* entries, int count);
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL accel);
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, LPMSG msg);

// Menus (the system menu of dialogs).
HMENU GetSystemMenu(HWND hwnd, BOOL revert);
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int pos);
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);

// Strings: string tables are registered as C++ data.
void RegisterStringResource(UINT id, LPCSTR text);
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int maxCount);

// Message boxes and beeps.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL MessageBeep(UINT type);

namespace win32 {
// Where beeps go: the desktop's bell unless a sink is set (tests record them). Returns the previous sink.
using BeepSink = void (*)(UINT type);
BeepSink SetBeepSink(BeepSink sink);
} // namespace win32

// Metrics.
int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT param, LPVOID pv, UINT winIni);

// Icons (the images come from the cursor module's table).
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
void RegisterIconResource(UINT id, const char* qtResourcePath);

// Drawing of frames and controls, from the system colours.
BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state);
BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);

HINSTANCE GetModuleHandleA(LPCSTR name);

#define CreateWindowEx CreateWindowExA
#define CreateDC CreateDCA
#define RegisterClass RegisterClassA
#define UnregisterClass UnregisterClassA
#define GetClassInfo GetClassInfoA
#define GetClassName GetClassNameA
#define SendMessage SendMessageA
#define PostMessage PostMessageA
#define DefWindowProc DefWindowProcA
#define CallWindowProc CallWindowProcA
#define RegisterWindowMessage RegisterWindowMessageA
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
#define GetWindowLongPtr GetWindowLongPtrA
#define GetWindowLong GetWindowLongA
#define SetWindowLong SetWindowLongA
#define SetWindowLongPtr SetWindowLongPtrA
#define DefDlgProc DefDlgProcA
#define IsDialogMessage IsDialogMessageA
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA
#define SendDlgItemMessage SendDlgItemMessageA
#define LoadAccelerators LoadAcceleratorsA
#define TranslateAccelerator TranslateAcceleratorA
#define AppendMenu AppendMenuA
#define GetMenuString GetMenuStringA
#define LoadString LoadStringA
#define MessageBox MessageBoxA
#define SystemParametersInfo SystemParametersInfoA
#define LoadIcon LoadIconA
#define GetModuleHandle GetModuleHandleA

namespace win32 {

// The message filter that runs before a queued input message is dispatched: the class layer's
// PreTranslateMessage chain. It answers TRUE when it handled the message; then it is not dispatched.
using MessageFilter = std::function<BOOL(MSG*)>;
void SetMessageFilter(MessageFilter filter);

// Offers an input message to the filter, then dispatches it. Answers TRUE when the filter took it.
BOOL OfferMessage(MSG* msg);

// Runs for every new window right after its handle exists, before its first message, so the class
// layer can attach the C++ object that is creating it.
using CreateHook = std::function<void(HWND)>;
void SetCreateHook(CreateHook hook);
// Runs for every window after its WM_NCDESTROY, when its handle is no longer valid.
void SetDestroyHook(CreateHook hook);

// The QWidget of a window, for tests and for the class layer's Qt-side needs; nullptr when not live.
void* WidgetOfWindow(HWND hwnd); // a QWidget*
HWND WindowOfWidget(const void* widget);
// The persistent surface of a window that keeps one (nullptr otherwise), for tests and tools that
// read what was drawn. Logical coordinates; its device-pixel ratio is the screen's.
const QImage* SurfaceImageOf(HWND hwnd);

// A window with no widget, for drawing into a surface of the caller's own (CreateSurfaceDC) where
// a window is asked for: it counts as a shown top-level window (IsWindow, IsWindowVisible) but has
// no class, gets no messages, paints nothing itself and installs nothing in the application.
// Destroy it with DestroyWidgetlessWindow; DestroyWindow is not for it.
HWND CreateWidgetlessWindow();
// FALSE for a handle that is not such a window.
BOOL DestroyWidgetlessWindow(HWND hwnd);

// The widget of the innermost modal window that is running its loop (a dialog of DialogBox, a
// message box, the colour dialog), or nullptr; a QWidget*, for tests that answer modal windows.
void* InnermostModalWidget();

// Live windows and timers, for leak checks.
struct UserCounts
{
    int windows = 0;
    int timers = 0;
    int accelerators = 0;
};
UserCounts LiveUserCounts();

// Runs Qt's event loop until `done` answers true (a modal loop). Used by DialogBox and the class layer.
void RunModalLoop(const std::function<bool()>& done);
// Makes running modal loops check their condition again (EndDialog calls it).
void WakeModalLoops();

} // namespace win32
