#pragma once

// The painter a DC draws with for one call.

#include "state.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

#include <memory>

namespace win32::gdi {

// A painter on a DC's target for one call: the DC's own persistent painter for memory DCs, a
// temporary one for window DCs. Coordinates are logical (the origin is applied); the DC's clip is
// applied. Changed rectangles are reported to the window's surface when it ends.
class DcPainter
{
public:
    explicit DcPainter(Dc& dc);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;

    // True when there is something to draw into. The painter itself starts on first use, so a
    // call that only writes pixels directly never starts one.
    explicit operator bool() const { return m_image != nullptr; }
    QPainter* operator->() { return &painter(); }
    QPainter& painter();

    // Narrows the clip to `logical` for the rest of this call; false when nothing is left.
    bool clipTo(const QRect& logical);
    // Fills a rectangle (logical coordinates, within the clip) with an opaque colour.
    void fill(const QRect& logical, COLORREF color);
    // Sets the pen colour, skipping the change when the persistent painter has it already.
    void setPenColor(COLORREF color);
    // Notes a rectangle (logical coordinates) that this call drew into.
    void changed(const QRect& logical);
    // The clip in logical coordinates.
    QRect clipRect() const { return m_clip.translated(-m_origin); }
    // The target image when the DC's own painter draws into it, so that a caller may write pixels
    // directly ((logical + origin()) x its device-pixel ratio = pixel); nullptr otherwise. The
    // caller has `*pending` (when not nullptr) prepare each box before it writes there.
    QImage* directImage(PendingFill** pending) const;
    QPoint origin() const { return m_origin; }

private:
    // Writes the pending colour of a memory bitmap where Qt may draw next.
    void realise();

    Dc& m_dc;
    QImage* m_image = nullptr;
    QPainter* m_painter = nullptr;
    std::unique_ptr<QPainter> m_temporary;
    QImage* m_direct = nullptr;
    PendingFill* m_pending = nullptr; // a memory bitmap's
    QPoint m_origin;
    QRect m_clip;    // target coordinates
    QRect m_changed; // target coordinates, of a window DC
    bool m_clipped = false;
    bool m_realised = false; // the pending colour is written within m_clip
};

} // namespace win32::gdi
