// Attaching objects to windows, creation through the window layer's hook, and the window procedure.

#include "afx/wnd.h"

#include "afx/app.h"
#include "afx/ddx.h"
#include "temp_objects.h"
#include "wnd_state.h"

#include <QCoreApplication>
#include <QTimer>

#include <unordered_map>

namespace afx {

namespace {

// Maps handles to attached objects without owning them. Attach puts an entry in; Detach,
// OnNcDestroy, OnDestroyed and the destructor take it out.
std::unordered_map<HWND, CWnd*>& Permanent()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

TempMap<CWnd, HWND>& TempWindows()
{
    static TempMap<CWnd, HWND> temps;
    return temps;
}

TempMap<CMenu, HMENU>& TempMenus()
{
    static TempMap<CMenu, HMENU> temps;
    return temps;
}

void OnCreated(HWND hwnd)
{
    CWnd* wnd = WindowBeingCreated();
    if (!wnd || wnd->m_hWnd)
        return;
    WindowBeingCreated() = nullptr;
    wnd->SubclassWindow(hwnd);
}

void OnDestroyed(HWND hwnd)
{
    // An object still mapped (its window went without WM_NCDESTROY reaching it) lets go.
    auto it = Permanent().find(hwnd);
    if (it != Permanent().end()) {
        it->second->m_hWnd = nullptr;
        Permanent().erase(it);
    }
    // A temporary stays in its map until clean-up, so code still holding it sees a null handle
    // rather than a dead one.
    if (CWnd* temp = TempWindows().find(hwnd))
        temp->m_hWnd = nullptr;
}

// The PreTranslateMessage chain: from the target window up through its parents to its top level,
// then the application.
BOOL PreTranslate(MSG* msg)
{
    // The raised depth keeps temporaries alive while the handlers below run, as the timed clean-up
    // waits for zero.
    ++DispatchDepth();
    BOOL handled = FALSE;
    for (HWND h = msg->hwnd; h && !handled;) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(h))
            handled = wnd->PreTranslateMessage(msg);
        // A handler may have destroyed the window. A window that is not a child ends the walk,
        // because GetParent would give its owner: for a button in an owned dialog the button and
        // the dialog are asked, the owner is not.
        if (!IsWindow(h) || !(GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
            break;
        h = ::GetParent(h);
    }
    if (!handled && AfxGetApp())
        handled = AfxGetApp()->PreTranslateMessage(msg);
    --DispatchDepth();
    return handled;
}

} // namespace

CurrentMessage& Current()
{
    static CurrentMessage current;
    return current;
}

int& DispatchDepth()
{
    static int depth = 0;
    return depth;
}

// Carries the object from CreateEx to OnCreated, so the new window is attached while
// CreateWindowExA is still running.
CWnd*& WindowBeingCreated()
{
    static CWnd* wnd = nullptr;
    return wnd;
}

HWND& LockoutWindow()
{
    static HWND hwnd = nullptr;
    return hwnd;
}

HWND NotifyLockout()
{
    return LockoutWindow();
}

void InstallHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    win32::SetCreateHook(OnCreated);
    win32::SetDestroyHook(OnDestroyed);
    win32::SetMessageFilter(PreTranslate);
}

void RequestTempCleanup()
{
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    // Inside a nested loop a message is still being handled further down: look again later.
    QTimer::singleShot(DispatchDepth() == 0 ? 0 : 50, QCoreApplication::instance(), [] {
        // Reset before the retry below, which would otherwise return at once and leave no timer
        // running.
        pending = false;
        if (DispatchDepth() == 0)
            DeleteTempObjects();
        else
            RequestTempCleanup();
    });
}

void DeleteTempObjects()
{
    TempWindows().clear([](CWnd& w) { w.m_hWnd = nullptr; });
    TempMenus().clear([](CMenu& m) { m.m_hMenu = nullptr; });
    DeleteTempDCs();
    DeleteTempGdiObjects();
}

} // namespace afx

using namespace afx;

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::~CWnd()
{
    // Only an attached object takes its window with it; a temporary leaves it alone. Virtual calls
    // made from here reach CWnd's own versions, so a derived class that needs its handlers or
    // PostNcDestroy to run must destroy the window earlier.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        HWND h = m_hWnd;
        ::DestroyWindow(h);
        // The handle was copied because OnNcDestroy normally clears m_hWnd during the call above;
        // erasing an entry already gone does nothing.
        Permanent().erase(h);
        m_hWnd = nullptr;
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto it = Permanent().find(hwnd);
    return it == Permanent().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hwnd))
        return p;
    return TempWindows().get(hwnd, [hwnd] {
        auto* w = new CWnd;
        w->m_hWnd = hwnd;
        return w;
    });
}

BOOL CWnd::Attach(HWND hwnd)
{
    // Keeps the pairing one to one: an object that has a window, or a window that has an object,
    // is refused.
    if (!hwnd || !::IsWindow(hwnd) || m_hWnd || Permanent().count(hwnd))
        return FALSE;
    InstallHooks();
    m_hWnd = hwnd;
    Permanent()[hwnd] = this;
    return TRUE;
}

// Undoes only the pairing. If the window's procedure is still AfxWndProc, its messages now go to
// DefWindowProcA; UnsubclassWindow puts the earlier procedure back first.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (h && FromHandlePermanent(h) == this)
        Permanent().erase(h);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    if (!::IsWindow(hwnd))
        return FALSE;
    auto old = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, LONG_PTR(&AfxWndProc)));
    // A window whose class already uses AfxWndProc leaves m_pfnSuper null; storing it would make
    // DefWindowProc call back into itself without end.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND h = parent ? ::GetDlgItem(parent->m_hWnd, int(id)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, LONG_PTR(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  LPVOID param)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    // The rectangle becomes a position and a size: {10, 20, 110, 50} gives x 10, y 20, cx 100, cy
    // 30.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(std::uintptr_t(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int cx,
                    int cy, HWND parent, HMENU idOrMenu, LPVOID param)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCT cs{
        param,  AfxGetInstanceHandle(), idOrMenu, parent, cy, cx, y, x, LONG(style), windowName, className,
        exStyle};
    // An override may change cs or refuse the creation; the values used below are read back from
    // it.
    if (!PreCreateWindow(cs))
        return FALSE;
    InstallHooks();
    // Windows without a parent are owned by the main window, as the class library does it.
    HWND owner = cs.hwndParent;
    if (!owner && !(DWORD(cs.style) & WS_CHILD) && AfxGetMainWnd() && AfxGetMainWnd() != this)
        owner = AfxGetMainWnd()->m_hWnd;
    WindowBeingCreated() = this;
    HWND h = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, DWORD(cs.style), cs.x, cs.y, cs.cx,
                               cs.cy, owner, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Still set if no window was made, and must not wait for the next unrelated one.
    if (WindowBeingCreated() == this)
        WindowBeingCreated() = nullptr;
    // A window destroyed while being created has cleared m_hWnd, so that counts as failure too.
    return h != nullptr && m_hWnd == h;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    // A handler may send messages that come back in here; the copy on the stack lets Default see
    // the outer message again after they return.
    CurrentMessage saved = Current();
    Current() = CurrentMessage{hwnd, message, wParam, lParam};
    ++DispatchDepth();
    // After WM_NCDESTROY the object may have deleted itself: nothing below touches it.
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    Current() = saved;
    --DispatchDepth();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Passes on the message as it arrived, so arguments a handler changed before calling its base
    // handler have no effect here.
    const CurrentMessage& m = Current();
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

void CWnd::OnNcDestroy()
{
    // Comes first, while m_hWnd and m_pfnSuper are still set, since DefWindowProc uses both.
    Default();
    HWND h = m_hWnd;
    if (h && FromHandlePermanent(h) == this)
        Permanent().erase(h);
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    // Must stay last, as an override may delete the object.
    PostNcDestroy();
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, saveAndValidate);
    // Writing to the controls makes them notify (EN_CHANGE on every text set): the dialog does not
    // pass those on while the exchange runs.
    HWND previous = LockoutWindow();
    // The earlier value is put back afterwards, so an exchange nested inside another window's does
    // not end that window's lockout.
    LockoutWindow() = m_hWnd;
    DoDataExchange(&dx);
    LockoutWindow() = previous;
    return dx.m_bFailed ? FALSE : TRUE;
}

CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    return TempMenus().get(menu, [menu] {
        auto* m = new CMenu;
        m->m_hMenu = menu;
        return m;
    });
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    // Holds 511 characters and the closing null; a longer item text is cut.
    char buf[512];
    int n = ::GetMenuStringA(m_hMenu, item, buf, int(sizeof buf), flags);
    text = CString(buf, n);
    return n;
}
