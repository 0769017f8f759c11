#pragma once

// CReadOnlyEdit: an edit control whose text the keyboard cannot change, while selection, caret
// movement and Ctrl+C copying keep working. Letters and digits (alone or with Shift or Ctrl, except
// Ctrl+C), Space, Backspace and Delete are consumed before the control sees them; every other key
// keeps its normal effect, so Shift+Insert still pastes and the punctuation keys still type. The
// control keeps its change notifications to itself and opens no context menu on a right click.
// Attach it by subclassing (DDX_Control).

#include "afx/afxwin.h"

class CReadOnlyEdit : public CEdit
{
public:
    CReadOnlyEdit() = default;
    ~CReadOnlyEdit() override;

    // TRUE: the key is consumed, neither translated into characters nor dispatched.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnChange() {}
    void OnUpdate() {}
    void OnRButtonUp(UINT, CPoint) {}

    DECLARE_MESSAGE_MAP()
};
