// The fonts and faces the drawing layer keeps for later draws: however many a session draws, they
// fill their bounds and stay within them, and what was dropped draws as before once it is made
// again.

#include "canvas.h"
#include "win32/gdi_font.h"

#include "text_engine.h"

#include <QImage>
#include <QRawFont>
#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

constexpr int kFonts = 2048;

// Font number `i` of kFonts distinct LOGFONTs, the first half already in 768 distinct faces
// (family, size and style): underline and strike-out make a LOGFONT of their own but not a face.
LOGFONTA FontNo(int i)
{
    static const char* const faces[] = {"Arial", "Times New Roman", "Courier New", "Comic Sans MS"};
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, faces[i % 4], LF_FACESIZE - 1);
    lf.lfHeight = -(8 + (i / 4) % 48);
    lf.lfWeight = (i / 192) % 2 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (i / 384) % 2;
    lf.lfUnderline = (i / 768) % 2;
    lf.lfStrikeOut = (i / 1536) % 2;
    return lf;
}

constexpr const char* kText = "Quick fjord 0123 &";

QImage DrawWith(HFONT font)
{
    Canvas canvas(220, 40);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT r{2, 0, 220, 40};
    DrawTextA(canvas.dc(), kText, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    QImage image = win32::DcImage(canvas.dc())->copy();
    SelectObject(canvas.dc(), old);
    return image;
}

QImage DrawWith(const LOGFONTA& lf)
{
    HFONT font = CreateFontIndirectA(&lf);
    QImage image = DrawWith(font);
    DeleteObject(font);
    return image;
}

using win32::gdi::TextEngine;

TEST(FontBoundsTest, ManyFontsAndFacesFillTheBoundsAndStayWithin)
{
    TextEngine& engine = TextEngine::get();
    engine.reset();
    ASSERT_GT(engine.fonts.maxFonts(), 8u);
    ASSERT_LT(engine.fonts.maxFonts(), std::size_t(kFonts / 2));
    ASSERT_GT(engine.faces.maxFaces(), 8u);
    ASSERT_LT(engine.faces.maxFaces(), std::size_t(768));
    for (int half = 1; half <= 2; ++half) {
        for (int i = (half - 1) * kFonts / 2; i < half * kFonts / 2; ++i)
            DrawWith(FontNo(i));
        EXPECT_EQ(engine.fonts.size(), engine.fonts.maxFonts()) << "after " << half << " half";
        EXPECT_EQ(engine.faces.size(), engine.faces.maxFaces()) << "after " << half << " half";
    }
}

// A LOGFONT resolved again while its font is kept is that font, not one made anew, and a face
// keeps its id; a reset makes the font anew. Other fonts come between, more than the few
// resolved last that are compared first.
TEST(FontBoundsTest, AKeptFontAndFaceAreFoundAgain)
{
    TextEngine& engine = TextEngine::get();
    const LOGFONTA lf = FontNo(5);
    const auto first = win32::gdi::ResolveFont(lf);
    const QRawFont face = QRawFont::fromFont(first->font);
    const int id = engine.faces.idOf(face);
    for (int i = 6; i < 14; ++i)
        DrawWith(FontNo(i));
    EXPECT_EQ(win32::gdi::ResolveFont(lf), first);
    EXPECT_EQ(engine.faces.idOf(face), id);
    engine.reset();
    const auto again = win32::gdi::ResolveFont(lf);
    EXPECT_NE(again, first);
    EXPECT_NE(again->serial, first->serial);
}

TEST(FontBoundsTest, NewFacesAreTakenInAfterManyAndIdsAreNeverReused)
{
    std::set<int> ids;
    for (int i = 0; i < kFonts / 2; ++i) {
        const LOGFONTA lf = FontNo(i);
        HFONT font = CreateFontIndirectA(&lf);
        const int id = TextEngine::get().faces.idOf(QRawFont::fromFont(win32::QtFontOf(font)));
        DeleteObject(font);
        EXPECT_GE(id, 0) << "font " << i;
        EXPECT_TRUE(ids.insert(id).second) << "font " << i << " got the id of another face, " << id;
    }
}

TEST(FontBoundsTest, DroppedFontsAndFacesDrawAsBefore)
{
    const LOGFONTA lf = FontNo(1);
    HFONT held = CreateFontIndirectA(&lf);
    const QImage first = DrawWith(held);
    QImage blank = first.copy();
    blank.fill(Qt::white);
    ASSERT_NE(first, blank) << "nothing drawn";
    for (int i = 2; i < kFonts; ++i)
        DrawWith(FontNo(i));
    // A handle that outlived the cache's entry, with its line laid out before the face was dropped.
    EXPECT_EQ(DrawWith(held), first);
    DeleteObject(held);
    // The same LOGFONT made again.
    EXPECT_EQ(DrawWith(lf), first);
}

} // namespace
