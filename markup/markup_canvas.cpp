/*
 * Draws one line of markup into an image and reports where its link and right edge fell. A Qt
 * style becomes a parameter record, the renderer draws through a device context backed by the
 * image, and the same record carries the link and the edge back. The inputs and result of the last
 * successful draw answer an identical call without drawing. Measuring runs the same draw, so it
 * replaces the image and that saved result.
 */
#include "markup_canvas.h"

#include "renderer/entities.h"
#include "renderer/markup_renderer.h"
#include "win32/gdi.h"
#include "win32/text.h"
#include "win32/user.h"

#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace orvane_markup {

namespace {

// Larger images (in device pixels) are refused rather than allocated: no line is drawn that large.
constexpr int kMaxSide = 1 << 14;

COLORREF ColourOf(const QColor& colour, COLORREF fallback)
{
    if (!colour.isValid())
        return fallback;
    const QColor rgb = colour.toRgb();
    return RGB(BYTE(rgb.red()), BYTE(rgb.green()), BYTE(rgb.blue()));
}

LOGFONTA LogFontOf(const QFont& font, int dpi)
{
    LOGFONTA lf{};
    // pixelSize() is -1 for a font set in points; 10 pt at 96 DPI then gives 13 pixels. The height
    // is negated because GDI reads a negative one as the character height, and the lower bound of
    // 1 avoids 0, which means a default size.
    int pixels = font.pixelSize();
    if (pixels <= 0)
        pixels = int(std::lround(font.pointSizeF() * dpi / 72.0));
    lf.lfHeight = -std::clamp(pixels, 1, 2048);
    lf.lfWeight = std::clamp(int(font.weight()), 1, 1000);
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    const std::string face = win32::EncodeAnsi(font.family());
    // The name is cut to at most LF_FACESIZE - 1 bytes, so the zeroed record still ends it with a
    // NUL.
    const int n = win32::CharBoundary(face.data(), int(face.size()), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.data(), std::size_t(n));
    return lf;
}

void FillParams(const MarkupStyle& style, QSize size, int dpi, MARKUP_DRAW_PARAMS& p)
{
    p.m_crText = ColourOf(style.textColor, RGB(0, 0, 0));
    p.m_crBackground = ColourOf(style.backgroundColor, RGB(255, 255, 255));
    p.m_crLink = ColourOf(style.linkColor, RGB(0, 0, 255));
    p.m_crTextBackground = ColourOf(style.textBackgroundColor, CLR_SYSTEM_DEFAULT);
    p.m_bEllipsis = style.ellipsis;
    p.m_bIgnoreColorTag = style.ignoreColorTag;
    p.m_bUseLogFont = 1;
    p.m_lf = LogFontOf(style.font, dpi);
    p.m_rect = RECT{0, 0, size.width(), size.height()};
}

// The target as characters: its entity marker pairs (which the renderer keeps in targets) expanded.
QString TargetOf(const char* pszUrl)
{
    if (!pszUrl)
        return QString();
    const std::size_t n = std::strlen(pszUrl);
    // Expansion happens in place, so it needs a writable copy with room to grow: half as much
    // again covers two-byte pairs that become three bytes. A target of 10 bytes gets 17.
    std::vector<char> buffer(n + n / 2 + 2, '\0');
    std::memcpy(buffer.data(), pszUrl, n);
    ExpandEntityCodes(buffer.data(), int(n));
    return win32::DecodeAnsi(buffer.data(), -1);
}

// "app:NAME", in any case and perhaps after one double quote, names an app command, and one quote
// on each side of NAME is dropped: the links the demo program's handler sends as messages.
void Classify(MarkupResult& r)
{
    if (!r.hasLink) {
        r.linkKind = MarkupLinkKind::None;
        return;
    }
    QString rest;
    if (r.target.startsWith(QLatin1String("app:"), Qt::CaseInsensitive))
        rest = r.target.mid(4);
    else if (r.target.startsWith(QLatin1String("\"app:"), Qt::CaseInsensitive))
        rest = r.target.mid(5);
    else {
        r.linkKind = MarkupLinkKind::Web;
        return;
    }
    // For "app:OPEN" written in quotes, the rest is OPEN and a closing quote here, then OPEN.
    // Testing the end after the removal means a lone quote is dropped once and leaves an empty
    // name.
    if (rest.startsWith(QLatin1Char('"')))
        rest.remove(0, 1);
    if (rest.endsWith(QLatin1Char('"')))
        rest.chop(1);
    r.linkKind = MarkupLinkKind::AppCommand;
    r.appCommand = rest;
}

int LineHeight(const LOGFONTA& lf)
{
    HFONT font = CreateFontIndirectA(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    const BOOL ok = GetTextMetricsA(dc, &tm);
    // GDI cannot delete a font while it is selected, so the old one goes back first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return ok ? int(tm.tmHeight) : 0;
}

} // namespace

bool CanDraw()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // The cast of a null application is null, so its thread is not asked for when none runs.
    return qobject_cast<const QGuiApplication*>(app) && QThread::currentThread() == app->thread();
}

MarkupCanvas::MarkupCanvas() = default;

MarkupCanvas::~MarkupCanvas()
{
    if (m_hwnd)
        win32::DestroyWidgetlessWindow(m_hwnd);
}

// Every field of MarkupStyle is compared here; a field added there must be added here too, or a
// changed value would return the old image.
bool MarkupCanvas::Same(const Inputs& a, const QByteArray& markup, const MarkupStyle& style, QSize size,
                        qreal ratio, int dpi)
{
    const MarkupStyle& s = a.style;
    return a.size == size && a.ratio == ratio && a.dpi == dpi && a.markup == markup && s.font == style.font &&
           s.textColor == style.textColor && s.backgroundColor == style.backgroundColor &&
           s.linkColor == style.linkColor && s.textBackgroundColor == style.textBackgroundColor &&
           s.ellipsis == style.ellipsis && s.hover == style.hover &&
           s.ignoreColorTag == style.ignoreColorTag && s.maxText == style.maxText;
}

MarkupResult MarkupCanvas::draw(const QByteArray& markup, const MarkupStyle& style, QSize size, qreal ratio,
                                int dpi)
{
    MarkupResult result;
    if (markup.isEmpty() || size.isEmpty() || !(ratio > 0) || !CanDraw() || g_bDrawBusy)
        return result;
    if (m_lastResult.drawn && Same(m_last, markup, style, size, ratio, dpi))
        return m_lastResult;
    // The sides are checked as doubles, before a conversion to int could overflow. 101 logical
    // pixels at ratio 1.25 are 126.25, so 127.
    const double cx = std::ceil(size.width() * ratio), cy = std::ceil(size.height() * ratio);
    if (cx > kMaxSide || cy > kMaxSide)
        return result;
    // Device pixels rounded up as Qt's own backing stores round them, so that the copy is one to one.
    const QSize pixels{int(cx), int(cy)};
    if (!m_hwnd)
        m_hwnd = win32::CreateWidgetlessWindow();
    // The saved result is dropped before the image changes: if a later step fails, the next call
    // must not take m_last as describing the image.
    m_lastResult = MarkupResult();
    if (m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
    }
    if (m_image.isNull())
        return result;

    MARKUP_DRAW_PARAMS params;
    FillParams(style, size, dpi, params);
    HDC hdc = win32::CreateSurfaceDC(m_hwnd, this, params.m_rect);
    if (!hdc)
        return result;
    CMarkupRenderer renderer(style.maxText);
    renderer.Draw(hdc, markup.constData(), &params, style.hover ? TRUE : FALSE);
    win32::ReleaseSurfaceDC(hdc);

    result.drawn = true;
    result.hasLink = params.m_bHasLink != 0;
    if (result.hasLink) {
        const RECT& rc = params.m_rectLink;
        result.linkRect = QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    }
    result.target = TargetOf(params.m_pszUrl);
    result.rightEdge = params.m_nRightX;
    Classify(result);
    m_last = Inputs{markup, style, size, ratio, dpi};
    m_lastResult = result;
    return result;
}

QSize MarkupCanvas::measure(const QByteArray& markup, const MarkupStyle& style, int dpi)
{
    if (markup.isEmpty() || !CanDraw())
        return QSize();
    // An empty size would make draw() refuse, so a height of 0 from a failed metrics call becomes
    // 1.
    const int height = std::max(LineHeight(LogFontOf(style.font, dpi)), 1);
    // The pen moves by every run's full width, inside the area or beyond it: an area one pixel wide
    // measures the whole line.
    const MarkupResult r = draw(markup, style, QSize(1, height), 1, dpi);
    return r.drawn ? QSize(std::max(r.rightEdge, 0), height) : QSize();
}

} // namespace orvane_markup
