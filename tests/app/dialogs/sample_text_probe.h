#pragma once

// A sample-text window that counts the change notifications that reach it from its text control
// (none should).

#include "app/sample_text_dlg.h"

namespace dialogs_test {

class CProbeSampleTextDlg : public CSampleTextDlg
{
public:
    explicit CProbeSampleTextDlg(LPCTSTR pszText, int* pnNotifications)
        : CSampleTextDlg(pszText), m_pnNotifications(pnNotifications)
    {
    }

protected:
    void OnTextNotification() { ++*m_pnNotifications; }
    int* m_pnNotifications;
    DECLARE_MESSAGE_MAP()
};

} // namespace dialogs_test
