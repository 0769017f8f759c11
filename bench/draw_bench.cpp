// Draw into a visible window of the area, as a frame of the demo is drawn: the same text at every
// draw, the floor of such a repeat (its finished pixels copied into the window), the demo's hover
// path (three link hit tests per mouse move), and Draw as the contender of the changing cases.

#include "bench_texts.h"
#include "bench_window.h"
#include "benchmarks.h"

#include "links/link_hit_test.h"
#include "renderer/markup_renderer.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QCursor>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace bench {

namespace {

// The record as the demo's first frame fills it, with explicit black on white.
void FillParams(MARKUP_DRAW_PARAMS& p, const Area& area, int top)
{
    p.m_crText = RGB(0, 0, 0);
    p.m_crBackground = RGB(255, 255, 255);
    p.m_bUseLogFont = 1;
    std::memset(&p.m_lf, 0, sizeof p.m_lf);
    p.m_lf.lfHeight = area.baseHeight;
    p.m_lf.lfWeight = FW_NORMAL;
    std::strncpy(p.m_lf.lfFaceName, kBaseFace, LF_FACESIZE - 1);
    SetRect(&p.m_rect, 0, top, area.width, top + area.height);
}

void Draw(benchmark::State& state, const BenchText* text, const Area* area)
{
    BenchWindow window(*area);
    if (window.error()) {
        state.SkipWithError(window.error());
        return;
    }
    MARKUP_DRAW_PARAMS params;
    FillParams(params, *area, 0);
    CMarkupRenderer renderer(std::max(1000, int(text->markup.size()) + 1));
    for (auto _ : state)
        renderer.Draw(window.hdc(), text->markup.c_str(), &params, FALSE);
    if (!params.m_bHasLink)
        state.SkipWithError("Draw found no link: the text was not drawn");
}

// What no repeat of a line can undercut: Draw's finished pixels of it, kept in a bitmap of the
// window's format and ratio, copied into the window (the layer's row-by-row copy, with the
// surface told what changed).
void CopyFloor(benchmark::State& state, const BenchText* text, const Area* area)
{
    BenchWindow window(*area);
    if (window.error()) {
        state.SkipWithError(window.error());
        return;
    }
    MARKUP_DRAW_PARAMS params;
    FillParams(params, *area, 0);
    CMarkupRenderer(std::max(1000, int(text->markup.size()) + 1)).Draw(window.hdc(), text->markup.c_str(), &params,
                                                                       FALSE);
    HDC memory = CreateCompatibleDC(window.hdc());
    HBITMAP bitmap = CreateCompatibleBitmap(window.hdc(), area->width, area->height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area->width, area->height, window.hdc(), 0, 0, SRCCOPY);
    const QImage* kept = win32::DcImage(memory);
    const QImage* shown = win32::DcImage(window.hdc());
    if (!params.m_bHasLink)
        state.SkipWithError("Draw found no link: the text was not drawn");
    else if (!kept || !shown || kept->format() != shown->format() || kept->devicePixelRatio() != area->dpr)
        state.SkipWithError("the bitmap is not of the window's format and ratio: not a plain copy");
    else {
        for (auto _ : state)
            BitBlt(window.hdc(), 0, 0, area->width, area->height, memory, 0, 0, SRCCOPY);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

// Three frames, one above the other, the cursor over the second one's link.
void HoverHitTest(benchmark::State& state)
{
    const Area& area = FrameArea();
    BenchWindow window(area.width, 3 * area.height, area.dpr);
    if (window.error()) {
        state.SkipWithError(window.error());
        return;
    }
    MARKUP_DRAW_PARAMS params[3];
    for (int i = 0; i < 3; ++i) {
        FillParams(params[i], area, i * area.height);
        CMarkupRenderer(1000).Draw(window.hdc(), BenchTexts(area.baseHeight)[i].markup.c_str(), &params[i],
                                   FALSE);
    }
    const RECT& link = params[1].m_rectLink;
    POINT pt{(link.left + link.right) / 2, (link.top + link.bottom) / 2};
    ClientToScreen(window.hwnd(), &pt);
    QCursor::setPos(pt.x, pt.y);
    if (!IsCursorOverLink(window.hwnd(), &params[1])) {
        state.SkipWithError("the cursor is not over the link");
        return;
    }
    for (auto _ : state) {
        for (const MARKUP_DRAW_PARAMS& p : params)
            benchmark::DoNotOptimize(IsCursorOverLink(window.hwnd(), &p));
    }
}

} // namespace

Drawer MakeDrawDrawer(const Area& area, HDC window, const char** /*error*/)
{
    auto params = std::make_shared<MARKUP_DRAW_PARAMS>();
    FillParams(*params, area, 0);
    return [window, params](const std::string& text) {
        params->m_nRightX = 0;
        CMarkupRenderer(std::max(1000, int(text.size()) + 1)).Draw(window, text.c_str(), params.get(), FALSE);
        return params->m_nRightX > 0;
    };
}

void RegisterDrawBenchmarks()
{
    for (const char* family : {"Draw", "CopyFloor"}) {
        const auto fn = std::string(family) == "Draw" ? Draw : CopyFloor;
        const std::string prefix = std::string("BM_") + family + "/";
        for (const BenchText& text : BenchTexts(FrameArea().baseHeight))
            benchmark::RegisterBenchmark((prefix + text.name).c_str(), fn, &text, &FrameArea());
        for (const Area& area : Areas()) {
            if (&area != &FrameArea())
                benchmark::RegisterBenchmark((prefix + "sample1" + area.Suffix()).c_str(), fn, &SameLine(area), &area);
        }
    }
    benchmark::RegisterBenchmark("BM_HoverHitTest", HoverHitTest);
}

} // namespace bench
