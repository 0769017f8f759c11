// Draw of the sample texts into a visible 255 x 15 window, as a frame of the demo is drawn, and the
// demo's hover path: three link hit tests per mouse move.

#include "bench_texts.h"
#include "benchmarks.h"

#include "links/link_hit_test.h"
#include "renderer/markup_renderer.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QCursor>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>

namespace bench {

namespace {

constexpr const char* kClassName = "OrvaneTestBench";

// A visible top-level window with a persistent surface: Draw refuses memory DCs.
class BenchWindow
{
public:
    BenchWindow(int width, int height)
    {
        static const bool registered = [] {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.lpszClassName = kClassName;
            return RegisterClassA(&wc) != 0;
        }();
        if (registered)
            m_hwnd = CreateWindowExA(0, kClassName, "orvanetest-bench", WS_POPUP, 0, 0, width, height,
                                     nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (m_hwnd) {
            ShowWindow(m_hwnd, SW_SHOWNA);
            m_hdc = GetDC(m_hwnd);
        }
    }
    ~BenchWindow()
    {
        if (m_hdc)
            ReleaseDC(m_hwnd, m_hdc);
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    HDC hdc() const { return m_hdc; }

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
};

// The record as the demo's first frame fills it, with explicit black on white.
void FillParams(MARKUP_DRAW_PARAMS& p, int top)
{
    p.m_crText = RGB(0, 0, 0);
    p.m_crBackground = RGB(255, 255, 255);
    p.m_bUseLogFont = 1;
    std::memset(&p.m_lf, 0, sizeof p.m_lf);
    p.m_lf.lfHeight = kBaseHeight;
    p.m_lf.lfWeight = FW_NORMAL;
    std::strncpy(p.m_lf.lfFaceName, kBaseFace, LF_FACESIZE - 1);
    SetRect(&p.m_rect, 0, top, kAreaWidth, top + kAreaHeight);
}

void Draw(benchmark::State& state, const BenchText* text)
{
    BenchWindow window(kAreaWidth, kAreaHeight);
    if (!window.hdc()) {
        state.SkipWithError("no window");
        return;
    }
    MARKUP_DRAW_PARAMS params;
    FillParams(params, 0);
    CMarkupRenderer renderer(std::max(1000, int(text->markup.size()) + 1));
    for (auto _ : state)
        renderer.Draw(window.hdc(), text->markup.c_str(), &params, FALSE);
    if (!params.m_bHasLink)
        state.SkipWithError("Draw found no link: the text was not drawn");
}

// Three frames, one above the other, the cursor over the second one's link.
void HoverHitTest(benchmark::State& state)
{
    BenchWindow window(kAreaWidth, 3 * kAreaHeight);
    if (!window.hdc()) {
        state.SkipWithError("no window");
        return;
    }
    MARKUP_DRAW_PARAMS params[3];
    for (int i = 0; i < 3; ++i) {
        FillParams(params[i], i * kAreaHeight);
        CMarkupRenderer(1000).Draw(window.hdc(), BenchTexts()[i].markup.c_str(), &params[i], FALSE);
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

void RegisterDrawBenchmarks()
{
    for (const BenchText& text : BenchTexts())
        benchmark::RegisterBenchmark(("BM_Draw/" + text.name).c_str(), Draw, &text);
    benchmark::RegisterBenchmark("BM_HoverHitTest", HoverHitTest);
}

} // namespace bench
