// A Draw repeated with the same inputs is shown from the drawing kept whole; a Draw that differs
// from a kept one in any input gives the pixels and outputs of the same Draw with nothing kept.

#include "draw_fixture.h"

#include "text_engine.h"
#include "tools/qt_drawing/device_pixels.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using win32::gdi::TextEngine;

// The part of the window read back, wider than the 240 x 28 area drawn in, so a drawing shown at
// the wrong place or spilling over its area is compared too. The area stays inside it even when
// the Moved change shifts it to (7, 7)-(247, 35).
constexpr int kWidth = 300, kHeight = 40;

// What one Draw is given besides the record's fields.
struct Inputs
{
    // Bold, underlined, coloured and linked runs in one line, so that changes to the link colour,
    // the colour tags or the hover state have something to act on.
    std::string text = "<b>Deep</b> in <u>the</u> <font color=\"ForestGreen\">forest</font> "
                       "<a href=\"http://example.org/x\">nymphs</a> sleep in a lake of blue diamonds and more";
    BOOL hover = 0;
    int maxText = 1000;
    const char* dcFace = "Arial"; // the font selected in the target, the base font
    // Invalid by default, which leaves the application's palette alone.
    QColor paletteText;           // when valid, the palette's text colour during the Draw
};

void BaseParams(MARKUP_DRAW_PARAMS& p)
{
    // Leaves the text colour to the system, so that the palette is an input of the Draw; with a
    // fixed colour here the SystemTextColour change would show nothing.
    p.m_crText = CLR_SYSTEM_DEFAULT;
    p.m_crBackground = RGB(250, 250, 240);
    p.m_crLink = RGB(0, 0, 200);
    SetRect(&p.m_rect, 4, 2, 244, 30);
}

// All that a Draw yields, pixels and output fields. The link target is copied into a string
// because the same record is passed to the next Draw; a null target compares equal to an empty
// one.
struct Drawn
{
    QImage pixels;
    BOOL hasLink, linkHot;
    int rightX;
    RECT rectLink;
    std::string url;

    bool operator==(const Drawn& o) const
    {
        return pixels == o.pixels && hasLink == o.hasLink && linkHot == o.linkHot && rightX == o.rightX &&
               EqualRect(&rectLink, &o.rectLink) && url == o.url;
    }
};

// Draws once on a freshly filled surface and returns the result. The outputs also stay in `p`, so
// a later call with the same record starts with the fields the earlier one left.
Drawn DrawOnce(HWND hwnd, MARKUP_DRAW_PARAMS& p, const Inputs& in)
{
    // A colour no input uses: pixels left by the draw before cannot pass for this one's.
    TestWindow::Fill(hwnd, RGB(17, 34, 51));
    const QPalette before = QApplication::palette();
    if (in.paletteText.isValid()) {
        QPalette changed = before;
        changed.setColor(QPalette::Text, in.paletteText);
        QApplication::setPalette(changed);
    }
    HDC hdc = GetDC(hwnd);
    const LOGFONTA lf = MakeFont(in.dcFace, -13);
    const HFONT font = CreateFontIndirectA(&lf);
    const HGDIOBJ old = SelectObject(hdc, font);
    CMarkupRenderer(in.maxText).Draw(hdc, in.text.c_str(), &p, in.hover);
    // The font has to leave the DC before it is deleted; a handle left over here would also upset
    // the GDI counts the test compares.
    SelectObject(hdc, old);
    DeleteObject(font);
    ReleaseDC(hwnd, hdc);
    if (in.paletteText.isValid())
        QApplication::setPalette(before);
    return Drawn{qt_drawing::DevicePixels(hwnd, QSize(kWidth, kHeight)), p.m_bHasLink, p.m_bLinkHot, p.m_nRightX,
                 p.m_rectLink, p.m_pszUrl ? p.m_pszUrl : ""};
}

struct Change
{
    const char* name;
    // A plain function pointer, so the entries below must be lambdas without captures.
    void (*apply)(MARKUP_DRAW_PARAMS& p, Inputs& in);
};

// Each entry must alter the pixels or outputs of the base Draw, as the test also expects the
// changed result to differ. The names become test names: unique, letters and digits only.
const Change kChanges[] = {
    {"OneByteMore", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.text += "!"; }},
    {"Hover", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.hover = 1; }},
    {"Limit", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.maxText = 30; }},
    // Within a character's length of the end: the limit cuts what the bytes up to it do not tell.
    {"LimitNearTheEnd", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.maxText = int(in.text.size()) - 2; }},
    {"FontOfTheTarget", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.dcFace = "Times New Roman"; }},
    {"RecordFont",
     [](MARKUP_DRAW_PARAMS& p, Inputs&) {
         p.m_bUseLogFont = 1;
         p.m_lf = MakeFont("Courier New", -12);
     }},
    {"SystemTextColour", [](MARKUP_DRAW_PARAMS&, Inputs& in) { in.paletteText = QColor(200, 0, 0); }},
    {"TextColour", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_crText = RGB(0, 120, 0); }},
    {"LinkColour", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_crLink = RGB(160, 0, 160); }},
    {"Background", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_crBackground = RGB(255, 255, 255); }},
    {"TextBackground", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_crTextBackground = RGB(255, 255, 0); }},
    {"IgnoreColourTag", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bIgnoreColorTag = 1; }},
    {"Bold", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bBold = 1; }},
    {"Italic", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bItalic = 1; }},
    {"Underline", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bUnderline = 1; }},
    {"StrikeOut", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bStrikeOut = 1; }},
    {"Ellipsis", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_bEllipsis = 1; }},
    {"Format", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_uFormat &= ~UINT(DT_VCENTER); }},
    {"Moved", [](MARKUP_DRAW_PARAMS& p, Inputs&) { OffsetRect(&p.m_rect, 3, 5); }},
    {"Narrower", [](MARKUP_DRAW_PARAMS& p, Inputs&) { p.m_rect.right -= 90; }},
};

// The engine is one object for the whole process, so bounds and kept drawings are put back before
// each case and the drawings dropped after it.
class KeptDrawingTest : public ::testing::TestWithParam<Change>
{
protected:
    void SetUp() override
    {
        TextEngine::get().setBounds(TextEngine::Bounds::Defaults());
        TextEngine::get().reset();
    }
    void TearDown() override { TextEngine::get().reset(); }
};

TEST_P(KeptDrawingTest, AChangedInputDrawsAsWithNothingKept)
{
    const HWND hwnd = TestWindow::Shown();
    // Counted once the window exists, so that what creating it allocates is not taken for a leak.
    const win32::GdiCounts before = win32::LiveGdiCounts();
    MARKUP_DRAW_PARAMS p;
    BaseParams(p);
    const Inputs base;
    const Drawn cold = DrawOnce(hwnd, p, base);
    EXPECT_EQ(TextEngine::get().drawings.size(), 0u) << "a drawing is kept once it is drawn again";
    DrawOnce(hwnd, p, base);
    // Without a kept drawing at this point, the comparisons below would only set one ordinary draw
    // against another.
    ASSERT_EQ(TextEngine::get().drawings.size(), 1u);
    EXPECT_TRUE(DrawOnce(hwnd, p, base) == cold) << "shown from what was kept";

    Inputs changed = base;
    GetParam().apply(p, changed);
    // Drawn while the base drawing is still kept, so a lookup that overlooks the changed input
    // would show the old one. The reset then makes the next draw the reference.
    const Drawn afterKept = DrawOnce(hwnd, p, changed);
    TextEngine::get().reset();
    const Drawn fresh = DrawOnce(hwnd, p, changed);
    // If the change had no effect, a stale drawing would pass the next check unnoticed.
    EXPECT_FALSE(fresh == cold) << "the change shows";
    EXPECT_TRUE(afterKept == fresh);
    EXPECT_EQ(qt_drawing::Difference(afterKept.pixels, fresh.pixels), "");

    const win32::GdiCounts after = win32::LiveGdiCounts();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.dcs, before.dcs);
}

INSTANTIATE_TEST_SUITE_P(Inputs, KeptDrawingTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// The limit cuts a character that is whole in one text and not in the other: the bytes past the
// limit decide what is drawn.
TEST(KeptDrawings, BytesPastTheLimitThatDecideACutCharacterCount)
{
    TextEngine::get().reset();
    const HWND hwnd = TestWindow::Shown();
    MARKUP_DRAW_PARAMS p;
    BaseParams(p);
    Inputs whole;
    // The limit falls after \xE2. The first five bytes are the same in both texts, but in one \xE2
    // begins a three-byte dash and in the other a letter follows it.
    whole.maxText = 5;
    whole.text = "abcd\xE2\x80\x94 end";
    Inputs broken = whole;
    broken.text = "abcd\xE2xyz end";
    // The second draw keeps the text and the third is shown from it.
    for (int draw = 0; draw < 3; ++draw)
        DrawOnce(hwnd, p, whole);
    const Drawn afterKept = DrawOnce(hwnd, p, broken);
    TextEngine::get().reset();
    const Drawn fresh = DrawOnce(hwnd, p, broken);
    EXPECT_TRUE(afterKept == fresh);
    EXPECT_FALSE(fresh == DrawOnce(hwnd, p, whole)) << "the texts draw alike";
    TextEngine::get().reset();
}

TEST(KeptDrawings, TransparentDrawsAreNeverKept)
{
    TextEngine::get().reset();
    const HWND hwnd = TestWindow::Shown();
    MARKUP_DRAW_PARAMS p;
    BaseParams(p);
    p.m_bTransparent = 1;
    // Twice as many draws as the other records need before their drawing is kept.
    for (int draw = 0; draw < 4; ++draw)
        DrawOnce(hwnd, p, Inputs());
    EXPECT_EQ(TextEngine::get().drawings.size(), 0u);
    TextEngine::get().reset();
}

TEST(KeptDrawings, StayWithinTheirBounds)
{
    TextEngine& engine = TextEngine::get();
    engine.reset();
    TextEngine::Bounds bounds = TextEngine::Bounds::Defaults();
    // At four bytes a pixel the 240 x 28 area takes 26880 bytes at ratio 1, so three drawings fit
    // into 204800 and the count is the tighter bound. At ratio 2 one takes 107520, and the bytes
    // allow just one.
    bounds.drawings = 3;
    bounds.drawingBytes = 200 << 10;
    engine.setBounds(bounds);
    const HWND hwnd = TestWindow::Shown();
    MARKUP_DRAW_PARAMS p;
    BaseParams(p);
    Inputs in;
    // Twelve different texts, each drawn often enough to be kept, so older drawings have to go.
    for (int line = 0; line < 12; ++line) {
        in.text = "line " + std::to_string(line);
        for (int draw = 0; draw < 3; ++draw)
            DrawOnce(hwnd, p, in);
        // Keeping nothing at all would satisfy both upper bounds; this rules it out.
        EXPECT_GE(engine.drawings.size(), 1u);
        EXPECT_LE(engine.drawings.size(), bounds.drawings);
        EXPECT_LE(engine.drawings.bytes(), bounds.drawingBytes);
    }
    // An area whose pixels alone are over the bound is drawn every time, and never kept.
    bounds.drawingBytes = 16 << 10;
    // The smaller bound must take effect on what is already kept, before another draw: 16384 bytes
    // are fewer than one area needs even at ratio 1.
    engine.setBounds(bounds);
    EXPECT_EQ(engine.drawings.size(), 0u);
    for (int draw = 0; draw < 3; ++draw)
        DrawOnce(hwnd, p, in);
    EXPECT_EQ(engine.drawings.size(), 0u);
    // Small bounds left in the shared engine would carry over into the tests that run after this
    // one.
    engine.setBounds(TextEngine::Bounds::Defaults());
    engine.reset();
}

} // namespace
