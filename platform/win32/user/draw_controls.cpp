// Frames, edges and focus rectangles of controls, drawn from the system colours (push-button faces
// with the Qt style, so they sit well beside the native controls).

#include "window_record.h"

#include "win32/gdi.h"
#include "win32/gdi_painter.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Draws classic edges, button frames, focus rectangles and one-pixel frames into a device context.
// Except for FrameRect, which goes through FillRect, the public functions hand PaintOnDC a lambda
// that paints with a QPainter, and turn its success into the returned BOOL. The lambdas work on a
// copy of the caller's rectangle, because DrawEdge and DrawFrameControl may shrink the caller's
// own afterwards to report the space left inside.
QColor Sys(int index)
{
    COLORREF c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QRect ToQRect(const RECT& r)
{
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// One ring of an edge: top and left in one colour, bottom and right in the other.
void Ring(QPainter& p, const RECT& r, UINT sides, const QColor& topLeft, const QColor& bottomRight)
{
    int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    if (sides & BF_TOP)
        p.fillRect(QRect(r.left, r.top, w, 1), topLeft);
    if (sides & BF_LEFT)
        p.fillRect(QRect(r.left, r.top, 1, h), topLeft);
    // Drawn after top and left, so bottom and right win the two corners they share with them.
    if (sides & BF_BOTTOM)
        p.fillRect(QRect(r.left, r.bottom - 1, w, 1), bottomRight);
    if (sides & BF_RIGHT)
        p.fillRect(QRect(r.right - 1, r.top, 1, h), bottomRight);
}

// Moves in only the sides that were drawn, so the inner ring still reaches the edge where a side
// is left out.
void Shrink(RECT& r, UINT sides)
{
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
}

} // namespace

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags)
{
    if (!rect)
        return FALSE;
    RECT r = *rect;
    // Each of the two rings takes its own raised or sunken bit: EDGE_ETCHED is a sunken outer ring
    // around a raised inner one. A ring with neither bit is left out.
    UINT outer = edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER);
    UINT inner = edge & (BDR_RAISEDINNER | BDR_SUNKENINNER);
    bool flat = flags & (BF_FLAT | BF_MONO);
    RECT changed = *rect;
    bool ok = win32::PaintOnDC(
        hdc,
        [&](QPainter& p) {
            RECT ring = r;
            if (outer) {
                // Raised means light from the top left, so the lighter colour goes there and the
                // dark one opposite; sunken puts the dark colour there instead. Flat uses one
                // colour for the whole ring.
                QColor tl = flat                        ? Sys(COLOR_BTNSHADOW)
                            : (outer & BDR_RAISEDOUTER) ? Sys(COLOR_3DLIGHT)
                                                        : Sys(COLOR_BTNSHADOW);
                QColor br = flat                        ? Sys(COLOR_BTNSHADOW)
                            : (outer & BDR_RAISEDOUTER) ? Sys(COLOR_3DDKSHADOW)
                                                        : Sys(COLOR_BTNHIGHLIGHT);
                Ring(p, ring, flags, tl, br);
                Shrink(ring, flags);
            }
            if (inner) {
                QColor tl = flat                        ? Sys(COLOR_BTNFACE)
                            : (inner & BDR_RAISEDINNER) ? Sys(COLOR_BTNHIGHLIGHT)
                                                        : Sys(COLOR_3DDKSHADOW);
                QColor br = flat                        ? Sys(COLOR_BTNFACE)
                            : (inner & BDR_RAISEDINNER) ? Sys(COLOR_BTNSHADOW)
                                                        : Sys(COLOR_3DLIGHT);
                Ring(p, ring, flags, tl, br);
                Shrink(ring, flags);
            }
            if ((flags & BF_MIDDLE) && ring.right > ring.left && ring.bottom > ring.top)
                p.fillRect(ToQRect(ring), Sys(COLOR_BTNFACE));
        },
        &changed);
    // One pixel per ring drawn: {0, 0, 100, 20} with EDGE_RAISED and BF_RECT comes back as {2, 2,
    // 98, 18}. This happens whether or not the painting succeeded.
    if (flags & BF_ADJUST) {
        if (outer)
            Shrink(*rect, flags);
        if (inner)
            Shrink(*rect, flags);
    }
    return ok ? TRUE : FALSE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state)
{
    if (!rect || type != DFC_BUTTON)
        return FALSE;
    RECT r = *rect;
    bool ok = win32::PaintOnDC(
        hdc,
        [&](QPainter& p) {
            QStyle* style = QApplication::style();
            QRect qr = ToQRect(r);
            // The low five bits choose the kind of button and the state flags sit above them, so a
            // pushed button, 0x210, still matches DFCS_BUTTONPUSH, 0x10.
            if ((state & 0x1F) == DFCS_BUTTONPUSH) {
                QStyleOptionButton opt;
                opt.rect = qr;
                opt.palette = QApplication::palette();
                opt.state = QStyle::State_Raised;
                if (!(state & DFCS_INACTIVE))
                    opt.state |= QStyle::State_Enabled;
                if (state & (DFCS_PUSHED | DFCS_CHECKED))
                    opt.state = (opt.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_On;
                if (state & DFCS_HOT)
                    opt.state |= QStyle::State_MouseOver;
                // Laid down first, so whatever the style leaves unpainted, such as rounded
                // corners, shows the button face.
                p.fillRect(qr, Sys(COLOR_BTNFACE));
                style->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p);
            } else {
                QStyleOptionButton opt;
                opt.rect = qr;
                opt.palette = QApplication::palette();
                opt.state = (state & DFCS_INACTIVE) ? QStyle::State_None : QStyle::State_Enabled;
                opt.state |= (state & DFCS_CHECKED) ? QStyle::State_On : QStyle::State_Off;
                style->drawPrimitive((state & DFCS_BUTTONRADIO) ? QStyle::PE_IndicatorRadioButton
                                                                : QStyle::PE_IndicatorCheckBox,
                                     &opt, &p);
            }
        },
        &r);
    if (state & DFCS_ADJUSTRECT) {
        int ex = GetSystemMetrics(SM_CXEDGE), ey = GetSystemMetrics(SM_CYEDGE);
        rect->left += ex;
        rect->top += ey;
        rect->right -= ex;
        rect->bottom -= ey;
    }
    return ok ? TRUE : FALSE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    RECT r = *rect;
    // Win32 draws it with XOR, so drawing it again takes it away.
    return win32::PaintOnDC(
               hdc,
               [&](QPainter& p) {
                   p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                   QColor white(255, 255, 255);
                   for (int x = r.left; x < r.right; x += 2) {
                       p.fillRect(QRect(x, r.top, 1, 1), white);
                       // A one-pixel-high rectangle has a single row; drawing it twice under XOR
                       // would erase it.
                       if (r.bottom - 1 > r.top)
                           p.fillRect(QRect(x, r.bottom - 1, 1, 1), white);
                   }
                   // Starts below the top row and stops above the bottom one, so no corner is
                   // inverted twice. For {0, 0, 6, 5} the rows get x = 0, 2, 4 and the sides only
                   // y = 2.
                   for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
                       p.fillRect(QRect(r.left, y, 1, 1), white);
                       if (r.right - 1 > r.left)
                           p.fillRect(QRect(r.right - 1, y, 1, 1), white);
                   }
               },
               &r)
               ? TRUE
               : FALSE;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush || rect->right <= rect->left || rect->bottom <= rect->top)
        return 0;
    const RECT& r = *rect;
    RECT sides[4] = {{r.left, r.top, r.right, r.top + 1},
                     {r.left, r.bottom - 1, r.right, r.bottom},
                     {r.left, r.top, r.left + 1, r.bottom},
                     {r.right - 1, r.top, r.right, r.bottom}};
    int ok = 1;
    // The call stands on the right of &=, so all four sides are attempted even after one fails,
    // and the result is 1 only if every one succeeded.
    for (const RECT& s : sides)
        ok &= FillRect(hdc, &s, brush) ? 1 : 0;
    return ok;
}
