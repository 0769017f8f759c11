#pragma once

// CToolTipCtrl over the tooltip control: tools are windows (AddTool with no rectangle) or
// rectangles of a window; the owner relays its mouse messages with RelayEvent.

#include "afx/wnd.h"

#include "win32/commctrl.h"

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    using CWnd::Create;
    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* wnd, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* wnd, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
    void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, LPARAM(msg)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, WPARAM(activate)); }
    void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, LPARAM(delay)); }
    int GetToolCount() const { return int(SendMessage(TTM_GETTOOLCOUNT)); }

private:
    static TOOLINFOA Info(CWnd* wnd, LPCTSTR text, LPCRECT rect, UINT_PTR id);
};
