#pragma once

// Dialog data exchange: DoDataExchange calls these for each control; m_bSaveAndValidate tells the
// direction (TRUE: controls to members).

#include "afx/cstring.h"
#include "afx/wnd.h"

class CDataExchange
{
public:
    CDataExchange(CWnd* dlg, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlg) {}

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE;

    // The control's window (NULL when the dialog has no such control); later failures name it.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id) { return PrepareCtrl(id); }
    // The exchange failed: UpdateData answers FALSE and focus goes to the last prepared control.
    void Fail();

    HWND m_hWndLastControl = nullptr;
};

// Subclasses the control with the object the first time (whatever the direction).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
// The index of the checked button of the group that starts at `id` (-1 for none).
void DDX_Radio(CDataExchange* dx, int id, int& value);
