/*
 * Wraps window and menu handles in objects whose short methods pass the handle straight to a Win32
 * call. Creation runs PreCreateWindow, makes the window and attaches the object, calling
 * PreSubclassWindow on the way; from then on AfxWndProc hands messages to WindowProc, which tries
 * OnWndMsg and then DefWindowProc. The protected handlers call Default, so a derived handler that
 * wants the standard behaviour calls its base. UpdateData sets up the exchange that an overridden
 * DoDataExchange carries out.
 */
#pragma once

// CWnd: a C++ object attached to a window. Attached objects are "permanent" (FromHandle finds
// them); FromHandle of any other window answers a temporary object, freed once the event loop runs
// with no message being handled (so it may be kept across a nested modal loop, not longer).
// An attached window's messages go through WindowProc: the message map first, then Default (the
// window's previous procedure). After WM_NCDESTROY the object is detached and PostNcDestroy runs,
// so an object may delete itself there.

#include "afx/cmd_target.h"
#include "afx/cstring.h"
#include "afx/dc.h"
#include "afx/geometry.h"

#include "win32/user.h"

class CDataExchange;
class CMenu;

// The object owns the window it is attached to: its destructor destroys it, so call Detach or
// UnsubclassWindow first if the window is to live on.
class CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    // A copy would give two objects for one handle, while the map behind FromHandlePermanent holds
    // one.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Null until a window is attached and again after it is destroyed. Writing it directly does
    // not attach anything; Attach also records the object in the map.
    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Gives null for a null or dead handle. A temporary is a plain CWnd whatever the window is, so
    // cast the result to a derived class only for a window known to have such an object.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Pairs object and window without touching the window procedure, so it does not by itself
    // bring messages to WindowProc; SubclassWindow does both.
    BOOL Attach(HWND hwnd);
    HWND Detach();
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // Adds WS_CHILD to the style and ends, through the overload with a rectangle, in the virtual
    // CreateEx below, so overriding that one catches these calls too.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, LPVOID param = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                          int cx, int cy, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means the message was handled and *result is its answer; on FALSE WindowProc calls
    // DefWindowProc and ignores *result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE stops the message here: neither the parents nor the application are asked.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called with m_hWnd set but before SubclassWindow installs AfxWndProc, so messages sent to
    // the window from here normally do not reach the message map.
    virtual void PreSubclassWindow() {}
    // FALSE cancels the creation before a window exists; otherwise changes to the structure are
    // used for it.
    virtual BOOL PreCreateWindow(CREATESTRUCT&) { return TRUE; }
    virtual void PostNcDestroy() {}
    virtual void DoDataExchange(CDataExchange*) {}
    // TRUE moves data from the controls to the members, FALSE the other way. The result is FALSE
    // with no window or when the exchange was marked failed.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    LRESULT Default();

    // Common wrappers.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }
    DWORD GetStyle() const { return DWORD(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return DWORD(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }
    void SetWindowText(LPCTSTR text) { ::SetWindowTextA(m_hWnd, text); }
    int GetWindowText(LPTSTR text, int max) const { return ::GetWindowTextA(m_hWnd, text, max); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, cx, cy, repaint);
    }
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top,
                     repaint);
    }
    // A null `after` is HWND_TOP, so the window moves to the top of its siblings unless flags has
    // SWP_NOZORDER.
    BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, cx, cy, flags);
    }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const;
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const;
    void MapWindowPoints(CWnd* to, LPPOINT pts, UINT count) const
    {
        ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, pts, count);
    }
    // The rectangle is treated as its two corner points, hence the count of 2; a null `to` means
    // screen coordinates.
    void MapWindowPoints(CWnd* to, LPRECT rect) const
    {
        ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(rect), 2);
    }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // The unnamed pointer is ignored: no region is passed on, and a null rectangle means the whole
    // client area.
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, nullptr, flags);
    }
    // The window keeps using the font's handle without owning it, so the font must outlive that
    // use; null asks for the default font.
    void SetFont(CFont* font, BOOL redraw = TRUE)
    {
        ::SendMessageA(m_hWnd, WM_SETFONT, WPARAM(font ? HFONT(font->m_hObject) : nullptr), redraw);
    }
    CFont* GetFont() const { return CFont::FromHandle(HFONT(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0))); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    // Without a proc the timer arrives as WM_TIMER, for OnTimer. Using an id again replaces the
    // running timer.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    CMenu* GetSystemMenu(BOOL revert) const;
    HICON SetIcon(HICON icon, BOOL big)
    {
        return HICON(::SendMessageA(m_hWnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, LPARAM(icon)));
    }
    HICON GetIcon(BOOL big) const
    {
        return HICON(::SendMessageA(m_hWnd, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
    }
    void CenterWindow(CWnd* alternateOwner = nullptr);
    CDC* GetDC();
    int ReleaseDC(CDC* dc);
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    void SetDlgItemText(int id, LPCTSTR text) { ::SetDlgItemTextA(m_hWnd, id, text); }
    int GetDlgItemText(int id, CString& text) const;
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
    void CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
    }

protected:
    // Default handlers that the maps name.
    int OnCreate(LPCREATESTRUCT) { return int(Default()); }
    void OnDestroy() { Default(); }
    // A derived WM_NCDESTROY handler has to call this one, or PostNcDestroy does not run.
    void OnNcDestroy();
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return BOOL(Default()); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return BOOL(Default()); }
    void OnSysCommand(UINT, LPARAM) { Default(); }
    HCURSOR OnQueryDragIcon() { return HCURSOR(Default()); }
    HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return HBRUSH(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnCaptureChanged(CWnd*) { Default(); }
    UINT OnGetDlgCode() { return UINT(Default()); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
    int OnMouseActivate(CWnd*, UINT, UINT) { return int(Default()); }

    // Null if the window was not subclassed or already had AfxWndProc; messages then fall to
    // DefWindowProcA.
    WNDPROC m_pfnSuper = nullptr; // the procedure the window had before it was attached

    DECLARE_MESSAGE_MAP()

    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
};

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Borrows a menu handle: there is no destructor here that destroys the menu.
class CMenu : public CObject
{
public:
    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu);
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr)
    {
        return ::AppendMenuA(m_hMenu, flags, id, text);
    }
    // The error value -1 becomes 0xFFFFFFFF in the unsigned result, which a loop up to the count
    // must guard against.
    UINT GetMenuItemCount() const { return UINT(::GetMenuItemCount(m_hMenu)); }
    // An item that opens a submenu gives 0xFFFFFFFF, not an id.
    UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    UINT EnableMenuItem(UINT item, UINT enable) { return UINT(::EnableMenuItem(m_hMenu, item, enable)); }
};

namespace afx {

// While set, control notifications (WM_COMMAND from a control) to this window are dropped: the
// dialog is moving data to or from its controls.
HWND NotifyLockout();

// Frees the temporary CWnd, CDC, GDI and menu objects of the current message.
void DeleteTempObjects();

} // namespace afx
