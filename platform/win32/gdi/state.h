#pragma once

// The drawing layer's objects and device contexts.

#include "fast_rects.h"
#include "font_cache.h"
#include "pending_fill.h"
#include "win32/gdi.h"
#include "win32/handle_table.h"
#include "win32/surface.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <array>
#include <memory>
#include <vector>

namespace win32 {
class DrawRecorder;
}

namespace win32::gdi {

// The observer set with SetDrawRecorder, or nullptr.
extern DrawRecorder* g_recorder;

enum class ObjectKind : std::uint8_t
{
    Bitmap,
    Font,
    Brush,
    Pen,
};

struct GdiObject
{
    ObjectKind kind;
    bool stock = false;
    int selections = 0; // DCs that have it selected; a selected object cannot be deleted

    // Bitmap
    QImage image;
    PendingFill pending; // the colour a new or wholly filled bitmap has not written yet
    // Font
    LOGFONTA lf{};
    std::shared_ptr<const ResolvedFont> font;
    // Brush and pen
    COLORREF color = 0;
    int style = 0; // BS_ for brushes, PS_ for pens
    int sysColor = -1; // brushes of a system colour: the COLOR_ index they read at each use
    int width = 1; // pens
};

struct Dc
{
    // Selected objects: the handle and, since a selected object cannot be deleted, its record.
    HGDIOBJ bitmap = nullptr;
    GdiObject* bitmapObj = nullptr;
    HGDIOBJ font = nullptr;
    GdiObject* fontObj = nullptr;
    HGDIOBJ brush = nullptr;
    GdiObject* brushObj = nullptr;
    HGDIOBJ pen = nullptr;
    GdiObject* penObj = nullptr;

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position{};
    POINT origin{}; // logical (0, 0) on the target

    // Window DCs.
    HWND hwnd = nullptr;
    WindowSurface* surface = nullptr;
    QRect surfaceClip; // client coordinates
    bool detached = false;

    // Memory DCs keep a painter open on the selected bitmap across calls: beginning one costs more
    // than most of the drawing a text run does.
    std::unique_ptr<QPainter> painter;
    QRgb painterPen = 0; // the persistent painter's pen colour, valid while painterPenSet
    bool painterPenSet = false;
};

// The records of objects deleted last, for the next ones made: a Draw creates and deletes a font
// for every run, from a handful of LOGFONTs, and a brush or two. A font's record keeps its
// resolved font, so that the same LOGFONT again needs no resolving; the others are kept blank.
// Only the storage comes back: every object gets a fresh handle, and a deleted one stays stale.
struct SpareObjects
{
    static constexpr std::size_t kMaxBlank = 16;
    static constexpr std::size_t kMaxFonts = 16;
    std::vector<std::unique_ptr<GdiObject>> blank; // every field as a new object has it
    std::vector<std::unique_ptr<GdiObject>> fonts; // oldest first
};

struct GdiState
{
    HandleTable<GdiObject> objects{HandleKind::Gdi};
    HandleTable<Dc> dcs{HandleKind::Dc};
    std::array<HGDIOBJ, 18> stock{};
    HGDIOBJ stockBitmap = nullptr;
    int stockCount = 0;
    SpareObjects spares;
    QImage spareImage; // the pixels of the bitmap deleted last (objects.cpp)
};

// The process-wide state, made on first use and never destroyed (its Qt objects must not outlive
// the application's font database at exit).
GdiState& State();

inline Dc* FindDc(HDC hdc)
{
    return State().dcs.find(hdc);
}
inline GdiObject* FindObject(HGDIOBJ h)
{
    return State().objects.find(h);
}

// The image a DC draws into, or nullptr (a detached window DC, a window without client area, a
// memory DC with only the stock bitmap), with its pending colour left unwritten: `*pending` is the
// bitmap's (nullptr for a window), through which the caller reads it and prepares what it writes.
QImage* TargetImage(Dc& dc, PendingFill** pending);
// The same image with every pixel written: the pending colour goes in first.
QImage* RealisedTargetImage(Dc& dc);

// Where the DC may draw, in target coordinates (before the origin is applied); empty when nowhere.
QRect TargetClip(Dc& dc);
// The same for the DC's target `image`, as TargetImage gave it.
QRect TargetClip(const Dc& dc, const QImage& image);

// The pixel format and device-pixel ratio of a bitmap made compatible with `hdc`.
void CompatibleFormat(HDC hdc, qreal* dpr, QImage::Format* format);

// Ends the persistent painter of a memory DC (its bitmap is about to change or be read directly).
void EndPainter(Dc& dc);

// BitBlt's SRCCOPY from `srcImage` (its pending colour, if any, read through `srcPending`), as
// drawn through a DC whose origin is `srcOrg`, to `dst`.
void CopyImage(Dc* dst, int x, int y, int cx, int cy, QImage* srcImage, PendingFill* srcPending,
               const QPoint& srcOrg, int x1, int y1);

// Reports a changed rectangle (target coordinates) of a window DC to its surface.
void NotifySurface(Dc& dc, const QRect& target);

// A brush's colour; false for a stale, hollow or non-brush handle. (HBRUSH)(COLOR_x + 1) is the
// system colour's brush, as Win32 accepts it in FillRect and window classes.
bool BrushColor(HBRUSH hbr, COLORREF* color);

inline QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// Coordinates are limited to a range where widths cannot overflow.
inline int ClampCoord(LONG v)
{
    constexpr LONG kLimit = 1 << 28;
    return int(v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v));
}
// An inverted rectangle is empty (QRect would normalise it when intersecting).
inline QRect ToQRect(const RECT& r)
{
    int l = ClampCoord(r.left), t = ClampCoord(r.top), w = ClampCoord(r.right) - l,
        h = ClampCoord(r.bottom) - t;
    return w > 0 && h > 0 ? QRect(l, t, w, h) : QRect();
}

} // namespace win32::gdi
