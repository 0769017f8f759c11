/*
 * Draws one text through a real window: it creates the window, checks the client size, fills the
 * record from the options, paints the backdrop, runs the Draw and copies the pixels out. The
 * record carries both the input and the results, so its JSON is made after the Draw. Failures are
 * reported in the output's error string, and the window and its DC are given back on each path
 * that obtained them.
 */
#include "offscreen_render.h"

#include "json_writer.h"
#include "renderer/color_names.h"
#include "renderer/markup_renderer.h"
#include "tools/offscreen/draw_window.h"
#include "trace_recorder.h"
#include "win32/gdi.h"
#include "win32/recorder.h"
#include "win32/user.h"

#include <cstring>
#include <optional>

namespace {

// "-1" keeps the record's meaning of -1 (a system colour, or none); anything else is a colour
// string, read as the markup's colour values are read.
COLORREF ReadColour(const std::string& text)
{
    if (text == "-1")
        return COLORREF(-1);
    return CColorNames(text.c_str()).GetRGB();
}

void FillParams(const RenderOptions& o, MARKUP_DRAW_PARAMS& p)
{
    if (o.textColor)
        p.m_crText = ReadColour(*o.textColor);
    if (o.background)
        p.m_crBackground = ReadColour(*o.background);
    if (o.linkColor) {
        // The record has no "system" link colour; -1 means the desktop's link colour here.
        const COLORREF c = ReadColour(*o.linkColor);
        p.m_crLink = c == COLORREF(-1) ? GetSysColor(COLOR_HOTLIGHT) : c;
    }
    if (o.textBackground)
        p.m_crTextBackground = ReadColour(*o.textBackground);
    p.m_bBold = o.bold;
    p.m_bItalic = o.italic;
    p.m_bUnderline = o.underline;
    p.m_bStrikeOut = o.strikeOut;
    p.m_bEllipsis = o.ellipsis;
    p.m_bIgnoreColorTag = o.ignoreColorTag;
    p.m_bTransparent = o.transparent;
    p.m_uFormat = o.format;
    p.m_bUseLogFont = 1;
    std::memset(&p.m_lf, 0, sizeof p.m_lf);
    p.m_lf.lfHeight = o.fontHeight;
    p.m_lf.lfWeight = FW_NORMAL;
    // The memset above and the limit of LF_FACESIZE - 1 together keep the name terminated, since
    // strncpy adds no terminator when it cuts a name.
    std::strncpy(p.m_lf.lfFaceName, o.face.c_str(), LF_FACESIZE - 1);
    SetRect(&p.m_rect, 0, 0, o.width, o.height);
    p.m_nID = 0;
}

// The window's surface before the Draw: the background colour, which a transparent Draw then
// keeps as its backdrop.
void FillBackdrop(HDC hdc, const RenderOptions& o, const MARKUP_DRAW_PARAMS& p)
{
    // A brush needs a real colour, so -1 is resolved to the system window colour here; the record
    // itself keeps its -1.
    const COLORREF colour = p.m_crBackground == COLORREF(-1) ? GetSysColor(COLOR_WINDOW) : p.m_crBackground;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all;
    SetRect(&all, 0, 0, o.width, o.height);
    FillRect(hdc, &all, brush);
    DeleteObject(brush);
}

// Returns a null image when a step fails, which the caller turns into an error.
QImage ReadBack(HDC hdc, const RenderOptions& o)
{
    HDC memDC = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, o.width, o.height);
    QImage image;
    if (memDC && bitmap) {
        HGDIOBJ old = SelectObject(memDC, bitmap);
        if (BitBlt(memDC, 0, 0, o.width, o.height, hdc, 0, 0, SRCCOPY)) {
            if (const QImage* pixels = win32::DcImage(memDC))
                image = pixels->convertToFormat(QImage::Format_RGB32);
        }
        // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
        // first.
        SelectObject(memDC, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memDC)
        DeleteDC(memDC);
    return image;
}

} // namespace

RenderOutput RenderMarkup(const RenderOptions& o, const std::string& text)
{
    RenderOutput out;
    HWND hwnd = offscreen::CreateDrawWindow(RECT{0, 0, o.width, o.height});
    if (!hwnd) {
        out.error = "cannot create the window";
        return out;
    }
    RECT client{};
    GetClientRect(hwnd, &client);
    HDC hdc = GetDC(hwnd);
    // A window can come out at another size than requested. The record's rectangle and the image
    // both use the requested size, so nothing is drawn unless the client area matches it.
    if (!hdc || client.right != o.width || client.bottom != o.height) {
        out.error = "cannot make a window of " + std::to_string(o.width) + "x" + std::to_string(o.height);
        if (hdc)
            ReleaseDC(hwnd, hdc);
        DestroyWindow(hwnd);
        return out;
    }

    {
        MARKUP_DRAW_PARAMS params;
        FillParams(o, params);
        // Painted before the recorder is set, because the recorder would take this FillRect for
        // one of the Draw's own.
        FillBackdrop(hdc, o, params);

        std::optional<TraceRecorder> recorder;
        win32::DrawRecorder* previous = nullptr;
        if (o.trace) {
            recorder.emplace(!o.transparent);
            previous = win32::SetDrawRecorder(&*recorder);
        }
        CMarkupRenderer renderer(o.maxText);
        renderer.Draw(hdc, text.c_str(), &params, o.hover ? TRUE : FALSE);
        if (recorder) {
            // Restored before the recorder leaves its scope, so that no pointer to a destroyed
            // object stays installed.
            win32::SetDrawRecorder(previous);
            out.trace = recorder->lines();
        }
        out.recordJson = RecordJson(params);
    }

    out.image = ReadBack(hdc, o);
    if (out.image.isNull())
        out.error = "cannot read the window's pixels";
    ReleaseDC(hwnd, hdc);
    DestroyWindow(hwnd);
    return out;
}
