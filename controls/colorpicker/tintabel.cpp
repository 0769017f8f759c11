// The colour button's state and its conversation with the popup and the parent.

#include "controls/colorpicker/tintabel.h"

#include "controls/colorpicker/color_messages.h"
#include "controls/colorpicker/color_popup.h"
#include "win32/accessibility.h"

IMPLEMENT_SERIAL(CTintabel, CButton, 0xFFFF)

// clang-format off
BEGIN_MESSAGE_MAP(CTintabel, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_ENABLE()
    ON_MESSAGE(UWM_COLOR_ACCEPT, OnColorAccept)
    ON_MESSAGE(UWM_COLOR_CANCEL, OnColorCancel)
    ON_MESSAGE(UWM_COLOR_CHANGE, OnColorChange)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()
// clang-format on

CTintabel::CTintabel()
    : m_crColor(RGB(255, 255, 255)), m_crRestore(GetSysColor(COLOR_BTNFACE)),
      m_crDefault(GetSysColor(COLOR_APPWORKSPACE))
{
    for (COLORREF& cr : m_crCustom)
        cr = RGB(255, 255, 255);
}

CTintabel::~CTintabel() = default;

void CTintabel::SetColor(COLORREF crColor)
{
    m_crColor = crColor;
    // Keeps both colours in step; otherwise the next enable would bring back the older one.
    m_crRestore = crColor;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Screen readers name the button by its colour.
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CTintabel::PreSubclassWindow()
{
    // This hook runs for created and for subclassed buttons alike, so both become owner-drawn.
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

int CTintabel::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CButton::OnCreate(lpCreateStruct) == -1)
        return -1;
    return 0;
}

BOOL CTintabel::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, m_crColor);
    return TRUE;
}

void CTintabel::OnEnable(BOOL bEnable)
{
    if (bEnable) {
        m_crColor = m_crRestore;
    } else {
        // Parks the colour before grey replaces it: a red button shows RGB(192,192,192) while
        // disabled and turns red again when enabled.
        m_crRestore = m_crColor;
        m_crColor = RGB(192, 192, 192);
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CButton::OnEnable(bEnable);
}

BOOL CTintabel::OnClicked()
{
    CRect rc;
    GetWindowRect(&rc);
    // The popup owns itself from here on; only a popup whose window never came is ours to free.
    auto* pPopup = new CColorPopup(this, rc.left, rc.bottom, m_crColor, m_crCustom, -1, -1, nullptr);
    // The constructor returns no result, so a null handle is the sign that window creation failed.
    // Otherwise the popup deletes itself in OnNcDestroy, and deleting it here would free it twice.
    if (!pPopup->GetSafeHwnd())
        delete pPopup;
    else
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF); // expanded
    NotifyParent(UWM_COLOR_DROPDOWN, m_crColor);
    // TRUE marks the reflected notification as handled, which keeps it from the parent.
    return TRUE;
}

LRESULT CTintabel::OnColorChange(WPARAM, LPARAM)
{
    // The preview is only acknowledged; the button keeps its colour while the highlight moves.
    return 1;
}

LRESULT CTintabel::OnColorAccept(WPARAM wParam, LPARAM)
{
    const COLORREF crColor = COLORREF(wParam);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF); // collapsed
    // During these two messages GetColor still answers the old colour; the parent gets the new one
    // in wParam.
    NotifyParent(UWM_COLOR_CLOSEUP, crColor);
    NotifyParent(UWM_COLOR_ACCEPT, crColor);
    // Compared after the parent's handlers ran: if one of them has already set this colour, no
    // change is reported.
    if (crColor != m_crColor) {
        SetColor(crColor);
        NotifyParent(UWM_COLOR_CHANGE, crColor);
    }
    return 1;
}

LRESULT CTintabel::OnColorCancel(WPARAM wParam, LPARAM)
{
    const COLORREF crColor = COLORREF(wParam);
    // The popup sends back its starting colour. It is set before the parent hears of the end, so
    // GetColor already answers it there, and no UWM_COLOR_CHANGE follows.
    SetColor(crColor);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF); // collapsed
    NotifyParent(UWM_COLOR_CLOSEUP, crColor);
    NotifyParent(UWM_COLOR_CANCEL, crColor);
    return 1;
}

void CTintabel::NotifyParent(UINT nMessage, COLORREF crColor)
{
    // Sent synchronously, so each parent handler finishes before the caller goes on to its next
    // step.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(nMessage, WPARAM(crColor), LPARAM(GetDlgCtrlID()));
}
