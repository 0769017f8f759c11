#pragma once

// A small dialog of the label tests' own: static controls in each alignment that CLinkLabel objects
// subclass, a plain static to move the cursor onto, and a record of what the dialog was told.

#include "controls/linklabel/link_label.h"

#include <vector>

namespace label_test {

enum : int
{
    IDD_LABELS = 950,
    IDC_MAIL = 1000, // centred vertically (SS_CENTERIMAGE), as the About box's mail link
    IDC_LEFT = 1001,
    IDC_CENTER = 1002, // SS_CENTER
    IDC_RIGHT = 1003,  // SS_RIGHT
    IDC_EMPTY = 1004,  // no text
    IDC_BORDER = 1005, // WS_BORDER
    IDC_PLAIN = 1006,  // stays a plain static
};

constexpr char kMailText[] = "Send email to the OrvaneTest developers";
constexpr char kMailUrl[] = "mailto:orvanetest@example.org?subject=Orvane";

void RegisterLabelDialog();

// A label whose settings the tests may change before attaching (the system itself never does).
class CTestLabel : public CLinkLabel
{
public:
    using CLinkLabel::m_bHot;
    using CLinkLabel::m_bNewVerb;
    using CLinkLabel::m_bOpenOnClick;
    using CLinkLabel::m_bSendClicked;
    using CLinkLabel::m_bShowTip;
    using CLinkLabel::m_bVisited;
    using CLinkLabel::m_crBack;
    using CLinkLabel::m_crHover;
    using CLinkLabel::m_crLink;
    using CLinkLabel::m_crVisited;
    using CLinkLabel::m_fontPlain;
    using CLinkLabel::m_fontUnderlined;
    using CLinkLabel::m_hHandCursor;
    using CLinkLabel::m_nUnderlineMode;
    using CLinkLabel::m_strUrl;
};

struct ClickedMessage
{
    WPARAM wParam;
    LPARAM lParam;
};

// Modeless. With m_bAttach the mail link is attached in DoDataExchange, as the About box does it.
class CLabelDlg : public CDialog
{
public:
    CLabelDlg() : CDialog(IDD_LABELS) {}

    BOOL m_bAttach = TRUE;
    CTestLabel m_lnkMail;
    std::vector<ClickedMessage> m_clicked; // WM_WAYVEL_CLICKED
    int m_nParentStnClicked = 0;           // STN_CLICKED of the mail link reaching the dialog

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    LRESULT OnLinkClicked(WPARAM wParam, LPARAM lParam);
    void OnMailStnClicked() { ++m_nParentStnClicked; }
    DECLARE_MESSAGE_MAP()
};

} // namespace label_test
