/*
 * Runs modal and modeless dialogs from registered templates. DoModal and Create both look up the
 * template, refuse if there is none or the object already has a window, and publish the object
 * through WindowBeingCreated while Win32 makes the window. WM_INITDIALOG then reaches
 * OnInitDialog, which fills the controls; OnOK reads them back and closes the dialog only if that
 * succeeds, while OnCancel closes without reading.
 */
#include "afx/dialog.h"

#include "afx/app.h"
#include "wnd_state.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

// Only integer resource names are supported: a real string leaves the template id at 0.
CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_nIDTemplate(IS_INTRESOURCE(templateName) ? UINT(std::uintptr_t(templateName)) : 0),
      m_pParentWnd(parent)
{
}

const DialogTemplate* CDialog::FindTemplate() const
{
    return FindDialogResource(m_nIDTemplate);
}

HWND CDialog::OwnerWindow() const
{
    // With no parent given, the main window owns the dialog (unless it is the main window).
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main && main != this ? main->m_hWnd : nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* tmpl = FindTemplate();
    if (!tmpl || m_hWnd)
        return -1;
    afx::InstallHooks();
    afx::WindowBeingCreated() = this;
    INT_PTR result = ::DialogBoxIndirectParamA(AfxGetInstanceHandle(), tmpl, OwnerWindow(), nullptr, 0);
    // Clears the pointer if it is still set after creation, so a later window is not matched with
    // this object; a value set by another creation stays.
    if (afx::WindowBeingCreated() == this)
        afx::WindowBeingCreated() = nullptr;
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    // A null parent keeps the one given to the constructor.
    if (parent)
        m_pParentWnd = parent;
    const DialogTemplate* tmpl = FindTemplate();
    if (!tmpl || m_hWnd)
        return FALSE;
    afx::InstallHooks();
    afx::WindowBeingCreated() = this;
    HWND h = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), tmpl, OwnerWindow(), nullptr, 0);
    if (afx::WindowBeingCreated() == this)
        afx::WindowBeingCreated() = nullptr;
    return h != nullptr;
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    return IS_INTRESOURCE(templateName) ? Create(UINT(std::uintptr_t(templateName)), parent) : FALSE;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The result becomes the answer to WM_INITDIALOG: TRUE lets the system set the default focus,
    // FALSE means the focus is already set.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only key messages are offered to IsDialogMessageA, which handles Tab, arrows, Enter and Esc.
    // TRUE means it has already processed the message, so the caller must not dispatch it again.
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSCHAR && ::IsDialogMessageA(m_hWnd, msg))
        return TRUE;
    return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control && control->m_hWnd)
        ::SetFocus(control->m_hWnd);
}

void CDialog::NextDlgCtrl() const
{
    ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE));
}

void CDialog::PrevDlgCtrl() const
{
    ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE));
}
