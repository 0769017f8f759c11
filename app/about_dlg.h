#pragma once

// CAboutDlg: the About dialog (template 100), run modally from the main dialog's system menu. It
// shows the program's name and version, the rights notice, a licence note, a warranty disclaimer
// and a mail link to the authors whose target is string 103. It is centred over its owner and
// closes with OK, Enter, Esc or the close box; nothing is read back.

#include "afx/afxwin.h"
#include "controls/linklabel/link_label.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();
    ~CAboutDlg() override;

    CLinkLabel m_lnkMail; // static control 1000

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
