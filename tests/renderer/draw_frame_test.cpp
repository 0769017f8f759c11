/*
 * Tests what surrounds the markup in a Draw call: when it refuses to start, which pixels and
 * record fields it may touch, where its default colours and font come from, and what it releases.
 * Refusals are recognised by marked output fields and a painted window that both stay unchanged.
 * Most tests go through the fixture's Draw, which empties the recorder first. Those that need a
 * special DC, a null argument or a nested call use CMarkupRenderer directly and must then manage
 * the DC and the recorder themselves.
 */
#include "draw_fixture.h"

#include "renderer/string_helpers.h"
#include "res/sample_texts.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

using FrameTest = DrawTest;

// Outputs that no Draw would write, to see that a refused Draw leaves them alone.
void MarkOutputs(MARKUP_DRAW_PARAMS& p)
{
    // 7 still counts as true but differs from the 0 and 1 that Draw stores, so even a rewrite of a
    // true value would show.
    p.m_bHasLink = 7;
    p.m_bLinkHot = 7;
    p.m_nRightX = 1234;
    p.m_rectLink = RECT{1, 2, 3, 4};
    p.m_pszUrl = DupString("kept");
}

void ExpectMarked(const MARKUP_DRAW_PARAMS& p)
{
    EXPECT_EQ(p.m_bHasLink, 7);
    EXPECT_EQ(p.m_bLinkHot, 7);
    EXPECT_EQ(p.m_nRightX, 1234);
    EXPECT_EQ(p.m_rectLink.left, 1);
    EXPECT_EQ(p.m_rectLink.bottom, 4);
    ASSERT_NE(p.m_pszUrl, nullptr);
    EXPECT_STREQ(p.m_pszUrl, "kept");
    // No backdrop was taken either. That copy would be made in transparent mode before the text is
    // drawn.
    EXPECT_EQ(p.m_hSavedDC, nullptr);
}

TEST(DrawParams, ConstructionSetsTheDefaults)
{
    MARKUP_DRAW_PARAMS p;
    EXPECT_EQ(p.m_crText, 0xFFFFFFFFu);
    // Blue is the high byte of a COLORREF, so this is pure blue.
    EXPECT_EQ(p.m_crLink, 0x00FF0000u);
    EXPECT_EQ(p.m_crBackground, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_crTextBackground, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_uFormat, 0x824u);
    EXPECT_EQ(p.m_hSavedDC, nullptr);
    EXPECT_EQ(p.m_hSavedBitmap, nullptr);
    EXPECT_EQ(p.m_hSavedOldBitmap, nullptr);
    EXPECT_EQ(p.m_pszUrl, nullptr);
    for (BOOL b : {p.m_bIgnoreColorTag, p.m_bTransparent, p.m_bBold, p.m_bItalic, p.m_bUnderline,
                   p.m_bStrikeOut, p.m_bEllipsis, p.m_bUseLogFont, p.m_bHasLink, p.m_bLinkHot})
        EXPECT_EQ(b, 0);
    EXPECT_EQ(p.m_nRightX, 0);
    EXPECT_EQ(p.m_nID, 0);
    const LOGFONTA zero{};
    // Compares the whole struct, so a field with a stray value is found without naming it.
    EXPECT_EQ(std::memcmp(&p.m_lf, &zero, sizeof zero), 0);
    EXPECT_EQ(p.m_rect.right, 0);
    EXPECT_EQ(p.m_rectLink.bottom, 0);
}

// One reason for each case. The rest of the call stays valid, so no other guard can be the one
// that stopped it.
enum class Refusal
{
    NullText,
    EmptyText,
    NullRecord,
    NullDc,
    MemoryDc,
    HiddenWindow,
    EmptyClip,
    ZeroWidth,
    ZeroHeight,
    Inverted,
};

class RefusedDrawTest : public DrawTest, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(RefusedDrawTest, LeavesRecordAndPixelsAlone)
{
    const Refusal why = GetParam();
    TestWindow::Fill(m_hWnd, RGB(10, 20, 30));
    MarkOutputs(params);
    params.m_bTransparent = 1; // would take a backdrop if it went on
    const char* text = "<B>x</B>";
    HWND hTarget = m_hWnd;
    HWND hZero = nullptr;
    if (why == Refusal::NullText)
        text = nullptr;
    if (why == Refusal::EmptyText)
        text = "";
    if (why == Refusal::ZeroWidth)
        params.m_rect = RECT{50, 20, 50, 40};
    if (why == Refusal::ZeroHeight)
        params.m_rect = RECT{10, 30, 310, 30};
    // The usual rectangle with its corners swapped, so width and height are both negative.
    if (why == Refusal::Inverted)
        params.m_rect = RECT{310, 40, 10, 20};
    if (why == Refusal::HiddenWindow)
        hTarget = TestWindow::Hidden();
    if (why == Refusal::EmptyClip) {
        // A window of zero size has nothing to draw on. It is shown, so that it is not refused for
        // being hidden.
        hZero = CreateWindowExA(0, "OrvaneRendererTest", "empty", WS_OVERLAPPED | WS_CAPTION, 0, 0, 0, 0,
                                nullptr, nullptr, nullptr, nullptr);
        ShowWindow(hZero, SW_SHOW);
        hTarget = hZero;
    }

    HDC hdc = GetDC(hTarget);
    HDC hMem = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    if (why == Refusal::MemoryDc) {
        hMem = CreateCompatibleDC(hdc);
        // As large as the client area of the window, so the rectangle fits and only the kind of DC
        // is left to object to.
        hBitmap = CreateCompatibleBitmap(hdc, 400, 100);
        hOld = SelectObject(hMem, hBitmap);
    }
    if (why == Refusal::EmptyClip) {
        RECT rc;
        // Makes sure that the case is what it claims to be before Draw is asked.
        ASSERT_EQ(GetClipBox(hdc, &rc), NULLREGION);
    }
    // Draw is called directly here, so the record has to be emptied by hand.
    recorder.runs.clear();
    recorder.fills.clear();
    // hdc is acquired in every case, even when it is not the one drawn on, and is released once
    // below.
    HDC hDraw = why == Refusal::MemoryDc ? hMem : why == Refusal::NullDc ? nullptr : hdc;
    CMarkupRenderer renderer(1000);
    EXPECT_EQ(renderer.Draw(hDraw, text, why == Refusal::NullRecord ? nullptr : &params, 0), 0);
    EXPECT_EQ(g_bDrawBusy, 0);

    EXPECT_TRUE(recorder.runs.empty());
    EXPECT_TRUE(recorder.fills.empty());
    ExpectMarked(params);
    if (why == Refusal::MemoryDc) {
        EXPECT_EQ(GetPixel(hMem, 20, 30), RGB(0, 0, 0)); // a new bitmap is black, and stays so
        // The bitmap must leave the DC before it can be deleted, and the DC goes last.
        SelectObject(hMem, hOld);
        DeleteObject(hBitmap);
        DeleteDC(hMem);
    }
    ReleaseDC(hTarget, hdc);
    if (hZero)
        DestroyWindow(hZero);
    // The first pixel of the usual rectangle, one inside, and the last one: the edges at 310 and
    // 40 are excluded, so that is (309, 39).
    for (POINT pt : {POINT{10, 20}, POINT{15, 30}, POINT{309, 39}})
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, pt.x, pt.y), RGB(10, 20, 30));
}

INSTANTIATE_TEST_SUITE_P(Guards, RefusedDrawTest,
                         ::testing::Values(Refusal::NullText, Refusal::EmptyText, Refusal::NullRecord,
                                           Refusal::NullDc, Refusal::MemoryDc, Refusal::HiddenWindow,
                                           Refusal::EmptyClip, Refusal::ZeroWidth, Refusal::ZeroHeight,
                                           Refusal::Inverted));

// With {10, 20, 310, 40} the corners (10, 20) and (309, 39) get the background. The neighbours (9,
// 20), (310, 39), (10, 19) and (10, 40) keep the old colour, which catches a copy that is one
// pixel too large.
TEST_F(FrameTest, CopiesExactlyTheRectangle)
{
    TestWindow::Fill(m_hWnd, RGB(10, 20, 30));
    params.m_crBackground = RGB(200, 220, 240);
    Draw("x");
    const RECT& r = params.m_rect;
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.left, r.top), RGB(200, 220, 240));
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right - 1, r.bottom - 1), RGB(200, 220, 240));
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.left - 1, r.top), RGB(10, 20, 30));
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right, r.bottom - 1), RGB(10, 20, 30));
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.left, r.top - 1), RGB(10, 20, 30));
    EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.left, r.bottom), RGB(10, 20, 30));
    // The run is drawn in the text colour somewhere inside.
    const QImage image = TestWindow::Grab(m_hWnd, r);
    // Counts all pixels that differ from the background, so the blended edges of the glyph count
    // as well. The low bound leaves room for differences in how fonts are rasterized.
    int nInk = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nInk += image.pixel(x, y) != qRgb(200, 220, 240);
    EXPECT_GT(nInk, 5);
}

TEST_F(FrameTest, MinusOneColoursAreTheSystemColoursOfEachCall)
{
    params.m_crText = 0xFFFFFFFF;
    params.m_crBackground = 0xFFFFFFFF;
    const QPalette saved = QApplication::palette();
    for (QColor base : {QColor(250, 240, 230), QColor(20, 30, 40)}) {
        QPalette p = saved;
        p.setColor(QPalette::Base, base);
        // The text colour is made from the base, so both change in each round: (250, 240, 230)
        // gives (230, 250, 128) and (20, 30, 40) gives (40, 20, 128). A colour remembered from the
        // first call would fail in the second.
        p.setColor(QPalette::Text, QColor(base.blue(), base.red(), 128));
        QApplication::setPalette(p);
        Draw("x");
        ASSERT_EQ(recorder.runs.size(), 1u);
        EXPECT_EQ(recorder.runs[0].textColor, GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(recorder.runs[0].textColor, RGB(base.blue(), base.red(), 128));
        // The top right corner is far from the single letter at the left, so it shows the
        // background.
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, params.m_rect.right - 1, params.m_rect.top),
                  GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(base.red(), base.green(), base.blue()));
    }
    QApplication::setPalette(saved);
}

TEST_F(FrameTest, BaseFontFromTheTargetWhenNoLogFont)
{
    params.m_bUseLogFont = 0;
    HDC hdc = GetDC(m_hWnd);
    LOGFONTA lf = MakeFont("Liberation Serif", -17);
    lf.lfItalic = 1;
    HFONT hFont = CreateFontIndirectA(&lf);
    // The fixture's Draw fetches a DC of its own, so the font is selected here and the renderer is
    // called on this DC.
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    recorder.runs.clear();
    CMarkupRenderer(1000).Draw(hdc, "x", &params, 0);
    // The font is taken out of the DC before it is deleted, and the DC is released after that.
    SelectObject(hdc, hOld);
    DeleteObject(hFont);
    ReleaseDC(m_hWnd, hdc);
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_STREQ(recorder.runs[0].font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(recorder.runs[0].font.lfHeight, -17);
    EXPECT_EQ(recorder.runs[0].font.lfItalic, 0); // styles come from the levels, not the base font

    // A fresh window DC has the system font selected.
    Draw("x");
    ASSERT_EQ(recorder.runs.size(), 1u);
    LOGFONTA system{};
    // The expected font is read from the stock object, so the test does not depend on which font
    // the platform supplies.
    GetObjectA(GetStockObject(SYSTEM_FONT), int(sizeof system), &system);
    EXPECT_STREQ(recorder.runs[0].font.lfFaceName, system.lfFaceName);
    EXPECT_EQ(recorder.runs[0].font.lfHeight, system.lfHeight);
}

struct LimitCase
{
    const char* text;
    int nMaxText;
    std::vector<std::string> runs;
};

// PrintToString escapes the bytes, which matters for the case whose text is not plain ASCII.
void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(std::string(c.text)) << " / " << c.nMaxText;
}

class MaxTextTest : public DrawTest, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(MaxTextTest, UsesOnlyTheFirstBytes)
{
    // Old values are planted so that a Draw without any run must be seen to reset them.
    params.m_bHasLink = 7;
    params.m_nRightX = 1234;
    Draw(GetParam().text, 0, GetParam().nMaxText);
    EXPECT_EQ(RunTexts(), GetParam().runs);
    // The outputs are reset and the background is drawn even when nothing of the text is left.
    EXPECT_EQ(params.m_bHasLink, 0);
    // Run positions count from the left edge of the area, while m_nRightX is in window
    // coordinates, so the edge is added. Without runs the pen is still at 0 and m_nRightX equals
    // the left edge.
    const int nPen = recorder.runs.empty() ? 0 : recorder.runs.back().rect.left + recorder.runs.back().width;
    EXPECT_EQ(params.m_nRightX, params.m_rect.left + nPen);
    EXPECT_FALSE(recorder.fills.empty());
}

// A cut can leave a tag unfinished, which is then drawn as text: four bytes of "ab<B>cd" are
// "ab<B", giving "ab" and "<B". Cutting the two-byte letter in half drops it whole. Zero and
// negative limits leave nothing, and INT_MAX must not overflow when compared with the length.
INSTANTIATE_TEST_SUITE_P(Limits, MaxTextTest,
                         ::testing::Values(LimitCase{"abcdef", 3, {"abc"}},
                                           LimitCase{"ab<B>cd", 4, {"ab", "<B"}},
                                           LimitCase{"<B>x</B>", 5, {"x", "<"}},
                                           LimitCase{"&amp;x", 5, {"&"}}, // the limit applies before entities
                                           LimitCase{"&amp;x", 4, {"&amp"}}, //
                                           LimitCase{"a\xC3\xA9", 2, {"a"}}, // a character is never split
                                           LimitCase{"abc", 0, {}}, LimitCase{"abc", -5, {}},
                                           LimitCase{"abc", INT_MAX, {"abc"}}));

TEST_F(FrameTest, DrawInsideDrawReturnsAtOnce)
{
    MARKUP_DRAW_PARAMS inner;
    inner.m_rect = RECT{0, 0, 50, 10};
    MarkOutputs(inner);
    int nInnerCalls = 0;
    // The hook runs while the outer Draw is painting a run, which is the moment when the busy flag
    // is up.
    recorder.onText = [&] {
        // Only the first run tries a nested Draw. This also ends the recursion if that Draw should
        // paint, as its runs would call the hook again.
        if (nInnerCalls++)
            return;
        HDC hdc = GetDC(m_hWnd);
        EXPECT_EQ(CMarkupRenderer(1000).Draw(hdc, "<B>inner</B>", &inner, 0), 0);
        // The refused call must leave the flag to the outer Draw, which is still at work.
        EXPECT_EQ(g_bDrawBusy, 1);
        ReleaseDC(m_hWnd, hdc);
    };
    Draw("a<B>b</B>c");
    // The hook holds references to locals of this test and must not outlive them.
    recorder.onText = nullptr;
    // One call for each of the runs "a", "b" and "c". Runs painted by the nested Draw would raise
    // the number.
    EXPECT_EQ(nInnerCalls, 3);
    EXPECT_EQ(RunTexts(), (std::vector<std::string>{"a", "b", "c"}));
    ExpectMarked(inner);
    EXPECT_EQ(g_bDrawBusy, 0);

    // A flag left set by someone else makes Draw refuse, and it stays set.
    g_bDrawBusy = 1;
    HDC hdc = GetDC(m_hWnd);
    CMarkupRenderer(1000).Draw(hdc, "x", &params, 0);
    ReleaseDC(m_hWnd, hdc);
    EXPECT_EQ(g_bDrawBusy, 1);
    // A refused Draw does not lower the flag, so it is reset for the tests that follow.
    g_bDrawBusy = 0;
    // The direct call did not empty the recorder, so the three earlier runs remain and none was
    // added.
    EXPECT_EQ(recorder.runs.size(), 3u);
}

TEST_F(FrameTest, TransparentBackdropIsTakenOnce)
{
    params.m_bTransparent = 1;
    params.m_crText = RGB(0, 0, 0);
    TestWindow::Fill(m_hWnd, RGB(10, 200, 30));
    const win32::GdiCounts before = win32::LiveGdiCounts();
    {
        // A record of its own, so that its destructor runs inside the test and the counts can be
        // compared afterwards.
        MARKUP_DRAW_PARAMS p;
        p.m_bTransparent = 1;
        p.m_bUseLogFont = 1;
        p.m_lf = params.m_lf;
        p.m_rect = params.m_rect;
        DrawWith(p, "x");
        ASSERT_NE(p.m_hSavedDC, nullptr);
        ASSERT_NE(p.m_hSavedBitmap, nullptr);
        EXPECT_EQ(recorder.fills.size(), 0u); // no background fill
        // A copy, because p.m_rect is changed below while the checks still need the area that was
        // first saved.
        const RECT r = p.m_rect;
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right - 1, r.top), RGB(10, 200, 30));

        // The target changes; the next calls still show the first backdrop.
        TestWindow::Fill(m_hWnd, RGB(250, 0, 0));
        const HDC hSaved = p.m_hSavedDC;
        DrawWith(p, "y");
        EXPECT_EQ(p.m_hSavedDC, hSaved);
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right - 1, r.top), RGB(10, 200, 30));
        // Just outside the area the window keeps its new red, so the old green to the left of it
        // came from the saved copy.
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right, r.top), RGB(250, 0, 0));

        // Neither a changed rectangle nor a round through opaque mode takes a new copy.
        p.m_bTransparent = 0;
        DrawWith(p, "z");
        p.m_bTransparent = 1;
        // The area is now 250 wide, but the bitmap must still have the 300 x 20 of the first call.
        p.m_rect.right -= 50;
        DrawWith(p, "z");
        EXPECT_EQ(p.m_hSavedDC, hSaved);
        BITMAP bm{};
        GetObjectA(p.m_hSavedBitmap, int(sizeof bm), &bm);
        EXPECT_EQ(bm.bmWidth, params.m_rect.right - params.m_rect.left);
        EXPECT_EQ(bm.bmHeight, params.m_rect.bottom - params.m_rect.top);
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, p.m_rect.right - 1, r.top), RGB(10, 200, 30));

        // Grown past the copy, the area shows the background colour beyond it.
        p.m_crBackground = RGB(1, 2, 3);
        // The area becomes 320 x 25 over a copy of 300 x 20. The strips of 20 at the right and 5
        // at the bottom have no saved pixels and take m_crBackground.
        p.m_rect = RECT{r.left, r.top, r.right + 20, r.bottom + 5};
        DrawWith(p, "z");
        EXPECT_EQ(p.m_hSavedDC, hSaved);
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right - 1, r.top), RGB(10, 200, 30));
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right + 19, r.top), RGB(1, 2, 3));
        EXPECT_EQ(TestWindow::Pixel(m_hWnd, r.right - 1, r.bottom + 4), RGB(1, 2, 3));
    }
    // The record's clean-up released the backdrop.
    const win32::GdiCounts after = win32::LiveGdiCounts();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.dcs, before.dcs);
}

TEST_F(FrameTest, LeavesNoGdiObjectBehind)
{
    params.m_crTextBackground = 0xFFFFFFFF;
    // Counted while params is alive. It is opaque and so holds no backdrop that would disturb the
    // comparison.
    const win32::GdiCounts before = win32::LiveGdiCounts();
    for (const char* text : g_aSampleTexts) {
        Draw(text);
        Draw(text, 1);
        // A text that painted nothing would prove nothing about what is released.
        EXPECT_FALSE(recorder.runs.empty());
    }
    // Adds the ellipsis, an italic base, a second face, a text background and a subscript, to
    // create fonts and brushes of other kinds.
    params.m_bEllipsis = 1;
    params.m_bItalic = 1;
    Draw("<I><FONT BGCOLOR=\"red\" FACE=\"Liberation Serif\">x</FONT></I> <SUB>y</SUB>");
    const win32::GdiCounts after = win32::LiveGdiCounts();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.dcs, before.dcs);
}

TEST_F(FrameTest, OutputsDescribeTheLatestDraw)
{
    Draw("<A HREF=\"u\">link</A> tail", 1);
    EXPECT_EQ(params.m_bHasLink, 1);
    EXPECT_EQ(params.m_bLinkHot, 1);
    // Shows that there was a URL to drop. Otherwise the null check after the second Draw would
    // pass without meaning anything.
    ASSERT_NE(params.m_pszUrl, nullptr);

    Draw("no anchor");
    EXPECT_EQ(params.m_pszUrl, nullptr);
    EXPECT_EQ(params.m_bHasLink, 0);
    EXPECT_EQ(params.m_bLinkHot, 0);
    // Without a link the link rectangle equals the whole area, so m_bHasLink has to be consulted
    // before it is used.
    EXPECT_EQ(std::memcmp(&params.m_rectLink, &params.m_rect, sizeof(RECT)), 0);
    ASSERT_EQ(recorder.runs.size(), 1u);
    EXPECT_EQ(params.m_nRightX, params.m_rect.left + recorder.runs[0].width);
}

TEST_F(FrameTest, HugeRectanglesAndOriginsStayDefined)
{
    // A rectangle spanning most of the int range: no bitmap can be made, nothing may overflow.
    params.m_rect = RECT{INT_MIN + 1, 0, INT_MAX, 20};
    Draw("<A HREF=\"x\">abc</A>def");
    EXPECT_EQ(params.m_bHasLink, 1);
    // Only five units are left before INT_MAX and the text is wider than that. Adding the pen to
    // the left edge would overflow, so the result is held at INT_MAX.
    params.m_rect = RECT{INT_MAX - 5, 0, INT_MAX, 20};
    Draw("<A HREF=\"x\">abcdefghijkl</A>mno");
    EXPECT_EQ(params.m_nRightX, INT_MAX);
}

} // namespace
