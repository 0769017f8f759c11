#include "canvas.h"
#include "win32/gdi_font.h"
#include "win32/recorder.h"
#include "win32/text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A canvas with an Arial font selected, black text.
class TextCanvas : public Canvas
{
public:
    TextCanvas(int w, int h, LONG height = -12) : Canvas(w, h)
    {
        LOGFONTA lf{};
        lf.lfHeight = height;
        lf.lfWeight = FW_NORMAL;
        std::strcpy(lf.lfFaceName, "Arial");
        m_font = CreateFontIndirectA(&lf);
        // Selected before measuring, as the metrics and extents are those of the DC's current
        // font.
        m_old = SelectObject(dc(), m_font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc(), &tm);
        lineHeight = tm.tmHeight;
    }
    // The font must leave the DC before it can be deleted. The base class is destroyed after this
    // body, so the DC still exists here.
    ~TextCanvas()
    {
        SelectObject(dc(), m_old);
        DeleteObject(m_font);
    }
    // Width of the text on one line in the selected font. The length passed is in bytes, so a
    // UTF-8 character of two bytes counts as two.
    int extent(const char* text)
    {
        SIZE s{};
        GetTextExtentPoint32A(dc(), text, int(std::strlen(text)), &s);
        return s.cx;
    }
    int lineHeight = 0;

private:
    HFONT m_font;
    HGDIOBJ m_old;
};

// One line, centred in the height, with "&" taken as an ordinary character.
constexpr UINT kRunFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// An underlined and struck-out font of `face`, `height` pixels (negative: the em).
HFONT DecoratedFont(const char* face, LONG height)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = TRUE;
    lf.lfStrikeOut = TRUE;
    std::strcpy(lf.lfFaceName, face);
    return CreateFontIndirectA(&lf);
}

// Every pixel of the canvas, row by row.
std::vector<COLORREF> AllPixels(const Canvas& c, int w, int h)
{
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(c.pixel(x, y));
    return out;
}

TEST(DrawTextTest, CentresTheLineVertically)
{
    // An even, an odd and a low rectangle. With a line height of 15 the tops would be 12, 13 and
    // 0.
    for (int height : {40, 41, 15}) {
        TextCanvas c(200, height);
        SetBkMode(c.dc(), TRANSPARENT);
        RECT r{0, 0, 200, height};
        DrawTextA(c.dc(), "Hxg", -1, &r, kRunFormat);
        RECT ink = c.inked();
        ASSERT_FALSE(IsRectEmpty(&ink));
        // The ink of "Hxg" spans about the cell; its centre lies near the rectangle's centre.
        int top = (height - c.lineHeight) / 2;
        // The top is negative when the line is taller than the rectangle; the limits then are the
        // rectangle's own edges, because the text is clipped to it.
        EXPECT_GE(ink.top, std::max(0, top)) << height;
        EXPECT_LE(ink.bottom, std::min(height, top + c.lineHeight)) << height;
        // Glyphs do not fill the cell evenly, so their centre may be off by a quarter of the line.
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, top + c.lineHeight / 2.0, c.lineHeight / 4.0) << height;
    }
}

TEST(DrawTextTest, ClipsAtTheRightEdge)
{
    TextCanvas c(200, 20);
    SetBkMode(c.dc(), TRANSPARENT);
    const char* text = "WWWWWWWWWWWWWWWW";
    // Makes sure that the text is wider than the 50 pixels it gets; otherwise nothing would be cut
    // and the test would prove nothing.
    ASSERT_GT(c.extent(text), 60);
    RECT r{10, 0, 60, 20};
    DrawTextA(c.dc(), text, -1, &r, kRunFormat);
    RECT ink = c.inked();
    EXPECT_GE(ink.left, 10);
    EXPECT_EQ(ink.right, 60) << "cut at the edge, no pixel beyond it";
    // DT_NOCLIP lets it run on.
    RECT free{10, 0, 60, 20};
    DrawTextA(c.dc(), text, -1, &free, kRunFormat | DT_NOCLIP);
    // The ink of both drawings is in the box, but the first one ended at 60, so anything beyond
    // comes from this one.
    EXPECT_GT(c.inked().right, 60);
}

TEST(DrawTextTest, EndEllipsisFitsTheWidth)
{
    TextCanvas c(300, 20);
    const char* text = "The quick brown fox jumps over the lazy dog";
    const int full = c.extent(text);
    // One width with room to spare, the exact fit, one pixel too few, and then ever less room down
    // to 12 pixels.
    const int widths[] = {full + 5, full, full - 1, 120, 40, 12};
    for (int w : widths) {
        Canvas ref(300, 20);
        RECT r{5, 0, 5 + w, 20};
        SetBkMode(c.dc(), TRANSPARENT);
        RECT all{0, 0, 300, 20};
        // The canvas is used for every width, so the last drawing has to go before the ink is
        // measured.
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawTextA(c.dc(), text, -1, &r, kRunFormat | DT_END_ELLIPSIS);
        RECT ink = c.inked();
        if (IsRectEmpty(&ink))
            continue; // not even the ellipsis fitted
        EXPECT_LE(ink.right, r.right) << w;
        EXPECT_GE(ink.left, r.left) << w;
    }
    // Cut text ends in the ellipsis: its last inked column is a dot, low in the line, not a letter.
    RECT all{0, 0, 300, 20};
    FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT r{0, 0, 120, 20};
    DrawTextA(c.dc(), text, -1, &r, kRunFormat | DT_END_ELLIPSIS);
    RECT ink = c.inked();
    // Starts one past the last row. The scan runs from the top down and stops at the first inked
    // pixel of the last column.
    int lastInkTop = 20;
    for (int y = 0; y < 20; ++y)
        if (c.pixel(ink.right - 1, y) != RGB(255, 255, 255)) {
            lastInkTop = y;
            break;
        }
    // A dot sits on the baseline, so its top is in the lower half of the ink; a letter such as "x"
    // would start higher up.
    EXPECT_GT(lastInkTop, (ink.top + ink.bottom) / 2) << "the last column is a dot of the ellipsis";

    // A text that fits is drawn whole, identical with and without the flag.
    TextCanvas a(300, 20), b(300, 20);
    RECT wide{0, 0, 300, 20};
    DrawTextA(a.dc(), "short", -1, &wide, kRunFormat | DT_END_ELLIPSIS);
    DrawTextA(b.dc(), "short", -1, &wide, kRunFormat);
    // The images are compared and not the pointers, so the opaque cells have to agree as well as
    // the glyphs.
    EXPECT_EQ(*win32::DcImage(a.dc()), *win32::DcImage(b.dc()));
}

TEST(DrawTextTest, ClippedTextIsTheUnclippedTextCut)
{
    // Clipping skips glyphs that cannot show; what shows must be exactly what unclipped drawing
    // leaves inside the rectangle.
    const char* text = "Clipping keeps every visible pixel of WAVY italic glyphs";
    struct Case
    {
        int left, right;
        UINT align;
        bool italic;
    } cases[] = {{0, 37, DT_LEFT, false},
                 {0, 150, DT_LEFT, true},
                 {0, 3, DT_LEFT, true},
                 {100, 300, DT_RIGHT, true},
                 {230, 300, DT_RIGHT, false}};
    // Text too long for its rectangle runs out on the right when aligned left, and on the left
    // when aligned right, so both ends get cut. Italic glyphs lean out of their cells, so one
    // whose cell lies outside may still show inside. The width of 3 cuts through the first glyph.
    for (const Case& c : cases) {
        LOGFONTA lf{};
        lf.lfHeight = -15;
        lf.lfItalic = c.italic;
        std::strcpy(lf.lfFaceName, "Times New Roman");
        HFONT font = CreateFontIndirectA(&lf);
        Canvas clipped(320, 24), cut(320, 24);
        for (const Canvas* canvas : {&clipped, &cut}) {
            SelectObject(canvas->dc(), font);
            SetBkMode(canvas->dc(), TRANSPARENT);
        }
        RECT r{c.left, 0, c.right, 24};
        DrawTextA(clipped.dc(), text, -1, &r, c.align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // The same rectangle and alignment, so the text starts at the same place; only the
        // clipping is left out.
        DrawTextA(cut.dc(), text, -1, &r, c.align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
        RECT before{0, 0, c.left, 24}, after{c.right, 0, 320, 24};
        // Wiping both sides by hand leaves what a correct clip would have let through.
        FillRect(cut.dc(), &before, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        FillRect(cut.dc(), &after, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EXPECT_EQ(*win32::DcImage(clipped.dc()), *win32::DcImage(cut.dc())) << c.left << ".." << c.right;
        // The font is selected in both DCs and must leave both before it can be deleted. The
        // system font is what a new DC holds anyway.
        for (const Canvas* canvas : {&clipped, &cut})
            SelectObject(canvas->dc(), GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
    }
}

TEST(DrawTextTest, PixelsMatchQtDrawingTheSameText)
{
    // DrawTextA draws shaped runs from a cache; the pixels must be those of drawing the text with
    // QPainter in the same font at the same baseline.
    struct Case
    {
        const char* text;
        const char* face;
        LONG height;
        bool italic, underline, bold;
        COLORREF color, background;
    } cases[] = {
        {"Plain text, drawn twice", "Arial", -11, false, false, false, RGB(0, 0, 0), RGB(255, 255, 255)},
        {"Plain text, drawn twice", "Arial", -11, false, false, false, RGB(0, 0, 0), RGB(255, 255, 255)},
        {"Bold red \xC2\xA9 2024", "Arial", -13, false, false, true, RGB(200, 0, 0), RGB(30, 60, 200)},
        {"italic link ", "Arial", -12, true, true, false, RGB(0, 0, 255), RGB(255, 255, 0)},
        {"overlapping italic fjord", "Times New Roman", -15, true, false, true, RGB(0, 128, 0),
         RGB(30, 60, 200)},
        {"Comic rnmw ffi", "Comic Sans MS", -13, true, false, false, RGB(90, 20, 160), RGB(240, 230, 200)},
    };
    // The first two cases are the same, so the second one draws a run that was already drawn once
    // and must give the same pixels.
    for (const Case& c : cases) {
        LOGFONTA lf{};
        lf.lfHeight = c.height;
        lf.lfWeight = c.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = c.italic;
        lf.lfUnderline = c.underline;
        std::strcpy(lf.lfFaceName, c.face);
        HFONT font = CreateFontIndirectA(&lf);
        Canvas canvas(200, 20);
        HBRUSH background = CreateSolidBrush(c.background);
        RECT all{0, 0, 200, 20};
        FillRect(canvas.dc(), &all, background);
        // FillRect takes the brush as an argument without selecting it, so it can be deleted at
        // once.
        DeleteObject(background);
        HGDIOBJ old = SelectObject(canvas.dc(), font);
        SetBkMode(canvas.dc(), TRANSPARENT);
        SetTextColor(canvas.dc(), c.color);
        TEXTMETRICA tm{};
        GetTextMetricsA(canvas.dc(), &tm);
        RECT r{3, 0, 200, 20};
        DrawTextA(canvas.dc(), c.text, -1, &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

        // QImage's comparison also looks at the format, so this one has to be that of the DC's
        // image.
        QImage expected(200, 20, QImage::Format_ARGB32_Premultiplied);
        expected.fill(QColor(GetRValue(c.background), GetGValue(c.background), GetBValue(c.background)));
        QFont qfont(QString::fromLatin1(c.face));
        // A negative lfHeight is a character height in pixels, which is what setPixelSize takes.
        qfont.setPixelSize(int(-c.height));
        qfont.setWeight(c.bold ? QFont::Bold : QFont::Normal);
        qfont.setItalic(c.italic);
        qfont.setUnderline(c.underline);
        // The advances must agree too: with kerning on, a pair such as "AV" would be set closer
        // and shift all that follows.
        qfont.setKerning(false);
        qfont.setHintingPreference(QFont::PreferFullHinting);
        QPainter painter(&expected);
        painter.setFont(qfont);
        painter.setPen(QColor(GetRValue(c.color), GetGValue(c.color), GetBValue(c.color)));
        // Given a point, QPainter puts the baseline there, so the ascent is added to the top of
        // the centred line. With a height of 15 and an ascent of 12 that is (20 - 15) / 2 + 12 =
        // 14.
        painter.drawText(QPointF(3, (20 - tm.tmHeight) / 2 + tm.tmAscent), QString::fromUtf8(c.text));
        // Painting has to be finished before the image is compared.
        painter.end();
        EXPECT_EQ(*win32::DcImage(canvas.dc()), expected) << c.text;
        SelectObject(canvas.dc(), old);
        DeleteObject(font);
    }
}

// A line drawn again and again onto a bitmap's fresh fill, or onto a box of its own background
// there, shows pixels kept from before, which are written only when something needs them: every
// way of reading it, and whatever is drawn over a part of it or all of it next, gives the pixels of
// its first draw.
TEST(DrawTextTest, RepeatedLineReadsAndIsDrawnOverAsItsFirstDraw)
{
    constexpr int kW = 240, kH = 20;
    TextCanvas c(kW, kH);
    SetBkMode(c.dc(), TRANSPARENT);
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 240, 0));
    const auto text = [&c](const char* s, int x) {
        RECT r{x, 0, kW, kH};
        DrawTextA(c.dc(), s, -1, &r, kRunFormat);
    };
    std::vector<std::vector<COLORREF>> first;
    for (int draw = 0; draw < 5; ++draw) {
        std::vector<std::vector<COLORREF>> seen;
        const RECT all{0, 0, kW, kH};
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        text("Kept pixels", 2);
        const RECT under{78, 0, 80 + c.extent("and more") + 2, kH};
        FillRect(c.dc(), &under, yellow);
        text("and more", 80);
        text("again", 150);
        ASSERT_LT(c.extent("and more"), 70);
        seen.push_back(AllPixels(c, kW, kH));
        Canvas copy(kW, kH);
        const auto read = [&] {
            BitBlt(copy.dc(), 0, 0, kW, kH, c.dc(), 0, 0, SRCCOPY);
            seen.push_back(AllPixels(copy, kW, kH));
        };
        read();
        // A box over a part of the first line, one over all of the third (the rows' drawn part
        // then reaches across the second), a word across the end of the second.
        const RECT part{12, 0, 20, 9};
        FillRect(c.dc(), &part, gray);
        read();
        const RECT over{146, 0, kW, kH};
        FillRect(c.dc(), &over, gray);
        read();
        text("xx", 80 + c.extent("and mo"));
        read();
        if (draw == 0) {
            first = seen;
            continue;
        }
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], first[i]) << "draw " << draw << ", reading " << i;
    }
    DeleteObject(gray);
    DeleteObject(yellow);
}

// A line drawn again and again over a whole bitmap keeps its pixels for the copy out; text drawn
// over it next goes on top of them, not under the bitmap's fill colour.
TEST(DrawTextTest, TextOverAKeptLineFillingTheBitmapKeepsIt)
{
    constexpr int kW = 120, kH = 10;
    TextCanvas c(kW, kH, -14);
    SetBkMode(c.dc(), TRANSPARENT);
    std::vector<COLORREF> first;
    for (int draw = 0; draw < 5; ++draw) {
        const RECT all{0, 0, kW, kH};
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT line{0, 0, kW, kH};
        DrawTextA(c.dc(), "A line wider than the bitmap it is in", -1, &line, kRunFormat);
        RECT end{kW - 30, 0, kW, kH};
        DrawTextA(c.dc(), "xyz", -1, &end, kRunFormat);
        Canvas copy(kW, kH);
        BitBlt(copy.dc(), 0, 0, kW, kH, c.dc(), 0, 0, SRCCOPY);
        const std::vector<COLORREF> seen = AllPixels(copy, kW, kH);
        if (draw == 0)
            first = seen;
        else
            EXPECT_EQ(seen, first) << "draw " << draw;
    }
}

// The same line whole read at once, as a copy between images or Qt's drawing reads it: all of its
// kept pixels go in, and the fill colour does not go over them.
TEST(DrawTextTest, AKeptLineFillingTheBitmapReadsWhole)
{
    constexpr int kW = 120, kH = 10;
    TextCanvas c(kW, kH, -14);
    SetBkMode(c.dc(), TRANSPARENT);
    QImage first;
    for (int draw = 0; draw < 5; ++draw) {
        const RECT all{0, 0, kW, kH};
        FillRect(c.dc(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        RECT line{0, 0, kW, kH};
        DrawTextA(c.dc(), "A line wider than the bitmap it is in", -1, &line, kRunFormat);
        const QImage seen = win32::DcImage(c.dc())->copy();
        if (draw == 0)
            first = seen;
        else
            EXPECT_EQ(seen, first) << "draw " << draw;
    }
}

// A decorated line cut on its left keeps its underline and strike-out where it shows, also when
// Qt draws it, as it does a line with a character its face lacks (a run of another face).
TEST(DrawTextTest, DecorationsOfALineCutOnItsLeftAreQts)
{
    HFONT font = DecoratedFont("Courier New", -15);
    for (const char* text : {"underlined and struck out, cut on the left",
                             "underlined and struck out, cut on the left \xD4\x96"})
        for (const UINT align : {UINT(DT_RIGHT), UINT(DT_CENTER)}) {
            Canvas canvas(160, 24);
            HGDIOBJ old = SelectObject(canvas.dc(), font);
            SetBkMode(canvas.dc(), TRANSPARENT);
            TEXTMETRICA tm{};
            GetTextMetricsA(canvas.dc(), &tm);
            SIZE size{};
            GetTextExtentPoint32A(canvas.dc(), text, int(std::strlen(text)), &size);
            RECT r{10, 0, 150, 24};
            DrawTextA(canvas.dc(), text, -1, &r, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

            QImage expected(160, 24, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.setClipRect(QRect(10, 0, 140, 24));
            painter.setFont(win32::QtFontOf(font));
            painter.setPen(Qt::black);
            const int x = align == DT_RIGHT ? 150 - int(size.cx) : 10 + (140 - int(size.cx)) / 2;
            painter.drawText(QPointF(x, (24 - tm.tmHeight) / 2 + tm.tmAscent), win32::DecodeAnsi(text, -1));
            painter.end();
            EXPECT_EQ(*win32::DcImage(canvas.dc()), expected) << text << " align " << align;
            SelectObject(canvas.dc(), old);
        }
    DeleteObject(font);
}

// A mnemonic's underline, also under a font's own decorations, is Qt's, at a line's first draw and
// at its next, at several pen positions: Qt shows mnemonics as it underlines a format range of its
// layout.
TEST(DrawTextTest, MnemonicUnderlinesAreQts)
{
    struct Case
    {
        const char* text;
        bool decorated;
    } cases[] = {
        {"&File", false}, {"O&pen it", false}, {"Save && &quit", false}, {"&File", true}, {"Sa&ve as", true},
    };
    for (const Case& c : cases)
        for (const int x : {0, 3, 17}) {
            LOGFONTA lf{};
            lf.lfHeight = -13;
            lf.lfWeight = FW_NORMAL;
            lf.lfUnderline = c.decorated;
            lf.lfStrikeOut = c.decorated;
            std::strcpy(lf.lfFaceName, "Arial");
            HFONT font = CreateFontIndirectA(&lf);
            for (int draw = 0; draw < 3; ++draw) {
                Canvas canvas(120, 24);
                HGDIOBJ old = SelectObject(canvas.dc(), font);
                SetBkMode(canvas.dc(), TRANSPARENT);
                SetTextColor(canvas.dc(), RGB(20, 40, 160));
                TEXTMETRICA tm{};
                GetTextMetricsA(canvas.dc(), &tm);
                RECT r{x, 0, 120, 24};
                DrawTextA(canvas.dc(), c.text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

                QImage expected(120, 24, QImage::Format_ARGB32_Premultiplied);
                expected.fill(Qt::white);
                QFont qfont = win32::QtFontOf(font);
                QPainter painter(&expected);
                painter.setFont(qfont);
                painter.setPen(QColor(20, 40, 160));
                const qreal top = (24 - tm.tmHeight) / 2 + tm.tmAscent - QFontMetricsF(qfont).ascent();
                painter.drawText(QRectF(x, top, 120 - x, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                                 QString::fromLatin1(c.text));
                painter.end();
                EXPECT_EQ(*win32::DcImage(canvas.dc()), expected) << c.text << " at " << x << " draw " << draw;
                SelectObject(canvas.dc(), old);
            }
            DeleteObject(font);
        }
}

// Underlines and strike-outs of runs new to the DC are not drawn by Qt once their face's are
// known: at any viewport origin and pen position they must still be Qt's.
TEST(DrawTextTest, DecorationsOfNewRunsMatchQtAtEveryOrigin)
{
    HFONT font = DecoratedFont("Arial", -13);
    QFont qfont(QStringLiteral("Arial"));
    qfont.setPixelSize(13);
    qfont.setUnderline(true);
    qfont.setStrikeOut(true);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferFullHinting);
    const QPoint origins[] = {{0, 0}, {5, 2}, {-7, 3}, {13, -1}, {-2, -4}};
    int n = 0;
    for (const QPoint& origin : origins)
        for (int x : {0, 3, 17, 40}) {
            ++n;
            const std::string text = "struck " + std::to_string(n * 37) + (n % 2 ? " and under " : " x");
            Canvas canvas(200, 24);
            HGDIOBJ old = SelectObject(canvas.dc(), font);
            SetBkMode(canvas.dc(), TRANSPARENT);
            SetTextColor(canvas.dc(), RGB(20, 40, 160));
            TEXTMETRICA tm{};
            GetTextMetricsA(canvas.dc(), &tm);
            SetViewportOrgEx(canvas.dc(), origin.x(), origin.y(), nullptr);
            RECT r{x, 4, 200, 24};
            DrawTextA(canvas.dc(), text.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);

            QImage expected(200, 24, QImage::Format_ARGB32_Premultiplied);
            expected.fill(Qt::white);
            QPainter painter(&expected);
            painter.translate(origin);
            painter.setFont(qfont);
            painter.setPen(QColor(20, 40, 160));
            painter.drawText(QPointF(x, 4 + tm.tmAscent), QString::fromStdString(text));
            painter.end();
            EXPECT_EQ(*win32::DcImage(canvas.dc()), expected)
                << text << " at " << origin.x() << "," << origin.y();
            SelectObject(canvas.dc(), old);
        }
    DeleteObject(font);
}

TEST(DrawTextTest, CalcRectMeasuresAndDrawsNothing)
{
    TextCanvas c(200, 30);
    // A rectangle of one pixel: its size does not limit the measurement, and only left and top are
    // kept.
    RECT r{7, 3, 8, 4};
    int h = DrawTextA(c.dc(), "Measure me", -1, &r, kRunFormat | DT_CALCRECT);
    EXPECT_EQ(h, c.lineHeight);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 7 + c.extent("Measure me"));
    EXPECT_EQ(r.bottom, 3 + c.lineHeight);
    RECT ink = c.inked();
    EXPECT_TRUE(IsRectEmpty(&ink));
}

TEST(DrawTextTest, WordBreakAndLineBreaksMakeLines)
{
    TextCanvas c(200, 100);
    // The exact width of two words, so they must fit on a line without the space that follows
    // them.
    const int wordWidth = c.extent("alpha beta");
    struct Case
    {
        const char* text;
        UINT format;
        int width;
        int lines;
    } cases[] = {
        {"alpha beta gamma", DT_WORDBREAK, 10000, 1},
        {"alpha beta gamma", DT_WORDBREAK, wordWidth, 2}, // "alpha beta" / "gamma"
        {"alpha beta gamma", DT_WORDBREAK, 1, 3},         // a word per line, too wide or not
        {"one\ntwo\r\nthree", 0, 10000, 3},
        {"one\ntwo", DT_SINGLELINE, 10000, 1},
        {"", DT_WORDBREAK, 100, 1},
    };
    // The height grows by a full line for each one. "\r\n" is a single break, DT_SINGLELINE
    // ignores breaks, and an empty text still takes one line.
    for (const Case& k : cases) {
        RECT r{0, 0, k.width, 0};
        int h = DrawTextA(c.dc(), k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(h, k.lines * c.lineHeight) << k.text << " in " << k.width;
        EXPECT_EQ(r.bottom, h);
    }
    // Wrapped lines are drawn one under the other, each within the width.
    SetBkMode(c.dc(), TRANSPARENT);
    RECT r{0, 0, wordWidth, 100};
    DrawTextA(c.dc(), "alpha beta gamma", -1, &r, DT_WORDBREAK | DT_NOPREFIX);
    RECT ink = c.inked();
    // Ink below the first line shows that a second one was drawn, and the limit after it that
    // there was no third.
    EXPECT_GT(ink.bottom, c.lineHeight);
    EXPECT_LE(ink.bottom, 2 * c.lineHeight);
    EXPECT_LE(ink.right, wordWidth);
}

TEST(DrawTextTest, OpaqueModeFillsTheCellBox)
{
    TextCanvas c(200, 30);
    SetBkColor(c.dc(), RGB(0, 255, 0));
    SetTextColor(c.dc(), RGB(0, 0, 255));
    RECT r{10, 0, 190, 30};
    DrawTextA(c.dc(), "Cell", -1, &r, kRunFormat);
    const int top = (30 - c.lineHeight) / 2;
    // The cell's corners are background, the area outside the cell untouched.
    EXPECT_EQ(c.pixel(10, top), RGB(0, 255, 0));
    // The last column and row that still belong to the cell; one step further the canvas is white
    // again.
    EXPECT_EQ(c.pixel(10 + c.extent("Cell") - 1, top + c.lineHeight - 1), RGB(0, 255, 0));
    EXPECT_EQ(c.pixel(10 + c.extent("Cell"), top), RGB(255, 255, 255));
    EXPECT_EQ(c.pixel(10, top - 1), RGB(255, 255, 255));
    EXPECT_EQ(c.pixel(10, top + c.lineHeight), RGB(255, 255, 255));
    // Transparent mode leaves the background alone.
    TextCanvas t(200, 30);
    SetBkColor(t.dc(), RGB(0, 255, 0));
    SetBkMode(t.dc(), TRANSPARENT);
    DrawTextA(t.dc(), "Cell", -1, &r, kRunFormat);
    EXPECT_EQ(t.pixel(10, top), RGB(255, 255, 255));
}

TEST(DrawTextTest, AlignmentPlacesTheLine)
{
    for (UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        TextCanvas c(200, 20);
        RECT r{20, 0, 180, 20};
        // Text and background are both black, so the ink is the whole cell and its edges do not
        // depend on the shape of the glyphs.
        SetBkColor(c.dc(), RGB(0, 0, 0));
        DrawTextA(c.dc(), "Mid", -1, &r, align | DT_SINGLELINE | DT_NOPREFIX);
        RECT ink = c.inked();
        const int w = c.extent("Mid");
        // The rectangle is 160 wide. A text of 21 pixels would start at 20 when left, at 20 + 139
        // / 2 = 89 when centred and at 159 when right.
        const int left = align == DT_LEFT ? 20 : align == DT_CENTER ? 20 + (160 - w) / 2 : 180 - w;
        EXPECT_EQ(ink.left, left) << align;
        EXPECT_EQ(ink.right, left + w) << align;
    }
}

TEST(DrawTextTest, PrefixesAreTakenOutUnlessNoPrefix)
{
    TextCanvas c(200, 20);
    RECT r{0, 0, 200, 20};
    DrawTextA(c.dc(), "a&&b", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    // The extent takes its text as it stands, so it is given what should remain after the prefixes
    // are taken out.
    EXPECT_EQ(r.right, c.extent("a&b"));
    // Measuring has written the result into the rectangle, so it is set again before each call.
    r = RECT{0, 0, 200, 20};
    DrawTextA(c.dc(), "&File", -1, &r, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(r.right, c.extent("File"));
    r = RECT{0, 0, 200, 20};
    DrawTextA(c.dc(), "a&&b", -1, &r, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(r.right, c.extent("a&&b"));

    // The mnemonic is underlined: "&F" inks lower than "F".
    TextCanvas plain(100, 30), mnemonic(100, 30);
    RECT line{0, 0, 100, 30};
    SetBkMode(plain.dc(), TRANSPARENT);
    SetBkMode(mnemonic.dc(), TRANSPARENT);
    // Neither call centres the line, so both letters stand on the same baseline and only the
    // underline can reach lower.
    DrawTextA(plain.dc(), "F", -1, &line, DT_SINGLELINE | DT_NOPREFIX);
    DrawTextA(mnemonic.dc(), "&F", -1, &line, DT_SINGLELINE);
    EXPECT_GT(mnemonic.inked().bottom, plain.inked().bottom);
}

TEST(DrawTextTest, BadArgumentsDrawNothing)
{
    TextCanvas c(50, 20);
    RECT r{0, 0, 50, 20};
    EXPECT_EQ(DrawTextA(c.dc(), nullptr, -1, &r, kRunFormat), 0);
    EXPECT_EQ(DrawTextA(c.dc(), "x", -1, nullptr, kRunFormat), 0);
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &r, kRunFormat), 0);
    // Right lies left of left and bottom above top; the result is left open and only the absence
    // of ink is checked.
    RECT inverted{40, 15, 10, 5};
    DrawTextA(c.dc(), "x", -1, &inverted, kRunFormat);
    RECT ink = c.inked();
    EXPECT_TRUE(IsRectEmpty(&ink));
}

TEST(DrawTextTest, EntityCharactersShowAsTheirOwn)
{
    // "×©" written as UTF-8 differs from the 1252 bytes D7 A9, which read as one Hebrew letter.
    TextCanvas c(100, 20);
    // Were the bytes read one by one as 1252, each part would be two characters, but the sums
    // would still agree; it is a regrouping of the bytes across the characters that would change
    // the width.
    EXPECT_EQ(c.extent("\xC3\x97\xC2\xA9"), c.extent("\xC3\x97") + c.extent("\xC2\xA9"));
    // 0xA9 alone is not valid UTF-8, so it is read as 1252, where it is the same sign that C2 A9
    // encodes.
    EXPECT_EQ(c.extent("\xA9"), c.extent("\xC2\xA9")) << "a lone 1252 byte reads as its character";
}

// Copies the text by its length into a string of its own, so the tests need not follow the pointer
// in the kept call after the drawing has returned.
class TextRecorder : public win32::DrawRecorder
{
public:
    void onDrawText(const TextCall& call) override
    {
        texts.push_back(std::string(call.text, std::size_t(call.length)));
        calls.push_back(call);
    }
    std::vector<std::string> texts;
    std::vector<TextCall> calls;
};

TEST(RecorderTest, SeesPaintingDrawTextOnly)
{
    TextCanvas c(60, 20);
    TextRecorder recorder;
    win32::DrawRecorder* previous = win32::SetDrawRecorder(&recorder);
    RECT r{0, 0, 60, 20};
    // Measuring writes into its rectangle, so it gets a copy; the original is compared with the
    // recorded one at the end.
    RECT measure = r;
    DrawTextA(c.dc(), "measured", -1, &measure, kRunFormat | DT_CALCRECT);
    SetTextColor(c.dc(), RGB(1, 2, 3));
    SetBkMode(c.dc(), TRANSPARENT);
    const char* longText = "a long text that is elided";
    DrawTextA(c.dc(), longText, -1, &r, kRunFormat | DT_END_ELLIPSIS);
    // Put back before the ASSERT, which may leave the test while the recorder is a local variable.
    win32::SetDrawRecorder(previous);
    ASSERT_EQ(recorder.texts.size(), 1u);
    // The recorder gets the text as the caller gave it, not the shortened one that is drawn.
    EXPECT_EQ(recorder.texts[0], longText);
    const auto& call = recorder.calls[0];
    EXPECT_EQ(call.width, c.extent(longText)) << "the full width, before eliding";
    EXPECT_EQ(call.textColor, RGB(1, 2, 3));
    EXPECT_EQ(call.bkMode, TRANSPARENT);
    EXPECT_EQ(call.format, kRunFormat | DT_END_ELLIPSIS);
    EXPECT_STREQ(call.font.lfFaceName, "Arial");
    EXPECT_TRUE(EqualRect(&call.rect, &r));
}

} // namespace
