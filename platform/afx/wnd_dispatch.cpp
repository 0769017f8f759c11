// Message dispatch: the map walk, command routing, and reflection of notifications to the child
// control's own object.

#include "afx/app.h"
#include "afx/wnd.h"
#include "wnd_state.h"

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The colour messages are numbered consecutively, so a range test covers them; their offset from
// WM_CTLCOLORMSGBOX (0 for that one, 6 for WM_CTLCOLORSTATIC) becomes the `extra` value of the
// call.
bool IsCtlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

// TRUE means handled, with the answer in `*result`. WM_COMMAND and WM_NOTIFY return from their own
// routes and never reach the general map lookup at the end, while an unreflected WM_DRAWITEM does.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        // A local result keeps the caller's value untouched when nobody handles the notification.
        LRESULT r = 0;
        if (OnNotify(wParam, lParam, &r)) {
            *result = r;
            return TRUE;
        }
        return FALSE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        CWnd* child = dis ? FromHandlePermanent(dis->hwndItem) : nullptr;
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        break;
    }
    default:
        break;
    }
    if (IsCtlColor(message)) {
        CWnd* child = FromHandlePermanent(HWND(lParam));
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
        // Every colour message is looked up under the single WM_CTLCOLOR entry; `extra` tells the
        // handler which kind it was.
        AFX_MSG_CALL call{message, wParam, lParam, 0, message - WM_CTLCOLORMSGBOX};
        if (DispatchToMap(WM_CTLCOLOR, 0, 0, call)) {
            *result = call.result;
            return TRUE;
        }
        return FALSE;
    }
    AFX_MSG_CALL call{message, wParam, lParam, 0, 0};
    if (DispatchToMap(message, 0, 0, call)) {
        *result = call.result;
        return TRUE;
    }
    // Reached only if no map entry took the message. After OnNcDestroy no member may be touched;
    // `result` belongs to the caller and stays valid.
    if (message == WM_NCDESTROY) {
        // The object lets go of its window last, and may then delete itself.
        OnNcDestroy();
        *result = 0;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // An EN_CHANGE (0x0300) from control 1001 arrives as wParam 0x030003E9: id 0x3E9, code 0x0300.
    UINT id = LOWORD(wParam);
    UINT code = HIWORD(wParam);
    HWND control = HWND(lParam);
    if (!control) {
        // Menus send 0 and accelerators 1: both are plain commands.
        code = CN_COMMAND;
    } else {
        // A control's own object may take its notification by reflection; then the parent never sees it.
        CWnd* child = FromHandlePermanent(control);
        if (child && child != this && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        // While this window is locked out, control notifications count as handled and stop here.
        // Reflection has already had its turn, and menu and accelerator commands skip this test.
        if (afx::NotifyLockout() == m_hWnd)
            return TRUE;
    }
    if (OnCmdMsg(id, int(code)))
        return TRUE;
    // Only plain commands go on to the application object; other notification codes end at this
    // window.
    if (code == CN_COMMAND && AfxGetApp() && AfxGetApp()->OnCmdMsg(id, int(code)))
        return TRUE;
    return FALSE;
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    CWnd* child = FromHandlePermanent(hdr->hwndFrom);
    if (child && child != this && child->OnChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    // The map entry is chosen by notification code and sender id together.
    AFX_MSG_CALL call{WM_NOTIFY, wParam, lParam, 0, 0};
    if (DispatchToMap(WM_NOTIFY, hdr->code, UINT(hdr->idFrom), call)) {
        *result = call.result;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

// Adding WM_REFLECT_BASE keeps a reflected message apart from the same message sent to the control
// itself. The id is 0 because the handler lives in the control's own map. `result` may be null, as
// it is from OnCommand.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    AFX_MSG_CALL call{message, wParam, lParam, 0, 0};
    bool handled = false;
    if (message == WM_COMMAND) {
        handled = DispatchToMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, call);
    } else if (message == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        handled = hdr && DispatchToMap(WM_REFLECT_BASE + WM_NOTIFY, hdr->code, 0, call);
    } else if (IsCtlColor(message)) {
        call.extra = message - WM_CTLCOLORMSGBOX;
        handled = DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, call);
    } else {
        handled = DispatchToMap(WM_REFLECT_BASE + message, 0, 0, call);
    }
    if (handled && result)
        *result = call.result;
    return handled ? TRUE : FALSE;
}
