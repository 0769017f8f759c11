// Text measurement and DrawTextA, on the shared layout cache.

#include "line_blend.h"
#include "dc_painter.h"
#include "qt_fallback.h"
#include "state.h"
#include "text_layout.h"
#include "win32/recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace win32;
using namespace win32::gdi;

namespace {

// Measures and draws ANSI text on a device context. The entry points look up the Dc, take its
// resolved font and get shaped lines from the layout cache, so measuring a text and then drawing
// it can share one layout. DrawTextA handles a single line itself and passes other text to
// DrawLines, which breaks it up first. Both paint line by line through Paint, which tries Blend
// and falls back to Qt. Calls that draw are then reported to the recorder if there is one;
// measuring calls are not.
const ResolvedFont* FontOf(Dc& dc)
{
    GdiObject* f = dc.fontObj;
    if (!f)
        return nullptr;
    // Resolved on first use and kept on the font object. The pointer returned below is borrowed
    // from that object.
    if (!f->font)
        f->font = ResolveFont(f->lf);
    return f->font.get();
}

// Blends the line from cached coverage straight into the DC's pixels, within `within` (logical);
// false when Qt must draw it.
bool Blend(DcPainter& p, const TextLayout& layout, const QPointF& origin, const QRect& within, COLORREF color)
{
    PendingFill* pending;
    QImage* image = p.directImage(&pending);
    if (!image)
        return false;
    // Both the clip and the text origin are moved by the painter's origin, since the image is
    // addressed in its own coordinates.
    const QRect logical = within.translated(p.origin());
    const qreal scale = image->devicePixelRatio();
    QRect visible;
    // A whole ratio maps the clip exactly onto device pixels: at 2, a 100 x 20 area at (10, 5)
    // becomes 200 x 40 at (20, 10).
    if (scale == std::floor(scale))
        visible = QRect(logical.topLeft() * int(scale), logical.size() * int(scale));
    else if (within == p.clipRect())
        visible = image->rect(); // between pixels a clip would be rounded as Qt rounds it
    else
        return false;
    return BlendLayout(*image, pending, layout, origin + QPointF(p.origin()), visible, color,
                       !p.origin().isNull());
}

// Draws a laid-out line at (x, y) (the top of its cell) into `rect`.
void Paint(Dc& dc, DcPainter& p, const ResolvedFont& font, const TextLayout& layout, const QRect& rect, int x,
           int y, UINT format)
{
    const bool clip = !(format & DT_NOCLIP);
    const int lineHeight = font.metrics.tmHeight;
    const QRect cell(x, y, layout.width, lineHeight);
    // With DT_NOCLIP only the painter's own clip limits the line.
    const QRect area = clip ? Intersected(rect, p.clipRect()) : p.clipRect();
    if (area.isEmpty())
        return;
    if (dc.bkMode == OPAQUE && layout.width > 0) {
        p.fill(clip ? Intersected(cell, area) : cell, dc.bkColor);
    }
    if (layout.empty)
        return;
    // Puts the baseline at y + tmAscent even when the layout's ascent differs, as Qt places a line
    // by its top. With y 100, tmAscent 13 and a layout ascent of 15, the origin is at 98 and the
    // baseline at 113.
    const QPointF origin(x, y + font.metrics.tmAscent - layout.ascent);
    const QRectF ink = layout.ink.translated(origin);
    if (!Intersects(ink, area))
        return;
    const QRect inkBox = ink.toAlignedRect();
    // Clipping costs more than drawing a short run; most runs lie inside their rectangle.
    const bool clipToRect = clip && !rect.contains(inkBox);
    // A run that needs no extra clip passes the painter's clip rectangle unchanged, which is the
    // one area Blend accepts at a fractional ratio.
    if (!Blend(p, layout, origin, clipToRect ? area : p.clipRect(), dc.textColor)) {
        if (clipToRect && !p.clipTo(rect))
            return;
        p.setPenColor(dc.textColor);
        // drawGlyphRun draws a run's decorations from the pen origin on, for the width of its own
        // glyphs: wrong for every run that does not start there (one of another face, a run cut
        // on its left), and twice scaled on a scaled painter. drawText draws them for the line.
        if (layout.decorated || layout.byDrawText) {
            DrawDecoratedLayout(p.painter(), layout, origin);
        } else if (area.contains(inkBox)) {
            for (const QGlyphRun& run : layout.runs())
                p->drawGlyphRun(origin, run);
        } else {
            // Positions are relative to the origin, hence the subtraction. QRect::right() is the
            // last column inside, so 1 is added to get the exclusive edge.
            for (const QGlyphRun& run :
                 RunsWithin(layout, area.left() - origin.x(), area.right() + 1 - origin.x()))
                p->drawGlyphRun(origin, run);
        }
    }
    p.changed(clip ? Intersected(inkBox, rect) : inkBox);
}

} // namespace

// A null string is accepted only with a count of 0, which gives width 0 and still the full line
// height. An '&' is measured as an ordinary character.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !psizl || c < 0 || (!lpString && c > 0))
        return FALSE;
    const ResolvedFont* font = FontOf(*dc);
    if (!font)
        return FALSE;
    psizl->cx = c > 0 ? LayoutText(*font, lpString, c, Prefix::Literal)->width : 0;
    psizl->cy = font->metrics.tmHeight;
    return TRUE;
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* lptm)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !lptm)
        return FALSE;
    const ResolvedFont* font = FontOf(*dc);
    if (!font)
        return FALSE;
    *lptm = font->metrics;
    return TRUE;
}

namespace {

// A piece of the caller's text, neither owned nor null-terminated: it is valid only while that
// buffer is.
struct Line
{
    const char* text;
    int length;
};

int LineWidth(const ResolvedFont& font, const Line& line, Prefix prefix)
{
    return line.length > 0 ? LayoutText(font, line.text, line.length, prefix)->width : 0;
}

// Cuts a text into lines at its line breaks and, with DT_WORDBREAK, between words so that each
// line fits `width` (a word wider than that gets a line of its own and is clipped).
std::vector<Line> BreakLines(const ResolvedFont& font, const char* text, int length, int width, UINT format,
                             Prefix prefix)
{
    std::vector<Line> lines;
    int start = 0;
    // Each pass handles one paragraph. At least one line comes out, so empty text gives one empty
    // line, and "a\n" gives "a" and an empty line.
    while (true) {
        int end = start;
        while (end < length && text[end] != '\n' && text[end] != '\r')
            ++end;
        if (!(format & DT_WORDBREAK)) {
            lines.push_back({text + start, end - start});
        } else {
            int lineStart = start;
            int pos = start;
            while (true) {
                // The next word and the spaces before it.
                int wordEnd = pos;
                while (wordEnd < end && text[wordEnd] == ' ')
                    ++wordEnd;
                while (wordEnd < end && text[wordEnd] != ' ')
                    ++wordEnd;
                if (wordEnd == pos)
                    break;
                // The whole line is measured again with the next word added. The first word is
                // taken whatever its width, or the loop would never advance. If "aa bb" fits and
                // "aa bb cc" does not, "aa bb" is pushed, the space is skipped and "cc" starts the
                // next line.
                if (pos > lineStart &&
                    LineWidth(font, {text + lineStart, wordEnd - lineStart}, prefix) > width) {
                    lines.push_back({text + lineStart, pos - lineStart});
                    while (pos < end && text[pos] == ' ')
                        ++pos;
                    lineStart = pos;
                    continue;
                }
                pos = wordEnd;
            }
            lines.push_back({text + lineStart, end - lineStart});
        }
        if (end >= length)
            break;
        // "\r\n" is one break.
        start = end + ((text[end] == '\r' && end + 1 < length && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// Needs a recorder and a selected font, which the callers have checked. `width` is the width
// before any ellipsis.
void Record(HDC hdc, Dc& dc, LPCSTR text, int length, const RECT& rect, UINT format, int width)
{
    DrawRecorder::TextCall call{};
    call.hdc = hdc;
    call.text = text;
    call.length = length;
    call.width = width;
    call.rect = rect;
    call.format = format;
    call.font = dc.fontObj->lf;
    call.textColor = dc.textColor;
    call.bkColor = dc.bkColor;
    call.bkMode = dc.bkMode;
    g_recorder->onDrawText(call);
}

// DT_CENTER wins over DT_RIGHT. Between 10 and 110, a width of 40 starts at 40 centred and at 70
// right-aligned; a centred width of 120 starts at 0, left of the rectangle.
int AlignedX(int left, int right, int width, UINT format)
{
    if (format & DT_CENTER)
        return left + (right - left - width) / 2;
    if (format & DT_RIGHT)
        return right - width;
    return left;
}

// Returns the height of all lines, drawn or not. DT_VCENTER and DT_BOTTOM have no effect here.
int DrawLines(HDC hdc, Dc& dc, const ResolvedFont& font, LPCSTR text, int length, LPRECT lprc, UINT format,
              Prefix prefix)
{
    const int lineHeight = font.metrics.tmHeight;
    const int left = ClampCoord(lprc->left), top = ClampCoord(lprc->top), right = ClampCoord(lprc->right);
    const std::vector<Line> lines = BreakLines(font, text, length, right - left, format, prefix);
    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, LineWidth(font, line, prefix));
    const int height = lineHeight * int(lines.size());
    // Only right and bottom change, and the return comes before anything is drawn or recorded.
    if (format & DT_CALCRECT) {
        lprc->right = lprc->left + widest;
        lprc->bottom = lprc->top + height;
        return height;
    }
    const QRect rect = ToQRect(*lprc);
    {
        DcPainter p(dc);
        for (std::size_t i = 0; p && i < lines.size(); ++i) {
            const Line& line = lines[i];
            auto layout = (format & DT_END_ELLIPSIS)
                              ? ElidedLayout(font, line.text, line.length, prefix, right - left)
                              : LayoutText(font, line.text, line.length, prefix);
            // Aligned by the width of the layout drawn, so a shortened line is placed by its
            // shortened width.
            Paint(dc, p, font, *layout, rect, AlignedX(left, right, layout->width, format),
                  top + int(i) * lineHeight, format);
        }
    }
    if (g_recorder)
        Record(hdc, dc, text, length, *lprc, format, widest);
    return height;
}

} // namespace

int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    Dc* dc = FindDc(hdc);
    if (!dc || !lprc || !lpchText)
        return 0;
    const ResolvedFont* font = FontOf(*dc);
    if (!font)
        return 0;
    // A negative count means the text is null-terminated.
    if (cchText < 0)
        cchText = int(std::strlen(lpchText));
    const Prefix prefix = (format & DT_NOPREFIX) ? Prefix::Literal : Prefix::Mnemonic;
    if (!(format & DT_SINGLELINE))
        return DrawLines(hdc, *dc, *font, lpchText, cchText, lprc, format, prefix);

    const int lineHeight = font->metrics.tmHeight;
    std::shared_ptr<const TextLayout> layout = LayoutText(*font, lpchText, cchText, prefix);
    // Taken before the ellipsis replaces the layout, because DT_CALCRECT and the recorder use the
    // full width.
    const int fullWidth = layout->width;
    if (format & DT_CALCRECT) {
        lprc->right = lprc->left + fullWidth;
        lprc->bottom = lprc->top + lineHeight;
        return lineHeight;
    }

    const int left = ClampCoord(lprc->left), top = ClampCoord(lprc->top);
    const int right = ClampCoord(lprc->right), bottom = ClampCoord(lprc->bottom);
    if (format & DT_END_ELLIPSIS)
        layout = ElidedLayout(*font, lpchText, cchText, prefix, right - left);
    const int x = AlignedX(left, right, layout->width, format);
    int y = top;
    if (format & DT_VCENTER)
        y += (bottom - top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
        y = bottom - lineHeight;
    {
        DcPainter p(*dc);
        if (p)
            Paint(*dc, p, *font, *layout, ToQRect(*lprc), x, y, format);
    }
    if (g_recorder)
        Record(hdc, *dc, lpchText, cchText, *lprc, format, fullWidth);
    // The height is counted from the rectangle's top to the line's bottom. For top 10, bottom 40
    // and a line of 16, DT_VCENTER gives y 17 and returns 23; DT_BOTTOM gives y 24 and returns 30.
    return (format & (DT_VCENTER | DT_BOTTOM)) ? y - top + lineHeight : lineHeight;
}
