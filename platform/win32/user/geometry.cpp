// Rectangles, positions, relations between windows, texts and window data.

#include "accessibility/accessible_factory.h"
#include "window_record.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>

using namespace win32::user;

namespace {

// Answers Win32 queries and changes by turning a handle into its window record with Find, then
// reading that record or the Qt widget it points to. Geometry comes from the widget, while style,
// id, procedure and the parent and owner links are in the record. Text goes through SendMessageA,
// so a procedure that replaced another still takes part. Where a style change affects the widget,
// SetWindowLongPtrA passes it on.
RECT ToRect(const QRect& r)
{
    // Win32's right and bottom edges are exclusive, while QRect::right() is left + width - 1. With
    // left 10 and width 100 this gives 110, where right() would give 109.
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = Find(hwnd);
    if (!w || !rect || !w->widget)
        return FALSE;
    const QRect client = ClientRectOf(*w);
    *rect = RECT{0, 0, client.width(), client.height()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = Find(hwnd);
    if (!w || !rect || !w->widget)
        return FALSE;
    QWidget* widget = w->widget;
    // frameGeometry() is already in screen coordinates and takes in the title bar and borders. A
    // child's geometry is relative to its parent, so its corner has to be mapped to the screen.
    if (widget->isWindow()) {
        *rect = ToRect(widget->frameGeometry());
    } else {
        QPoint tl = widget->mapToGlobal(QPoint(0, 0));
        *rect = RECT{tl.x(), tl.y(), tl.x() + widget->width(), tl.y() + widget->height()};
    }
    return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    QWidget* widget = w->widget;
    QRect g = widget->geometry();
    if (!(flags & SWP_NOMOVE)) {
        // For a top-level window the position is the frame's, as GetWindowRect reports it.
        if (widget->isWindow()) {
            // The gap between the frame's corner and the client's, added because setGeometry
            // places the client area. With the frame at (100, 100) and the client at (104, 130) it
            // is (4, 30), so a move to (200, 200) puts the client at (204, 230).
            QPoint delta = g.topLeft() - widget->frameGeometry().topLeft();
            g.moveTopLeft(QPoint(x, y) + delta);
        } else {
            g.moveTopLeft(QPoint(x, y));
        }
    }
    if (!(flags & SWP_NOSIZE))
        g.setSize(QSize(std::max(cx, 0), std::max(cy, 0)));
    if (g != widget->geometry())
        widget->setGeometry(g);
    // Only a null insertAfter on a top-level window changes the stacking; other values leave it as
    // it is.
    if (!(flags & SWP_NOZORDER) && widget->isWindow() && insertAfter == nullptr)
        widget->raise();
    // Showing comes after the geometry is set, so the window appears at its new place. With both
    // flags given, the hide below runs last and wins.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint)
{
    // SWP_NOZORDER matters because the null insertAfter would otherwise raise a top-level window.
    if (!SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE))
        return FALSE;
    if (repaint)
        InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt)
{
    Window* w = Find(hwnd);
    if (!w || !pt || !w->widget)
        return FALSE;
    QPoint g = ClientOrigin(*w) + QPoint(pt->x, pt->y);
    *pt = POINT{g.x(), g.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt)
{
    Window* w = Find(hwnd);
    if (!w || !pt || !w->widget)
        return FALSE;
    QPoint c = ClientFromGlobal(*w, QPoint(pt->x, pt->y));
    *pt = POINT{c.x(), c.y()};
    return TRUE;
}

// Moves points from one client area to another by the difference of the two origins. With origins
// (100, 50) and (30, 20) the offset is (70, 30), and the point (5, 5) becomes (75, 35). A handle
// without a record or widget adds nothing, so its side counts as screen coordinates.
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count)
{
    if (!pts)
        return 0;
    QPoint offset;
    if (Window* f = Find(from); f && f->widget)
        offset += ClientOrigin(*f);
    if (Window* t = Find(to); t && t->widget)
        offset -= ClientOrigin(*t);
    for (UINT i = 0; i < count; ++i) {
        pts[i].x += offset.x();
        pts[i].y += offset.y();
    }
    // The shift comes back as two signed 16-bit halves, x in the low word. Zero can mean equal
    // origins as well as a null pts.
    return MAKELONG(WORD(std::int16_t(offset.x())), WORD(std::int16_t(offset.y())));
}

HWND GetParent(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    return w->parent ? w->parent : w->owner;
}

// Climbs parent links only; an owner is not followed, so an owned dialog is its own top level.
HWND GetAncestorTopLevel(HWND hwnd)
{
    Window* w = Find(hwnd);
    while (w && w->parent)
        w = Find(w->parent);
    return w ? w->hwnd : nullptr;
}

// True at any depth below parent, but a window is not its own child and ownership does not count.
BOOL IsChild(HWND parent, HWND hwnd)
{
    for (Window* w = Find(hwnd); w && w->parent; w = Find(w->parent))
        if (w->parent == parent)
            return TRUE;
    return FALSE;
}

HWND GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = Find(hwnd);
    if (!w)
        return nullptr;
    // GW_CHILD and GW_OWNER need no parent, so they are answered before the sibling lookup, which
    // gives null for a top-level window.
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return w->owner;
    Window* p = Find(w->parent);
    if (!p)
        return nullptr;
    const auto& sib = p->children;
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return sib.front();
    case GW_HWNDLAST:
        return sib.back();
    case GW_HWNDNEXT:
        return it != sib.end() && it + 1 != sib.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != sib.begin() && it != sib.end() ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

// Looks at direct children only, and the first one in the list wins when ids repeat.
HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = Find(dialog);
    if (!w)
        return nullptr;
    for (HWND c : w->children)
        if (Window* cw = Find(c); cw && cw->id == id)
            return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && w->parent ? w->id : 0;
}

HWND WindowFromPoint(POINT pt)
{
    QWidget* top = QApplication::widgetAt(QPoint(pt.x, pt.y));
    if (!top) {
        // Offscreen platforms do not stack windows; look through ours, latest first.
        QWidgetList tops = QApplication::topLevelWidgets();
        for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
            QWidget* t = *it;
            if (t->isVisible() && HandleOf(t) && t->geometry().contains(QPoint(pt.x, pt.y))) {
                QWidget* c = t->childAt(t->mapFromGlobal(QPoint(pt.x, pt.y)));
                top = c ? c : t;
                break;
            }
        }
    }
    // Mouse-transparent children (group boxes, plain statics) still count here, as in Win32.
    for (QWidget* widget = top; widget; widget = widget->parentWidget())
        if (HWND h = HandleOf(widget)) {
            Window* w = Find(h);
            QWidget* own = w->widget;
            // A child's geometry() is relative to its parent, so the point is brought into the
            // coordinates of the window found.
            QPoint local = own->mapFromGlobal(QPoint(pt.x, pt.y));
            for (HWND c : w->children) {
                Window* cw = Find(c);
                if (cw && cw->widget && cw->widget->isVisible() && cw->widget->geometry().contains(local) &&
                    cw->widget->testAttribute(Qt::WA_TransparentForMouseEvents))
                    return c;
            }
            return h;
        }
    return nullptr;
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!Find(hwnd))
        return FALSE;
    return SendMessageA(hwnd, WM_SETTEXT, 0, LPARAM(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR text, int maxCount)
{
    if (!Find(hwnd) || !text || maxCount <= 0)
        return 0;
    return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(maxCount), LPARAM(text)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    if (!Find(hwnd))
        return 0;
    return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return LONG_PTR(w->proc);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        return LONG_PTR(w->style);
    case GWL_EXSTYLE:
        return LONG_PTR(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    case GWLP_HWNDPARENT:
        return LONG_PTR(w->parent ? w->parent : w->owner);
    case DWLP_MSGRESULT:
        return w->msgResult;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null value leaves the procedure as it is, though the old one is still returned.
        // Setting the same procedure again keeps the accessible object.
        if (value && reinterpret_cast<WNDPROC>(value) != w->proc) {
            w->proc = reinterpret_cast<WNDPROC>(value);
            // A subclass may answer WM_GETOBJECT with an object of its own.
            ForgetAccessible(w->widget);
        }
        break;
    case GWLP_ID:
        w->id = int(value);
        break;
    case GWL_STYLE: {
        DWORD before = w->style;
        DWORD visible = w->style & WS_VISIBLE;
        // WS_VISIBLE keeps its present value whatever the caller passes, so the bit cannot change
        // here without the widget being shown or hidden.
        w->style = (DWORD(value) & ~WS_VISIBLE) | visible;
        bool isButton = IsClass(*w, "BUTTON");
        bool wasOwnerDraw = (before & BS_TYPEMASK) == BS_OWNERDRAW,
             ownerDraw = (w->style & BS_TYPEMASK) == BS_OWNERDRAW;
        if (isButton && wasOwnerDraw != ownerDraw)
            RebuildButtonWidget(hwnd);
        else if ((before ^ w->style) & (SS_NOTIFY | WS_TABSTOP))
            ConfigureWidget(*w);
        // XOR leaves the bits that changed, so the widget is touched only when WS_DISABLED flips.
        if (((before ^ w->style) & WS_DISABLED) && w->widget)
            w->widget->setEnabled(!(w->style & WS_DISABLED));
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        break;
    case GWLP_USERDATA:
        w->userData = value;
        break;
    case DWLP_MSGRESULT:
        w->msgResult = value;
        break;
    default:
        return 0;
    }
    return old;
}

HWND GetActiveWindow()
{
    return HandleOf(QApplication::activeWindow());
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    // window() climbs to the top-level widget, so a child's handle activates the dialog it sits
    // in.
    if (Window* w = Find(hwnd); w && w->widget)
        w->widget->window()->activateWindow();
    return old;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    return SetActiveWindow(hwnd) || Find(hwnd) ? TRUE : FALSE;
}

HWND GetDesktopWindow()
{
    return nullptr;
}
