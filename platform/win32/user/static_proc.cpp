// The STATIC class: text and icons painted into the control's surface, with the colours and brush
// the parent answers to WM_CTLCOLORSTATIC (which the class layer may reflect to the control).

#include "window_record.h"

#include "win32/gdi.h"

namespace win32::user {

namespace {

UINT TextFormat(DWORD style)
{
    UINT f = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        f = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        f = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        f = DT_LEFT | DT_SINGLELINE;
        break;
    default:
        f = DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_NOPREFIX)
        f |= DT_NOPREFIX;
    // DT_VCENTER works only on a single line, so centring gives up word wrapping: SS_CENTER with
    // SS_CENTERIMAGE becomes DT_CENTER | DT_VCENTER | DT_SINGLELINE.
    if (style & SS_CENTERIMAGE)
        f = (f & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
    return f;
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    Window* w = Find(hwnd);
    if (hdc && w) {
        RECT rc;
        GetClientRect(hwnd, &rc);
        HFONT font = w->font ? w->font : HFONT(GetStockObject(DEFAULT_GUI_FONT));
        HGDIOBJ oldFont = SelectObject(hdc, font);
        HBRUSH brush = nullptr;
        // The parent may set text colours on hdc as well as return a brush, so it is asked after
        // the font is selected and before anything is drawn.
        if (Find(w->parent))
            brush = HBRUSH(SendMessageA(w->parent, WM_CTLCOLORSTATIC, WPARAM(hdc), LPARAM(hwnd)));
        // Without a parent, or when it answers null, the default procedure supplies the brush.
        if (!brush)
            brush = HBRUSH(DefWindowProcA(hwnd, WM_CTLCOLORSTATIC, WPARAM(hdc), LPARAM(hwnd)));
        // The handlers of the messages above can run arbitrary code and destroy this window, so
        // the record is looked up again before it is used.
        if ((w = Find(hwnd))) {
            // A border is the window's non-client area, outside this rectangle.
            FillRect(hdc, &rc, brush);
            if ((w->style & SS_TYPEMASK) == SS_ICON) {
                if (w->iconBig) {
                    int x = rc.left, y = rc.top;
                    if (w->style & SS_CENTERIMAGE) {
                        // In a client area 50 wide, an icon width of 32 starts (50 - 32) / 2 = 9
                        // from the left. An icon larger than the area gets a negative offset and
                        // is cut on both sides.
                        x += (rc.right - rc.left - GetSystemMetrics(SM_CXICON)) / 2;
                        y += (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON)) / 2;
                    }
                    DrawIcon(hdc, x, y, w->iconBig);
                }
            } else if (!w->text.empty()) {
                DrawTextA(hdc, w->text.c_str(), int(w->text.size()), &rc, TextFormat(w->style));
            }
        }
        // The old font goes back even if the window has gone, as the device context must not keep
        // a borrowed font selected.
        SelectObject(hdc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the background with the WM_CTLCOLORSTATIC brush
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        // Invalidated after the default procedure has handled the text, so the repaint starts from
        // the new state.
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case STM_SETICON: {
        // The previous icon is handed back to the sender and not destroyed here.
        HICON old = w->iconBig;
        w->iconBig = HICON(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return LRESULT(old);
    }
    case STM_GETICON:
        return LRESULT(w->iconBig);
    case WM_LBUTTONDOWN:
        if (w->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (w->style & SS_NOTIFY)
            NotifyParent(hwnd, STN_DBLCLK);
        return 0;
    case WM_NCHITTEST:
        // Without SS_NOTIFY the control lets the mouse through to the window beneath, so clicks on
        // a label reach what lies behind it.
        return (w->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETICON:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

} // namespace win32::user
