// The BUTTON class: native push buttons, check boxes and radio buttons, group boxes, and owner-drawn
// buttons that paint through WM_DRAWITEM to their parent.

#include "dispatch_scope.h"
#include "surface_widget.h"
#include "window_record.h"

#include <QAbstractButton>
#include <QPushButton>

namespace win32::user {

namespace {

// Left and top edges count as inside, right and bottom do not: in a client area 80 wide, x = 79
// hits and x = 80 misses. The coordinates are signed, so a captured mouse left of or above the
// button gives negative values and also misses.
bool InClient(HWND hwnd, LPARAM lParam)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// An unchanged state returns early, so mouse moves within the button and repeated Space key-downs
// cause no repaint.
void SetPushed(Window& w, bool pushed)
{
    int state = pushed ? (w.ctlState | BST_PUSHED) : (w.ctlState & ~BST_PUSHED);
    if (state == w.ctlState)
        return;
    w.ctlState = state;
    InvalidateRect(w.hwnd, nullptr, FALSE);
}

// The parent does the drawing, while BeginPaint and EndPaint stay paired here even if the parent
// is gone and nothing is sent.
void DrawOwnerButton(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Window* w = Find(hwnd);
    if (hdc && w && Find(w->parent)) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(w->id);
        // Every change of push, focus or enabled state invalidates the whole button, so the action
        // is the full redraw and itemState alone tells the parent what to show.
        dis.itemAction = ODA_DRAWENTIRE;
        if (w->ctlState & BST_PUSHED)
            dis.itemState |= ODS_SELECTED;
        if (w->widget && w->widget->hasFocus())
            dis.itemState |= ODS_FOCUS;
        if (w->style & WS_DISABLED)
            dis.itemState |= ODS_DISABLED;
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        GetClientRect(hwnd, &dis.rcItem);
        SendMessageA(w->parent, WM_DRAWITEM, WPARAM(w->id), LPARAM(&dis));
    }
    EndPaint(hwnd, &ps);
}

// A surface has no QAbstractButton behind it, so the press is tracked here: button down captures
// the mouse and sets BST_PUSHED, moves update it, and button up decides whether it was a click.
LRESULT OwnerDrawProc(Window& w, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = w.hwnd;
    switch (msg) {
    case WM_PAINT:
        DrawOwnerButton(hwnd);
        return 0;
    case WM_ERASEBKGND:
        // Nonzero reports the background as erased; the parent's WM_DRAWITEM handler covers it.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (w.widget && w.widget->focusPolicy() != Qt::NoFocus)
            w.widget->setFocus(Qt::MouseFocusReason);
        SetCapture(hwnd);
        // Changing focus and capture can run handlers that destroy the button, so w may be stale
        // and the record is looked up again by handle.
        if (Window* again = Find(hwnd))
            SetPushed(*again, true);
        return 0;
    case WM_MOUSEMOVE:
        // While the capture is held, dragging off the button lets it pop up and dragging back
        // presses it again.
        if (GetCapture() == hwnd && (wParam & MK_LBUTTON))
            SetPushed(w, InClient(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        // Decided first, because the next lines clear BST_PUSHED and give up the capture, both of
        // which the test reads.
        bool click = GetCapture() == hwnd && (w.ctlState & BST_PUSHED) && InClient(hwnd, lParam);
        SetPushed(w, false);
        if (GetCapture() == hwnd)
            ReleaseCapture();
        // Notified last: the parent's handler may destroy the button, and w is not used after it.
        if (click)
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetPushed(w, true);
        return 0;
    case WM_KEYUP:
        // The push must have begun here; a Space pressed in another control and released in this
        // one does not click.
        if (wParam == VK_SPACE && (w.ctlState & BST_PUSHED)) {
            SetPushed(w, false);
            NotifyParent(hwnd, BN_CLICKED);
            return 0;
        }
        // The Menu key asks for the context menu there.
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press, so a later button up finds BST_PUSHED clear and
        // sends no click.
        SetPushed(w, false);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return r;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace

// The switch answers messages common to all button kinds; b is null for owner-drawn buttons and
// group boxes. What remains goes to OwnerDrawProc for surfaces, and to the shared input and
// default handling for the rest.
LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    auto* b = qobject_cast<QAbstractButton*>(w->widget.data());
    switch (msg) {
    case BM_GETCHECK:
        return b && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        if (b && b->isCheckable()) {
            // A check set by message stays silent. CheckInGroup relies on this when it sends
            // BM_SETCHECK to a whole group and BN_CLICKED must come only from the clicked button.
            QSignalBlocker block(b);
            b->setChecked(wParam == BST_CHECKED);
        }
        return 0;
    case BM_GETSTATE:
        // Qt widgets report the push through isDown, surfaces through ctlState. A checked button
        // that is held down and has the focus gives 1 | 4 | 8 = 13.
        return (b && b->isChecked() ? BST_CHECKED : 0) | (b && b->isDown() ? BST_PUSHED : 0) | w->ctlState |
               (w->widget && w->widget->hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        if (b)
            b->setDown(wParam != 0);
        else
            SetPushed(*w, wParam != 0);
        return 0;
    case BM_CLICK:
        if (b)
            b->click();
        else if (w->kind == WidgetKind::Surface)
            NotifyParent(hwnd, BN_CLICKED);
        return 0;
    case BM_SETSTYLE:
        // The low word holds the button style and is replaced; the WS_ bits above it stay. Style
        // 0x50010000 with wParam 0xB becomes 0x5001000B.
        SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR((w->style & ~0xFFFF) | (wParam & 0xFFFF)));
        if (LOWORD(lParam))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // The dialog keys depend on these answers: DLGC_STATIC makes arrow navigation skip a group
    // box, and the two push button codes let Enter press the focused button. Check boxes and radio
    // buttons give plain DLGC_BUTTON, so Enter on them goes to the dialog's default.
    case WM_GETDLGCODE: {
        DWORD type = w->style & BS_TYPEMASK;
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        return DLGC_BUTTON;
    }
    default:
        break;
    }
    if (w->kind == WidgetKind::Surface)
        return OwnerDrawProc(*w, msg, wParam, lParam);
    if (IsControlInput(msg))
        return ControlInputDefault(hwnd, msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        // The default procedure runs first because the caption is then read from the record, which
        // is looked up again in case the window went away meanwhile.
        if (Window* again = Find(hwnd)) {
            if (b)
                b->setText(FromAnsi(again->text));
            else if (again->widget) {
                again->widget->setWindowTitle(FromAnsi(again->text));
                again->widget->update();
            }
        }
        return r;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace win32::user
