// Sending and posting messages, default processing, registered messages and the message filter.

#include "dialog_state.h"
#include "dispatch_scope.h"
#include "window_record.h"

#include "win32/accessibility.h"
#include "win32/cursor.h"
#include "win32/gdi.h"

#include <QDateTime>

#include <QApplication>
#include <QEventLoop>
#include <QIcon>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace win32::user {

namespace {

// An empty filter is a valid state: OfferMessage then gives the message to the dialog manager
// instead.
win32::MessageFilter& Filter()
{
    static win32::MessageFilter filter;
    return filter;
}

// OfferMessage copies both values into the MSG it offers, so a key or posted message carries the
// position and time that SetMessagePos stored last.
DWORD g_messagePos = 0;
LONG g_messageTime = 0;
// The loops live on the stack of RunModalLoop, which takes its pointer out again before it
// returns; the innermost loop is last.
std::vector<QEventLoop*> g_modalLoops;

// The limit counts the terminator, as WM_GETTEXT does: "Hello" with a max of 4 gives "Hel" and
// returns 3. A max of 0 is turned away first, since the subtraction below would wrap around.
LRESULT CopyText(const std::string& text, WPARAM max, LPARAM buffer)
{
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || max == 0)
        return 0;
    size_t n = std::min<size_t>(text.size(), size_t(max) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return LRESULT(n);
}

HBRUSH ClassBrush(const Window& w)
{
    auto v = std::uintptr_t(w.wc.hbrBackground);
    if (v == 0)
        return nullptr;
    // (HBRUSH)(COLOR_xxx + 1) names a system colour.
    if (v <= 31)
        return GetSysColorBrush(int(v) - 1);
    return w.wc.hbrBackground;
}

} // namespace

void SetMessagePos(QPoint global)
{
    // Each coordinate is kept as a signed 16-bit half, so a point left of the primary screen
    // survives: x = -5 is stored as 0xFFFB.
    g_messagePos = DWORD(MAKELONG(WORD(std::int16_t(global.x())), WORD(std::int16_t(global.y()))));
    // The mask keeps the time positive in a LONG; it starts again from 0 about every 25 days.
    g_messageTime = LONG(QDateTime::currentMSecsSinceEpoch() & 0x7FFFFFFF);
}

bool IsControlInput(UINT msg)
{
    return (msg >= WM_KEYDOWN && msg <= WM_SYSCHAR) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST);
}

// Setting g_inputReachedDefault tells SendInput that no subclass kept the message, and the input
// filter then lets Qt handle the event. System keys go on without the flag, so Qt does not act on
// them. WM_KEYUP sets it and still goes on, because the default turns the Apps key into
// WM_CONTEXTMENU.
LRESULT ControlInputDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP || msg == WM_SYSCHAR)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    g_inputReachedDefault = true;
    if (msg == WM_KEYUP)
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    return 0;
}

} // namespace win32::user

using namespace win32::user;

// The procedure runs before this returns and may destroy the window, so callers look the handle up
// again before they go on using its record.
LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w || !w->proc)
        return 0;
    return w->proc(hwnd, msg, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!Find(hwnd))
        return FALSE;
    // The zero timer runs the message from the event loop, after the caller has returned. The
    // parameters are copied as plain values, so memory they point to must live until then. The
    // window is looked up again because it may be gone by that time, and the message is then
    // dropped.
    QTimer::singleShot(0, qApp, [=] {
        DispatchScope scope;
        MSG m{hwnd, msg, wParam, lParam, 0, {}};
        if (Find(hwnd) && !win32::OfferMessage(&m))
            SendMessageA(hwnd, msg, wParam, lParam);
    });
    return TRUE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE:
        // Zero here would make window creation fail in Win32.
        return TRUE;
    case WM_SETTEXT: {
        std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        const bool changed = text != w->text;
        w->text = std::move(text);
        if (w->widget && !w->parent)
            w->widget->setWindowTitle(FromAnsi(w->text));
        // Qt's own controls and top-level windows announce their new text themselves.
        if (changed && w->parent && w->kind == WidgetKind::Surface)
            NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = ClassBrush(*w);
        if (!brush)
            return 0;
        RECT rc;
        GetClientRect(hwnd, &rc);
        FillRect(HDC(wParam), &rc, brush);
        return 1;
    }
    case WM_SETCURSOR:
        // The parent is asked first, and its own default asks further up. wParam still names the
        // original window, and a nonzero answer from above ends the search.
        if (w->parent && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // A parent asked on behalf of a child (wParam) leaves the child its own class cursor.
        if (LOWORD(lParam) == HTCLIENT && HWND(wParam) == hwnd) {
            if (HCURSOR c = ClassCursor(*w)) {
                SetCursor(c);
                return TRUE;
            }
        }
        return FALSE;
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // Win32 keeps the low four bits of the command for itself, so 0xF062 still counts as
        // SC_CLOSE (0xF060).
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Closing goes through WM_CLOSE, so the window's procedure can refuse or ask first;
            // only the default for that message destroys the window.
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        case SC_KEYMENU:
            if (w->widget)
                ShowSystemMenu(hwnd, w->widget->mapToGlobal(QPoint(0, 0)));
            break;
        default:
            break;
        }
        return 0;
    // Space and F4 act on the top level, so they work while a child control has the focus.
    // Shift+F10 stays with the focused window; GetKeyState is negative while the key is down, as
    // its top bit is set.
    case WM_SYSKEYDOWN:
        if (wParam == VK_SPACE)
            SendMessageA(GetAncestorTopLevel(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
        else if (wParam == VK_F4)
            SendMessageA(GetAncestorTopLevel(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)
            SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1));
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam == VK_APPS)
            SendMessageA(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1));
        return 0;
    case WM_CONTEXTMENU:
        // A keyboard request (-1) or one nobody took goes up to the dialog, which shows its own
        // menu: the window manager keeps Alt+Space for its menu, this is the keyboard's way there.
        if (w->parent)
            return SendMessageA(w->parent, WM_CONTEXTMENU, wParam, lParam);
        if (w->dialog && (w->style & WS_SYSMENU) && w->widget)
            ShowSystemMenu(hwnd, lParam == LPARAM(-1) ? w->widget->mapToGlobal(QPoint(0, 0))
                                                      : QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    // The point in lParam is in client coordinates here, unlike that of WM_CONTEXTMENU, so it is
    // mapped to the screen before the menu opens.
    case WM_RBUTTONUP:
        // The dialog's background opens its system menu (the window manager has the real one).
        if (!w->parent && w->dialog && (w->style & WS_SYSMENU) && w->widget)
            ShowSystemMenu(hwnd, w->widget->mapToGlobal(QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORMSGBOX:
        SetTextColor(HDC(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(HDC(wParam), GetSysColor(COLOR_BTNFACE));
        return LRESULT(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        SetTextColor(HDC(wParam), GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(HDC(wParam), GetSysColor(COLOR_WINDOW));
        return LRESULT(GetSysColorBrush(COLOR_WINDOW));
    case WM_SETFONT:
        w->font = HFONT(wParam);
        ApplyFontToWidget(*w);
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return LRESULT(w->font);
    // Any wParam but ICON_BIG means the small icon. The previous handle goes back to the caller
    // and is not destroyed here.
    case WM_SETICON: {
        HICON old = wParam == ICON_BIG ? w->iconBig : w->iconSmall;
        (wParam == ICON_BIG ? w->iconBig : w->iconSmall) = HICON(lParam);
        ApplyWindowIcon(*w);
        return LRESULT(old);
    }
    case WM_GETICON:
        return LRESULT(wParam == ICON_BIG ? w->iconBig : w->iconSmall);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_MOUSEACTIVATE:
        return 1;
    default:
        return 0;
    }
}

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (!name || !*name)
        return 0;
    static std::map<std::string, UINT> names;
    static UINT next = 0xC000;
    // Names differ only beyond case: if "Foo" gets 0xC000, "FOO" gets 0xC000 too and the next new
    // name 0xC001. The lookup comes before the range check, so known names still resolve once
    // 0xFFFF is used up.
    std::string key = QString::fromUtf8(name).toCaseFolded().toStdString();
    auto it = names.find(key);
    if (it != names.end())
        return it->second;
    if (next > 0xFFFF)
        return 0;
    names[key] = next;
    return next++;
}

DWORD GetMessagePos()
{
    return g_messagePos;
}
LONG GetMessageTime()
{
    return g_messageTime;
}

void PostQuitMessage(int exitCode)
{
    QCoreApplication::exit(exitCode);
    for (QEventLoop* loop : g_modalLoops)
        loop->quit();
}

void win32::SetMessageFilter(MessageFilter filter)
{
    Filter() = std::move(filter);
}

// TRUE means the message was taken and the caller must not dispatch it. A filter that is set
// decides alone; the dialog manager is not asked after it.
BOOL win32::OfferMessage(MSG* msg)
{
    if (!msg || !Find(msg->hwnd))
        return FALSE;
    msg->pt = POINT{GET_X_MSGPOS(g_messagePos), GET_Y_MSGPOS(g_messagePos)};
    msg->time = DWORD(g_messageTime);
    if (Filter())
        return Filter()(msg);
    // Without a class layer the dialog manager handles dialog keys, as a dialog's modal loop does.
    HWND top = GetAncestorTopLevel(msg->hwnd);
    if (Window* t = Find(top); t && t->dialog)
        return IsDialogMessageA(top, msg);
    return FALSE;
}

void win32::RunModalLoop(const std::function<bool()>& done)
{
    QEventLoop loop;
    g_modalLoops.push_back(&loop);
    // The condition is tested before the first exec, so a dialog already finished never blocks. A
    // loop that quits only causes another test, so whoever changes what done() reads must call
    // WakeModalLoops.
    while (!done())
        loop.exec();
    g_modalLoops.erase(std::find(g_modalLoops.begin(), g_modalLoops.end(), &loop));
}

void win32::WakeModalLoops()
{
    // Nested loops are all woken, since the change may concern an outer one; those not done go
    // back to waiting.
    for (QEventLoop* loop : g_modalLoops)
        loop->quit();
}
