// Draws arbitrary bytes as markup on a real offscreen window, with the record's fields taken from a
// 24-byte header in front of the text. Every Draw must end with the busy flag clear, and the
// record's clean-up must leave no GDI object or DC behind.

#include "fuzz_qt.h"

#include "renderer/markup_renderer.h"
#include "tools/offscreen/draw_window.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

HWND g_hWnd = nullptr;

constexpr std::size_t kHeader = 24;

COLORREF ColorAt(const std::uint8_t* p)
{
    return RGB(p[0], p[1], p[2]);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtForFuzzing((*argv)[0]);
    g_hWnd = offscreen::CreateDrawWindow(RECT{0, 0, 300, 100});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint8_t h[kHeader] = {};
    std::memcpy(h, data, size < kHeader ? size : kHeader);
    const std::string text(reinterpret_cast<const char*>(data) + (size < kHeader ? size : kHeader),
                           size < kHeader ? 0 : size - kHeader);

    const win32::GdiCounts before = win32::LiveGdiCounts();
    {
        MARKUP_DRAW_PARAMS p;
        p.m_bIgnoreColorTag = h[0] & 1;
        p.m_bTransparent = (h[0] >> 1) & 1;
        p.m_bBold = (h[0] >> 2) & 1;
        p.m_bItalic = (h[0] >> 3) & 1;
        p.m_bUnderline = (h[0] >> 4) & 1;
        p.m_bStrikeOut = (h[0] >> 5) & 1;
        p.m_bEllipsis = (h[0] >> 6) & 1;
        p.m_bUseLogFont = (h[0] >> 7) & 1;
        const BOOL bHover = h[1] & 1;
        p.m_crText = (h[1] & 2) ? 0xFFFFFFFF : ColorAt(h + 2);
        p.m_crBackground = (h[1] & 4) ? 0xFFFFFFFF : ColorAt(h + 5);
        p.m_crLink = ColorAt(h + 8);
        p.m_crTextBackground = (h[1] & 8) ? ColorAt(h + 11) : 0xFFFFFFFF;
        static const char* const kFaces[] = {
            "MS Sans Serif", "Times New Roman", "Comic Sans MS",   "Courier New", "",
            "Nimbus Sans",   "No Such Face",    "Liberation Serif"};
        std::strcpy(p.m_lf.lfFaceName, kFaces[(h[1] >> 4) & 7]);
        p.m_lf.lfHeight = std::int8_t(h[20]);
        p.m_lf.lfWeight = (h[1] & 0x80) ? FW_BOLD : FW_NORMAL;
        p.m_uFormat = UINT(h[14]) | (UINT(h[15]) << 8);
        p.m_rect.left = std::int8_t(h[16]);
        p.m_rect.top = std::int8_t(h[17]);
        p.m_rect.right = p.m_rect.left + h[18];
        p.m_rect.bottom = p.m_rect.top + (h[19] & 0x3F);
        const int nMaxText = std::int16_t(h[22] | (h[23] << 8));

        HDC hdc = GetDC(g_hWnd);
        CMarkupRenderer renderer(nMaxText);
        renderer.Draw(hdc, text.c_str(), &p, bHover);
        if (g_bDrawBusy)
            std::abort();
        // Again with the same record: the outputs are reset, a backdrop is reused.
        p.m_rect.right += h[21] & 0x0F;
        renderer.Draw(hdc, text.c_str(), &p, !bHover);
        if (g_bDrawBusy)
            std::abort();
        ReleaseDC(g_hWnd, hdc);
    }
    const win32::GdiCounts after = win32::LiveGdiCounts();
    if (after.objects != before.objects || after.dcs != before.dcs)
        std::abort();
    return 0;
}
