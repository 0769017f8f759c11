// Lines and outlines: pen patterns, MoveToEx and LineTo, Rectangle.

#include "dc_painter.h"
#include "state.h"

#include <algorithm>
#include <cstdlib>

using namespace win32;
using namespace win32::gdi;

namespace {

// Lengths in steps of StrokeLine's loop, one pixel along the longer axis each, whatever the pen's
// width. An `off` of 0 marks a solid pen; the sum is a divisor there, so it must not be 0.
struct PenPattern
{
    int on, off;
};

// A style other than dot or dash is drawn solid. PS_NULL doesn't get here, as StrokeLine returns
// first.
PenPattern PatternOf(const GdiObject& pen)
{
    switch (pen.style) {
    case PS_DOT:
        return {1, 1};
    case PS_DASH:
        return {18, 6};
    default:
        return {1, 0};
    }
}

// Draws a line from (x0, y0) up to, not including, (x1, y1), with the DC's pen, by Bresenham's
// steps so that pixels fall where GDI puts them.
void StrokeLine(Dc& dc, DcPainter& p, int x0, int y0, int x1, int y1)
{
    GdiObject* pen = dc.penObj;
    if (!pen || pen->style == PS_NULL)
        return;
    const QColor color = ToQColor(pen->color);
    const QColor gap = ToQColor(dc.bkColor);
    const bool fillGaps = dc.bkMode == OPAQUE;
    const PenPattern pattern = PatternOf(*pen);
    // An even width has its extra pixel right and below: a width of 4 gives half 1, covering x - 1
    // to x + 2.
    const int w = pen->width, half = (w - 1) / 2;
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    if (pattern.off == 0 && (dx == 0 || dy == 0)) {
        // Straight solid lines are one rectangle.
        if (x0 == x1 && y0 == y1)
            return;
        // Steps back one pixel to leave the end out: from 2 to 6, xe is 5; from 6 to 2, it is 3.
        const int xe = x1 - (dy == 0 ? sx : 0), ye = y1 - (dx == 0 ? sy : 0);
        QRect r(QPoint(std::min(x0, xe), std::min(y0, ye)), QPoint(std::max(x0, xe), std::max(y0, ye)));
        r.adjust(-half, -half, w - 1 - half, w - 1 - half);
        p->fillRect(r, color);
        p.changed(r);
        return;
    }
    int err = dx + dy, x = x0, y = y0, step = 0;
    const int period = pattern.on + pattern.off;
    while (x != x1 || y != y1) {
        // Counted from this line's own start, so each call begins the pattern afresh: a dash
        // paints steps 0 to 17, skips 18 to 23 and resumes at 24.
        bool on = step % period < pattern.on;
        if (on || fillGaps) {
            QRect r(x - half, y - half, w, w);
            p->fillRect(r, on ? color : gap);
            p.changed(r);
        }
        ++step;
        // Both tests need the error from before either update. From (0, 0) to (3, 1), err starts
        // at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

} // namespace

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    // GDI orders the corners itself.
    const int l = std::min(ClampCoord(left), ClampCoord(right)),
              r0 = std::max(ClampCoord(left), ClampCoord(right));
    const int t = std::min(ClampCoord(top), ClampCoord(bottom)),
              b0 = std::max(ClampCoord(top), ClampCoord(bottom));
    // Right and bottom are exclusive: 0 to 10 covers pixels 0 to 9.
    const QRect r(l, t, r0 - l, b0 - t);
    if (r.isEmpty())
        return TRUE;
    DcPainter p(*dc);
    if (!p)
        return TRUE;
    COLORREF fill;
    const bool hasPen = dc->penObj && dc->penObj->style != PS_NULL;
    const int w = hasPen ? dc->penObj->width : 0;
    if (dc->brushObj && BrushColor(static_cast<HBRUSH>(dc->brush), &fill)) {
        // Without a pen GDI fills one pixel less on the right and bottom.
        QRect inside = hasPen ? r.adjusted(w, w, -w, -w) : r.adjusted(0, 0, -1, -1);
        if (!inside.isEmpty())
            p.fill(inside, fill);
    }
    if (hasPen) {
        const int o = (w - 1) / 2; // strokes are centred on their pixels; keep them inside
        // With width 3 on pixels 0 to 9, x0 is 1 and x1 is 8, so the strokes cover 0 to 2 and 7 to
        // 9.
        const int x0 = r.left() + o, y0 = r.top() + o, x1 = r.right() - (w - 1 - o),
                  y1 = r.bottom() - (w - 1 - o);
        // Each side leaves out its end pixel, which the next side starts on, so the sides must run
        // round in one direction to close the corners.
        StrokeLine(*dc, p, x0, y0, x1, y0);
        StrokeLine(*dc, p, x1, y0, x1, y1);
        StrokeLine(*dc, p, x1, y1, x0, y1);
        StrokeLine(*dc, p, x0, y1, x0, y0);
    }
    return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    // Must precede the assignment below, since the caller gets the old position.
    if (lppt)
        *lppt = dc->position;
    dc->position = POINT{ClampCoord(x), ClampCoord(y)};
    return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y)
{
    Dc* dc = FindDc(hdc);
    if (!dc)
        return FALSE;
    x = ClampCoord(x);
    y = ClampCoord(y);
    {
        DcPainter p(*dc);
        if (p)
            StrokeLine(*dc, p, dc->position.x, dc->position.y, x, y);
    }
    // Moves even when nothing could be painted, so that a following LineTo starts at the pixel
    // this one left out.
    dc->position = POINT{x, y};
    return TRUE;
}
