/*
 * Moves dialog values between controls and variables, in the direction m_bSaveAndValidate gives.
 * The text, check and radio functions prepare their control first and do nothing when the dialog
 * lacks it; preparing also records the window, so that Fail can put the focus on it. Of the
 * functions here, only the integer form of DDX_Text can reject input.
 */
#include "afx/ddx.h"

#include "afx/app.h"

#include <cerrno>
#include <cstdlib>

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND h = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
    // Stored even when null, so a missing control does not leave Fail focusing an earlier one.
    m_hWndLastControl = h;
    return h;
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    if (m_hWndLastControl)
        ::SetFocus(m_hWndLastControl);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND h = dx->PrepareCtrl(id);
    if (h)
        control.SubclassWindow(h);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (!h)
        return;
    if (dx->m_bSaveAndValidate) {
        CWnd* w = CWnd::FromHandle(h);
        w->GetWindowText(value);
    } else {
        ::SetWindowTextA(h, value);
    }
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (!h)
        return;
    if (dx->m_bSaveAndValidate) {
        CString text;
        CWnd::FromHandle(h)->GetWindowText(text);
        text.TrimLeft();
        text.TrimRight();
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so a stale ERANGE would reject good
        // input.
        errno = 0;
        long v = std::strtol(text, &end, 10);
        // "12a" fails because `end` stops at the "a". The range test matters where long is wider
        // than int, as strtol itself then accepts 3000000000.
        if (text.IsEmpty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
            AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
            dx->Fail();
            return;
        }
        value = int(v);
    } else {
        CString text;
        text.Format("%d", value);
        ::SetWindowTextA(h, text);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (!h)
        return;
    if (dx->m_bSaveAndValidate)
        value = int(::SendMessageA(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(h, BM_SETCHECK, WPARAM(value == BST_CHECKED || value == BST_INDETERMINATE ? value : 0),
                       0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND h = dx->PrepareCtrl(id);
    if (!h)
        return;
    // -1 marks that no checked button has been found yet; the loop keeps the first one it meets.
    if (dx->m_bSaveAndValidate)
        value = -1;
    // The group: this button and the radio buttons after it up to the next WS_GROUP.
    int index = 0;
    for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT)) {
        DWORD style = DWORD(::GetWindowLongPtrA(b, GWL_STYLE));
        // The first button normally carries WS_GROUP itself, so it must not end its own group.
        if (b != h && (style & WS_GROUP))
            break;
        // Siblings of another type are passed over without using up an index.
        DWORD type = style & BS_TYPEMASK;
        if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED && value == -1)
                value = index;
        } else {
            ::SendMessageA(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}
