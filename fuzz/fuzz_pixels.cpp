// Draw's pixels against Qt's own drawing of the same calls, for arbitrary markup in arbitrary
// styles: a 24-byte header chooses the record and how often it is drawn, the rest is the text. Each
// Draw goes onto a real offscreen window (at device-pixel ratio 1 or 2) over a backdrop, several
// times in a row so that the renderer's caches serve the later draws, and after each one the whole
// window must show what Qt draws for the recorded fills and texts, composed as Draw composes them:
// into an area bitmap (over the saved backdrop in transparent mode) copied to the window in one
// step. Any other pixel aborts with the text, the style and the first pixel that differs. Each draw
// is repeated without the recorder until it is shown from the drawing kept whole, which must give
// the same pixels and outputs.

#include "fuzz_qt.h"

#include "renderer/markup_renderer.h"
#include "tools/offscreen/draw_window.h"
#include "tools/qt_drawing/device_pixels.h"
#include "tools/qt_drawing/qt_drawing.h"
#include "win32/gdi.h"
#include "win32/gdi_painter.h"
#include "win32/user.h"

#include <QImage>
#include <QString>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kHeader = 24;
constexpr int kScreenWidth = 1024;
const QSize kWindow(320, 120);

HWND g_windows[2] = {}; // at ratio 1 and 2

// The header, field by field. Byte 0: flags; 1: face and start styles; 2: LOGFONT height; 3: the
// format and where the colours come from; 4-15: text, background, link and text background colour;
// 16-19: the area (left, top as signed bytes; width, height); 20: how many draws and the text
// limit; 21: how far the area moves between draws; 22: how much it grows; 23: the backdrop.
struct Input
{
    std::uint8_t h[kHeader] = {};
    std::string text;

    bool transparent() const { return h[0] & 1; }
    bool hover() const { return h[0] & 2; }
    bool hoverToggles() const { return h[0] & 4; }
    bool freshRecord() const { return h[0] & 32; }
    int ratioWindow() const { return (h[3] >> 7) & 1; }
    int draws() const { return 1 + (h[20] & 7); }
    int maxText() const { return (h[20] >> 3) ? (h[20] >> 3) * 4 : 1000; }
    int dx() const { return std::int8_t(h[21]) >> 4; }
    int dy() const { return std::int8_t(h[21] << 4) >> 4; }
    int dw() const { return std::int8_t(h[22]) >> 4; }
    int dh() const { return std::int8_t(h[22] << 4) >> 4; }
};

COLORREF ColorAt(const std::uint8_t* p)
{
    return RGB(p[0], p[1], p[2]);
}

// The record of draw `k` (0 first): the area moves and grows by the header's steps at each draw.
void FillRecord(const Input& in, int k, MARKUP_DRAW_PARAMS& p)
{
    const std::uint8_t* h = in.h;
    static const char* const kFaces[] = {
        "MS Sans Serif", "Times New Roman", "Comic Sans MS",   "Courier New", "",
        "Nimbus Sans",   "No Such Face",    "Liberation Serif"};
    p.m_bTransparent = in.transparent();
    p.m_bEllipsis = (h[0] >> 3) & 1;
    p.m_bIgnoreColorTag = (h[0] >> 4) & 1;
    p.m_crTextBackground = (h[0] & 64) ? ColorAt(h + 13) : CLR_SYSTEM_DEFAULT;
    p.m_bUseLogFont = !(h[0] & 128);
    p.m_lf = LOGFONTA{};
    std::strcpy(p.m_lf.lfFaceName, kFaces[h[1] & 7]);
    p.m_bBold = (h[1] >> 3) & 1;
    p.m_bItalic = (h[1] >> 4) & 1;
    p.m_bUnderline = (h[1] >> 5) & 1;
    p.m_bStrikeOut = (h[1] >> 6) & 1;
    p.m_lf.lfWeight = (h[1] & 128) ? FW_BOLD : FW_NORMAL;
    p.m_lf.lfHeight = std::int8_t(h[2]);
    static const UINT kHorizontal[] = {DT_LEFT, DT_CENTER, DT_RIGHT, DT_LEFT};
    static const UINT kVertical[] = {DT_VCENTER, DT_TOP, DT_BOTTOM, DT_VCENTER};
    // Single lines without mnemonics, as the renderer's own records are.
    p.m_uFormat = DT_SINGLELINE | DT_NOPREFIX | kHorizontal[h[3] & 3] | kVertical[(h[3] >> 2) & 3] |
                  ((h[3] & 16) ? DT_NOCLIP : 0);
    p.m_crText = (h[3] & 32) ? CLR_SYSTEM_DEFAULT : ColorAt(h + 4);
    p.m_crBackground = (h[3] & 64) ? CLR_SYSTEM_DEFAULT : ColorAt(h + 7);
    p.m_crLink = ColorAt(h + 10);
    p.m_rect.left = std::int8_t(h[16]) + k * in.dx();
    p.m_rect.top = std::int8_t(h[17]) + k * in.dy();
    p.m_rect.right = p.m_rect.left + std::max(0, h[18] + k * in.dw());
    p.m_rect.bottom = p.m_rect.top + std::max(0, (h[19] & 0x7F) + k * in.dh());
}

// A backdrop with something in every pixel, so that transparent mode shows which pixels it kept.
void PaintBackdrop(HWND hwnd, std::uint8_t seed)
{
    HDC hdc = GetDC(hwnd);
    win32::PaintOnDC(
        hdc,
        [&](QPainter& painter) {
            QLinearGradient gradient(0, 0, kWindow.width(), kWindow.height());
            gradient.setColorAt(0, QColor::fromHsv(seed * 360 / 256, 200, 230));
            gradient.setColorAt(1, QColor::fromHsv((seed * 360 / 256 + 150) % 360, 120, 60));
            painter.fillRect(QRect(QPoint(0, 0), kWindow), gradient);
            painter.setPen(QColor::fromHsv((seed * 7) % 360, 255, 255));
            for (int x = seed % 11; x < kWindow.width(); x += 11)
                painter.drawLine(x, 0, x + kWindow.height() / 2, kWindow.height());
        },
        nullptr);
    ReleaseDC(hwnd, hdc);
}

// What BitBlt copies of `src`'s logical rectangle `from` to `to` in `dst`, both clipped to their
// images. The images are at one whole-number ratio, where a copy moves whole device pixels.
void CopyLogical(const QImage& src, const QRect& from, QImage& dst, const QPoint& to)
{
    const QPoint offset = from.topLeft() - to;
    QRect into = QRect(to, from.size()) & QRect(QPoint(0, 0), dst.deviceIndependentSize().toSize());
    const QRect read = into.translated(offset) & QRect(QPoint(0, 0), src.deviceIndependentSize().toSize());
    into = read.translated(-offset);
    if (into.isEmpty())
        return;
    const int ratio = int(dst.devicePixelRatio());
    const bool opaque = dst.format() == QImage::Format_RGB32;
    for (int y = 0; y < read.height() * ratio; ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(read.y() * ratio + y)) + read.x() * ratio;
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(into.y() * ratio + y)) + into.x() * ratio;
        for (int x = 0; x < read.width() * ratio; ++x)
            d[x] = opaque ? s[x] | 0xFF000000u : s[x];
    }
}

QImage AreaImage(QSize size, qreal ratio)
{
    QImage image(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

std::string Printable(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += char(c);
        } else {
            char s[8];
            std::snprintf(s, sizeof s, "\\x%02X", c);
            out += s;
        }
    }
    return out;
}

std::string Describe(const MARKUP_DRAW_PARAMS& p, BOOL hover)
{
    char s[512];
    std::snprintf(s, sizeof s,
                  "face \"%s\" height %ld weight %ld, text %08X background %08X link %08X text background "
                  "%08X, transparent %d hover %d ellipsis %d ignore colour tag %d, styles b%d i%d u%d s%d, "
                  "log font %d, format 0x%X, area (%ld, %ld, %ld, %ld)",
                  p.m_lf.lfFaceName, long(p.m_lf.lfHeight), long(p.m_lf.lfWeight), unsigned(p.m_crText),
                  unsigned(p.m_crBackground), unsigned(p.m_crLink), unsigned(p.m_crTextBackground),
                  p.m_bTransparent, hover, p.m_bEllipsis, p.m_bIgnoreColorTag, p.m_bBold, p.m_bItalic,
                  p.m_bUnderline, p.m_bStrikeOut, p.m_bUseLogFont, p.m_uFormat, long(p.m_rect.left),
                  long(p.m_rect.top), long(p.m_rect.right), long(p.m_rect.bottom));
    return s;
}

// ORVANE_FUZZ_PIXELS_DUMP names a folder for both pictures of a failing draw (drawn.png, qt.png).
[[noreturn]] void Fail(const Input& in, const MARKUP_DRAW_PARAMS& p, BOOL hover, int k, qreal ratio,
                       const std::vector<qt_drawing::Call>& calls, const std::string& difference,
                       const QImage& drawn, const QImage& expected)
{
    if (const char* dump = std::getenv("ORVANE_FUZZ_PIXELS_DUMP")) {
        drawn.save(QString::fromLocal8Bit(dump) + QStringLiteral("/drawn.png"));
        expected.save(QString::fromLocal8Bit(dump) + QStringLiteral("/qt.png"));
    }
    std::fprintf(stderr, "Draw's pixels differ from Qt's drawing of the same calls\n  text \"%s\"\n  %s\n"
                         "  draw %d of %d at ratio %g: %s\n  calls:\n",
                 Printable(in.text).c_str(), Describe(p, hover).c_str(), k + 1, in.draws(), ratio,
                 difference.c_str());
    for (const qt_drawing::Call& c : calls)
        std::fprintf(stderr, "    %s (%ld, %ld, %ld, %ld) %08X%s%s\n", c.text ? "text" : "fill", long(c.rect.left),
                     long(c.rect.top), long(c.rect.right), long(c.rect.bottom), unsigned(c.color),
                     c.text ? (" \"" + Printable(c.bytes) + "\" " + c.font.lfFaceName).c_str() : "",
                     c.text && c.bkMode == OPAQUE ? " opaque" : "");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    offscreen::QtOptions options;
    options.screens = {offscreen::Screen{kScreenWidth, 768, 1}, offscreen::Screen{kScreenWidth, 768, 2}};
    StartQtForFuzzing((*argv)[0], options);
    for (int i = 0; i < 2; ++i) {
        const int left = i * kScreenWidth + 40;
        g_windows[i] = offscreen::CreateDrawWindow(RECT{left, 40, left + kWindow.width(), 40 + kWindow.height()});
        const QImage image = qt_drawing::DevicePixels(g_windows[i], kWindow);
        if (image.devicePixelRatio() != i + 1) {
            std::fprintf(stderr, "the window on screen %d is at ratio %g, not %d\n", i, image.devicePixelRatio(),
                         i + 1);
            std::abort();
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in;
    std::memcpy(in.h, data, std::min(size, kHeader));
    if (size > kHeader)
        in.text.assign(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
    const std::string drawnText(in.text.c_str()); // Draw reads up to the first NUL

    const HWND hwnd = g_windows[in.ratioWindow()];
    PaintBackdrop(hwnd, in.h[23]);
    QImage before = qt_drawing::DevicePixels(hwnd, kWindow);
    const qreal ratio = before.devicePixelRatio();

    CMarkupRenderer renderer(in.maxText());
    auto record = std::make_unique<MARKUP_DRAW_PARAMS>();
    QImage backdrop; // what a transparent record saved at its first Draw, and of what size
    QSize saved;
    BOOL hover = in.hover();
    for (int k = 0; k < in.draws(); ++k) {
        if (k > 0 && in.freshRecord()) {
            record = std::make_unique<MARKUP_DRAW_PARAMS>();
            backdrop = QImage();
            saved = QSize();
        }
        MARKUP_DRAW_PARAMS& p = *record;
        FillRecord(in, k, p);
        std::vector<qt_drawing::Call> calls;
        {
            qt_drawing::CallRecorder recorder;
            HDC hdc = GetDC(hwnd);
            renderer.Draw(hdc, in.text.c_str(), &p, hover);
            ReleaseDC(hwnd, hdc);
            calls = std::move(recorder.calls);
        }

        // Draw leaves the target alone for an empty text or area.
        QImage expected = before;
        const QRect area(int(p.m_rect.left), int(p.m_rect.top), int(p.m_rect.right - p.m_rect.left),
                         int(p.m_rect.bottom - p.m_rect.top));
        if (!drawnText.empty() && !area.isEmpty()) {
            QImage composed = AreaImage(area.size(), ratio);
            std::size_t first = 0;
            if (p.m_bTransparent) {
                if (backdrop.isNull()) {
                    backdrop = AreaImage(area.size(), ratio);
                    saved = area.size();
                    CopyLogical(before, area, backdrop, QPoint(0, 0));
                }
                // Where the area has outgrown the saved backdrop, Draw's first fill shows.
                if (saved.width() < area.width() || saved.height() < area.height()) {
                    first = std::min<std::size_t>(1, calls.size());
                    qt_drawing::DrawCalls(composed, {calls.begin(), calls.begin() + first});
                }
                CopyLogical(backdrop, QRect(QPoint(0, 0), area.size()), composed, QPoint(0, 0));
            }
            qt_drawing::DrawCalls(composed, {calls.begin() + first, calls.end()});
            CopyLogical(composed, QRect(QPoint(0, 0), area.size()), expected, area.topLeft());
        }
        QImage drawn = qt_drawing::DevicePixels(hwnd, kWindow);
        const std::string difference = qt_drawing::Difference(drawn, expected);
        if (!difference.empty())
            Fail(in, p, hover, k, ratio, calls, difference, drawn, expected);
        // Drawn again without a recorder until it is shown from the drawing kept whole: the same
        // pixels and the same outputs.
        const std::string url = p.m_pszUrl ? p.m_pszUrl : "";
        const RECT link = p.m_rectLink;
        const int rightX = p.m_nRightX;
        const BOOL hasLink = p.m_bHasLink, linkHot = p.m_bLinkHot;
        for (int again = 0; again < 3; ++again) {
            HDC hdc = GetDC(hwnd);
            renderer.Draw(hdc, in.text.c_str(), &p, hover);
            ReleaseDC(hwnd, hdc);
        }
        const QImage again = qt_drawing::DevicePixels(hwnd, kWindow);
        const std::string againDifference = qt_drawing::Difference(again, drawn);
        if (!againDifference.empty())
            Fail(in, p, hover, k, ratio, calls, "drawn again: " + againDifference, again, drawn);
        if ((p.m_pszUrl ? p.m_pszUrl : "") != url || !EqualRect(&p.m_rectLink, &link) || p.m_nRightX != rightX ||
            p.m_bHasLink != hasLink || p.m_bLinkHot != linkHot)
            Fail(in, p, hover, k, ratio, calls, "drawn again: other outputs", again, drawn);
        before = std::move(drawn);
        if (in.hoverToggles())
            hover = !hover;
    }
    return 0;
}
