#include "app/read_only_edit.h"

BEGIN_MESSAGE_MAP(CReadOnlyEdit, CEdit)
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CReadOnlyEdit::~CReadOnlyEdit() = default;

BOOL CReadOnlyEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const int nKey = int(pMsg->wParam);
        if (nKey == 'C') {
            if (::GetAsyncKeyState(VK_CONTROL) & 0x8000)
                return CEdit::PreTranslateMessage(pMsg);
            return TRUE;
        }
        // 0x30 to 0x6F: the digits, the letters, the Windows and application keys and the keypad's
        // digits, decimal point and operators.
        if (nKey == VK_BACK || nKey == VK_SPACE || nKey == VK_DELETE || (nKey >= 0x30 && nKey <= 0x6F))
            return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}
