#pragma once

// A small dialog of the tests' own that has one of each thing the class layer offers: a check box,
// a radio group, an edit box, a button whose own object takes its clicks by reflection, a plain
// button, a static and an owner-drawn button, with data exchange, accelerators and a system-menu item.

#include "afx/afxwin.h"

#include <string>
#include <vector>

namespace test {

enum : int
{
    IDD_TEST = 900,
    IDC_BOLD = 101,
    IDC_ONE = 102,
    IDC_TWO = 103,
    IDC_THREE = 104,
    IDC_TEXT = 105,
    IDC_APPLY = 106,
    IDC_COUNT = 107,
    IDC_DRAWN = 108,
    IDC_LABEL = 109,
    IDA_TEST = 901,
    ID_ACCEL_F6 = 2001,
    ID_ACCEL_ESC = 2002,
    IDM_EXTRA = 0x0010,
};

void RegisterTestResources();

// Takes its own BN_CLICKED: the dialog never sees it.
class CReflectButton : public CButton
{
public:
    int m_nClicks = 0;

protected:
    void OnClicked() { ++m_nClicks; }
    DECLARE_MESSAGE_MAP()
};

// Owner-drawn; records what it was asked to draw and declines its click (the _EX form), so the
// dialog gets it too.
class CDrawnButton : public CButton
{
public:
    std::vector<UINT> m_states;
    int m_nClicks = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    BOOL OnClickedEx()
    {
        ++m_nClicks;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

class CTestDlg : public CDialog
{
public:
    explicit CTestDlg(CWnd* parent = nullptr) : CDialog(IDD_TEST, parent) {}

    CReflectButton m_btnApply;
    CDrawnButton m_btnDrawn;
    BOOL m_bBold = FALSE;
    int m_nRadio = 0;
    CString m_strText = "start";

    int m_nChanges = 0;
    int m_nParentApply = 0;
    int m_nCount = 0;
    int m_nDrawnClicks = 0;
    int m_nF6 = 0;
    int m_nEscAccel = 0;
    std::vector<UINT> m_sysCommands;
    std::vector<std::string> m_ends; // "ok" / "cancel"
    HACCEL m_hAccel = nullptr;
    UINT_PTR m_nEndTimer = 0; // ends the dialog with 42 when set before DoModal

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnChangeText() { ++m_nChanges; }
    void OnParentApply() { ++m_nParentApply; }
    void OnCount() { ++m_nCount; }
    void OnDrawn() { ++m_nDrawnClicks; }
    void OnF6() { ++m_nF6; }
    void OnEscAccel() { ++m_nEscAccel; }
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
};

// A modeless dialog that deletes itself once its window is gone.
class CSelfDeletingDlg : public CDialog
{
public:
    explicit CSelfDeletingDlg(bool* deleted) : CDialog(IDD_TEST), m_pDeleted(deleted) { Create(IDD_TEST); }
    ~CSelfDeletingDlg() override { *m_pDeleted = true; }
    void PostNcDestroy() override { delete this; }
    void OnCancel() override { DestroyWindow(); }

private:
    bool* m_pDeleted;
};

} // namespace test
