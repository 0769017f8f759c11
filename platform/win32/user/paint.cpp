// The update region, the queued WM_PAINT, BeginPaint/EndPaint and DCs on the persistent surface.

#include "surface_widget.h"
#include "window_record.h"

#include "win32/gdi.h"
#include "win32/surface.h"

#include <QCoreApplication>
#include <QEvent>

#include <map>
#include <set>

namespace win32::user {

namespace {

// Keeps an update region and an erase flag for each window with a surface and turns them into
// WM_PAINT. Invalidate grows the region and SchedulePaint posts a low-priority event; PaintNow
// then sends WM_PAINT, and BeginPaint takes the region's bounds as its clip and empties it.
// UpdateWindow and RedrawWindow can call PaintNow without waiting for the event. DCs from GetDC
// stand outside this cycle and leave the region alone.
QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
RECT ToRect(const QRect& r)
{
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ClientQRect(const Window& w)
{
    return ClientRectOf(w);
}

void Invalidate(Window& w, const RECT* rect, bool erase)
{
    if (!w.surface) {
        // Native controls paint themselves.
        if (w.widget)
            rect ? w.widget->update(ToQRect(*rect)) : w.widget->update();
        return;
    }
    // Only the part inside the client area counts: in a client 100 wide, a rectangle from 90 to
    // 120 adds 90 to 100. One wholly outside schedules nothing.
    QRect r = rect ? ToQRect(*rect).intersected(ClientQRect(w)) : ClientQRect(w);
    if (r.isEmpty())
        return;
    w.update += r;
    // An erase request stays until the window is painted or validated; a later call without erase
    // does not cancel it.
    w.erase = w.erase || erase;
    SchedulePaint(w);
}

void ForSelfAndChildren(HWND hwnd, const std::function<void(Window&)>& f)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    f(*w);
    // A copy, because f may run window procedures that change the list. Each child is looked up
    // again by handle, so one destroyed meanwhile is skipped.
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        ForSelfAndChildren(c, f);
}

} // namespace

const QEvent::Type kPaintRequest = QEvent::Type(QEvent::User + 0x3A1);

void SchedulePaint(Window& w)
{
    // The flag keeps one request in the queue however often the window is invalidated;
    // SurfaceWidget::event clears it when the request arrives.
    if (w.paintPosted || !w.widget)
        return;
    w.paintPosted = true;
    // WM_PAINT comes when nothing else is waiting, as the system generates it for an idle queue.
    QCoreApplication::postEvent(w.widget, new QEvent(kPaintRequest), Qt::LowEventPriority);
}

void PaintNow(Window& w)
{
    // The handler may destroy the window, so the handle is kept and the record is looked up afresh
    // after the message.
    HWND hwnd = w.hwnd;
    // A queued request can arrive after the region was validated or painted by UpdateWindow; it
    // then sends nothing.
    if (w.update.isEmpty() || w.destroying)
        return;
    SendMessageA(hwnd, WM_PAINT, 0, 0);
    // A WM_PAINT handler that did not validate would be called forever; the system would too, but
    // a layer that hangs helps nobody.
    if (Window* after = Find(hwnd)) {
        after->update = QRegion();
        after->erase = false;
    }
}

void InvalidateAll(Window& w, bool erase)
{
    Invalidate(w, nullptr, erase);
}

} // namespace win32::user

using namespace win32::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    // Without a window, every window is invalidated in full and the rectangle is ignored.
    if (!hwnd) {
        Windows().forEach([&](std::uintptr_t, Window& w) { Invalidate(w, nullptr, erase); });
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    Invalidate(*w, rect, erase);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        w->update -= ToQRect(*rect);
    else
        w->update = QRegion();
    // With nothing left to paint, a pending erase must go too, or the next invalidation without
    // erase would inherit it.
    if (w->update.isEmpty())
        w->erase = false;
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    PaintNow(*w);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    if (!Find(hwnd))
        return FALSE;
    auto apply = [&](Window& w) {
        // The rectangle is in the client coordinates of hwnd, so it means nothing to the children:
        // they are taken whole.
        const RECT* r = w.hwnd == hwnd ? rect : nullptr;
        if (flags & RDW_INVALIDATE)
            Invalidate(w, r, (flags & RDW_ERASE) && !(flags & RDW_NOERASE));
        if (flags & RDW_VALIDATE)
            ValidateRect(w.hwnd, r);
    };
    if (flags & RDW_ALLCHILDREN)
        ForSelfAndChildren(hwnd, apply);
    else
        apply(*Find(hwnd));
    // Painting is a second pass, after the whole set has been marked. PaintNow skips windows whose
    // region is empty.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (flags & RDW_ALLCHILDREN)
            ForSelfAndChildren(hwnd, [](Window& w) { PaintNow(w); });
        else
            PaintNow(*Find(hwnd));
    }
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    if (rect)
        *rect = ToRect(w->update.boundingRect());
    return w->update.isEmpty() ? FALSE : TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = Find(hwnd);
    if (!w || !ps)
        return nullptr;
    *ps = PAINTSTRUCT{};
    // The clip is the bounding box, not the region itself: 10 by 10 squares at (0,0) and (90,90)
    // give a clip of 0,0,100,100.
    RECT clip = ToRect(w->update.boundingRect());
    bool erase = w->erase;
    // Taking the region validates the window. It happens before WM_ERASEBKGND is sent, since that
    // handler may destroy the window, and w is not used after it.
    w->update = QRegion();
    w->erase = false;
    HDC hdc = win32::CreateSurfaceDC(hwnd, w->surface, clip);
    ps->hdc = hdc;
    ps->rcPaint = clip;
    ps->fErase = erase ? TRUE : FALSE;
    // The answer is inverted: nonzero means the background was erased, so fErase stays TRUE only
    // when the handler left that work to the painter.
    if (erase && hdc)
        ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, WPARAM(hdc), 0) ? FALSE : TRUE;
    return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (!ps || !ps->hdc)
        return FALSE;
    return win32::ReleaseSurfaceDC(ps->hdc);
}

namespace {

// DCs that GetDC made for windows without a surface (native controls, the screen): memory DCs with
// the window's font, good for measuring; what is drawn there is not shown.
std::set<HDC>& MeasuringDCs()
{
    static std::set<HDC> dcs;
    return dcs;
}

} // namespace

HDC GetDC(HWND hwnd)
{
    Window* w = Find(hwnd);
    // A null handle means the screen and goes on to a measuring DC; a handle that is not null but
    // unknown fails.
    if (hwnd && !w)
        return nullptr;
    if (w && w->surface) {
        RECT clip{0, 0, 0, 0};
        GetClientRect(hwnd, &clip);
        return win32::CreateSurfaceDC(hwnd, w->surface, clip);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc)
        return nullptr;
    if (w && w->font)
        SelectObject(dc, w->font);
    MeasuringDCs().insert(dc);
    return dc;
}

int ReleaseDC(HWND, HDC hdc)
{
    // Membership in the set tells a memory DC, which is deleted, from a surface DC. The entry goes
    // first, so a later DC with the same handle value is not mistaken for it.
    if (MeasuringDCs().erase(hdc))
        return DeleteDC(hdc) ? 1 : 0;
    return win32::ReleaseSurfaceDC(hdc) ? 1 : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    return win32::SystemColorBrush(index);
}

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* mode)
{
    // compare() gives 0 on a match, so any name but DISPLAY, in whatever case, is refused, as is
    // any further argument that is not null.
    if (!driver || device || output || mode ||
        QString::fromLatin1(driver).compare("DISPLAY", Qt::CaseInsensitive))
        return nullptr;
    // A memory DC made for no particular device carries the screen's capabilities.
    return CreateCompatibleDC(nullptr);
}
