// The CWnd wrappers that do more than pass their arguments on.

#include "afx/app.h"
#include "afx/wnd.h"

#include <algorithm>

// Bits are removed before others are added, so a bit named in both ends up set: style 5 with
// remove 1 and add 2 gives 6. FALSE means that nothing changed.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetStyle();
    DWORD next = (style & ~remove) | add;
    if (next == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, LONG_PTR(next));
    // The zero position and size are ignored because of the NOMOVE and NOSIZE flags; the call only
    // applies the caller's flags, such as SWP_FRAMECHANGED.
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    DWORD style = GetExStyle();
    DWORD next = (style & ~remove) | add;
    if (next == style)
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, LONG_PTR(next));
    return TRUE;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    // A child window has no owner, so its parent is used instead.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestorTopLevel(m_hWnd));
}

void CWnd::GetWindowText(CString& text) const
{
    // The length excludes the terminator, hence n + 1 below. It may also exceed the real text
    // length, so the buffer is released with the count actually copied.
    int n = ::GetWindowTextLengthA(m_hWnd);
    char* buf = text.GetBufferSetLength(n);
    int got = ::GetWindowTextA(m_hWnd, buf, n + 1);
    text.ReleaseBuffer(got);
}

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND h = ::GetDlgItem(m_hWnd, id);
    CWnd* w = FromHandle(h);
    // A missing control gives the same outcome as an empty one: cleared text and 0.
    if (!w) {
        text.Empty();
        return 0;
    }
    w->GetWindowText(text);
    return text.GetLength();
}

void CWnd::ClientToScreen(LPRECT r) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2);
}

void CWnd::ScreenToClient(LPRECT r) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2);
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    HWND center = alternateOwner ? alternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A child is positioned in its parent's client coordinates, so the parent replaces any
    // alternate owner. Other windows are placed in screen coordinates.
    if (GetStyle() & WS_CHILD)
        center = ::GetParent(m_hWnd);
    RECT area = work;
    // A hidden or minimised window is no useful centre; the work area stays in use.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
        if (GetStyle() & WS_CHILD)
            ::GetClientRect(center, &area);
    }
    RECT me;
    ::GetWindowRect(m_hWnd, &me);
    int w = me.right - me.left, h = me.bottom - me.top;
    int x = (area.left + area.right) / 2 - w / 2;
    int y = (area.top + area.bottom) / 2 - h / 2;
    // The max runs last, so an oversized window keeps its top left corner visible: width 2000 on a
    // work area of 0 to 1920 gives min(x, -80), then 0.
    if (!(GetStyle() & WS_CHILD)) {
        // Keep it on the screen's work area.
        x = std::max(int(work.left), std::min(x, int(work.right) - w));
        y = std::max(int(work.top), std::min(y, int(work.bottom) - h));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    int r = ::ReleaseDC(m_hWnd, dc->m_hDC);
    // The wrapper must not keep a handle that has been given back.
    dc->m_hDC = nullptr;
    return r;
}
