/*
 * Drives a tooltip control by messages: the calls that name a tool pack its window, text,
 * rectangle and id into a TOOLINFOA through Info and send its address. The control knows a tool by
 * its window and id, so later calls must give the same pair as AddTool did.
 */
#include "afx/tooltip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

TOOLINFOA CToolTipCtrl::Info(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    // A tool without a rectangle or id is the window itself.
    if (!rect && id == 0) {
        // Here uId carries the window handle and hwnd its parent, so a button in a dialog is the
        // tool (dialog, button) and needs no id.
        ti.uFlags = TTF_IDISHWND;
        ti.hwnd = wnd ? ::GetParent(wnd->m_hWnd) : nullptr;
        ti.uId = UINT_PTR(wnd ? wnd->m_hWnd : nullptr);
    } else {
        ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
        ti.uId = id;
        if (rect)
            ti.rect = *rect;
    }
    ti.lpszText = const_cast<LPSTR>(text);
    return ti;
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    win32::RegisterToolTipClass();
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | style, 0, 0, 0, 0,
                    parent ? parent->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id)
{
    TOOLINFOA ti = Info(wnd, text, rect, id);
    return BOOL(SendMessage(TTM_ADDTOOLA, 0, LPARAM(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id)
{
    TOOLINFOA ti = Info(wnd, nullptr, nullptr, id);
    SendMessage(TTM_DELTOOLA, 0, LPARAM(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id)
{
    TOOLINFOA ti = Info(wnd, text, nullptr, id);
    SendMessage(TTM_UPDATETIPTEXTA, 0, LPARAM(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect)
{
    TOOLINFOA ti = Info(wnd, nullptr, rect, id);
    SendMessage(TTM_NEWTOOLRECTA, 0, LPARAM(&ti));
}
