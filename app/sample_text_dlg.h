#pragma once

// CSampleTextDlg: the modeless tool window (template 130) that shows the raw markup of the main
// dialog's text box as plain, wrapped text the user can select and copy but not change.
//
// The object lives on the heap and owns itself: the constructor creates the window at once, and
// the object deletes itself after its window has been destroyed (Esc, Enter, the close box, or the
// destruction of its owner). Nobody else deletes an object whose window was created; reach it only
// through FromOpenWindow while its window exists.

#include "afx/afxwin.h"
#include "app/read_only_edit.h"

class CSampleTextDlg : public CDialog
{
    DECLARE_DYNAMIC(CSampleTextDlg)
public:
    // Creates the window with `pszText`; with no parent the application's main window owns it.
    // When the window cannot be created, m_hWnd stays NULL and the caller deletes the object.
    explicit CSampleTextDlg(LPCTSTR pszText, CWnd* pParent = nullptr);
    ~CSampleTextDlg() override;

    // The object of the live sample-text window `hWnd`, or nullptr once that window is gone.
    static CSampleTextDlg* FromOpenWindow(HWND hWnd);

    // Replaces the whole text shown.
    void SetText(LPCTSTR pszText);

    CEdit m_edtFocus;        // 1024, out of sight, a tab stop after the text
    CReadOnlyEdit m_edtText; // 1022, the text; has the focus when the window opens, nothing selected
    CString m_strText;       // the text as last given

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()
};
