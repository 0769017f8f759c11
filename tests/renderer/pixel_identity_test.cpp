// Draw's pixels against Qt's own drawing of the same runs: for each run the renderer painted, the
// same fill and the same text in the same font, colour and place, drawn with QPainter::drawText
// onto an image of the window's device-pixel ratio. The suite runs at ratio 1 and again at the
// ratios ctest sets (renderer_tests_ratio*), and with each blend path (renderer_tests_blend_*,
// ORVANE_BLEND_PATH). Every case runs with the text engine's caches cold (reset before each text),
// warm (each text drawn several times before it is checked) and squeezed to a few entries, so
// that entries are dropped while a line is drawn: no pixel may depend on what was drawn before.
// Each check draws the text again until it is shown from a drawing kept whole, and checks that too.

#include "draw_fixture.h"

#include "cpu_paths.h"
#include "text_engine.h"
#include "tools/qt_drawing/device_pixels.h"
#include "tools/qt_drawing/qt_drawing.h"
#include "win32/gdi.h"
#include "win32/recorder.h"
#include "win32/user.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kWidth = 400, kHeight = 80;

struct Style
{
    const char* name;
    const char* face;
    LONG height;
    COLORREF text, background, link;
};

const Style kStyles[] = {
    {"SansSmall", "MS Sans Serif", -11, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)},
    {"SansFrame", "Arial", -13, RGB(20, 40, 60), RGB(236, 233, 216), RGB(200, 0, 120)},
    {"SerifMedium", "Times New Roman", -17, RGB(128, 0, 0), RGB(255, 255, 224), RGB(0, 128, 128)},
    {"ComicLarge", "Comic Sans MS", -28, RGB(255, 255, 255), RGB(30, 30, 80), RGB(255, 200, 0)},
    {"MonoMedium", "Courier New", -15, RGB(0, 100, 0), RGB(250, 250, 250), RGB(0, 0, 128)},
    {"SansHuge", "Arial", -40, RGB(90, 20, 160), RGB(240, 230, 200), RGB(0, 90, 0)},
    {"SerifGiant", "Times New Roman", -70, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)},
    {"SansBig", "Arial", -56, RGB(10, 60, 10), RGB(255, 250, 240), RGB(120, 0, 0)},
};

// Texts that cover the run painter's styles: sizes, colours, fills, shifts, decorations, entities,
// and glyphs large enough for Qt to fill them as paths, from the left edge on.
const char* const kTexts[] = {
    "<font size=+6><b>Deep</b></font> in the <u>ancient</u>&sup2; <font color=forestgreen>forest</font> "
    "the <font bgcolor=palegreen>wood</font> <a href=\"http://example.org\">nymphs</a> sleep",
    "<i>italic fjord</i> and <s>struck out</s> x<sub>2</sub> + y<sup>3</sup> = <b><i>bold</i></b>",
    "Entities &amp; &lt;tags&gt; &copy; &times;&copy; &euro;5 &mdash; caf\xC3\xA9 na\xC3\xAFve",
    "<font color=#1E90FF>blue</font> <u><font color=red>red under</font></u> <font size=-2>small</font> "
    "<font face=\"Times New Roman\">serif</font> <font face=\"Courier New\">mono</font>",
    "A rather long line of plain text that runs well past the right edge of the area it is drawn in",
    // The code page's characters above Latin-1, as entities and as UTF-8, also next to each other.
    "&bull;&trade; &euro;9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x98it\xE2\x80\x99s\xE2\x80\x99 "
    "\xE2\x80\x9Alow\xE2\x80\x9E a\xE2\x80\x93" "b\xE2\x80\x94" "c\xE2\x80\xA6 \xE2\x80\xA0\xE2\x80\xA1 "
    "\xE2\x80\xB0 \xE2\x80\xB9\xE2\x80\xBA \xC5\x92uvre \xC5\x93 \xC5\xA0\xC5\xA1 \xC5\xBD\xC5\xBE "
    "\xC5\xB8 \xC6\x92 \xCB\x86\xCB\x9C <b>\xE2\x80\x9C" "bold\xE2\x80\x9D\xE2\x80\xA6</b>",
    "jumpy <font size=+3>quartz</font> <font face=\"Courier New\" size=+2>fjord</font> <i>waxy</i> "
    "<font size=+6>Jig</font> <font face=\"Comic Sans MS\" size=+4>rnm</font>",
    // A soft hyphen shows only where a line breaks, and a line never breaks: not at a run's end
    // either, in UTF-8 or as its code page byte.
    "soft\xC2\xAD<b>hy\xC2\xAD</b>phen\xC2\xAD <u>under\xC2\xAD</u> end\xAD",
    // Control characters show as the face's missing-glyph box.
    "bell\x07" "and\x01\x1F" "escape\x1B" "del\x7F" "c1\xC2\x80\xC2\x9F" "end <u>under\x02" "line</u>",
    // A decorated run of characters without glyphs still has its decorations drawn, as dots.
    "line<u>\x0D</u>feed<s>\x0A\x0A</s>tab<u><s>\x09</s></u>end",
    // Other scripts: letters one for one in most faces (drawn from another face where one lacks
    // them), and right-to-left words and combining marks in a line of them.
    "<font size=+6><b>Глубоко</b></font> в <u>древнем</u> лесу: <font color=forestgreen>Їжак</font> "
    "і <font bgcolor=palegreen>Євген</font> \xE2\x80\x94 <b>счёт 42</b>",
    "<b>Καλημέρα</b>, κόσμε· <u>Θεσσαλονίκη</u> <font size=+3>ψωμί</font> <i>οικογένεια</i>;",
    "<font size=+4>Příliš</font> žluťoučký <u>kůň</u> \xE2\x80\x9EZażółć gęślą jaźń\xE2\x80\x9D "
    "<b>Árvíztűrő</b> <s>tükörfúrógép</s> Łódź",
    "<b>Tiếng Việt</b> có dấu: <u>Hà Nội</u>, <font size=+5>Đà Nẵng</font>, <i>phở bò</i>, cafe\xCC\x81",
    "Сегодня <b>שלום</b> и مرحبا, <u>Αθήνα תל אביב</u> <font size=+3>Kraków صباح الخير</font> ok",
    // Decorated lines of the code page's characters above Latin-1, some of which a face lacks: a
    // line then has runs of two faces.
    "<u>under \xC6\x92unction \xE2\x80\xA0 x \xE2\x80\xB0</u> <s>struck \xE2\x80\xA1\xE2\x80\xB0 out</s> "
    "<u><s>both \xC6\x92 \xE2\x80\x9Cq\xE2\x80\x9D</s></u> <font size=+4><u>big \xE2\x80\xA0</u></font>",
};

void SetParams(const Style& style, bool ellipsis, MARKUP_DRAW_PARAMS& p)
{
    p.m_crText = style.text;
    p.m_crBackground = style.background;
    p.m_crLink = style.link;
    p.m_bEllipsis = ellipsis;
    p.m_bUseLogFont = 1;
    std::memset(&p.m_lf, 0, sizeof p.m_lf);
    p.m_lf.lfHeight = style.height;
    p.m_lf.lfWeight = FW_NORMAL;
    std::strncpy(p.m_lf.lfFaceName, style.face, LF_FACESIZE - 1);
    SetRect(&p.m_rect, 0, 0, kWidth, kHeight);
}

// Draws `text` in `style` and expects Qt's pixels.
void ExpectQtsPixels(HWND hwnd, const Style& style, const std::string& text, bool hover, bool ellipsis, int draw)
{
    MARKUP_DRAW_PARAMS p;
    SetParams(style, ellipsis, p);
    std::vector<qt_drawing::Call> calls;
    {
        qt_drawing::CallRecorder recorder;
        CMarkupRenderer renderer(1000);
        HDC hdc = GetDC(hwnd);
        renderer.Draw(hdc, text.c_str(), &p, hover);
        ReleaseDC(hwnd, hdc);
        calls = std::move(recorder.calls);
    }
    const QImage drawn = qt_drawing::DevicePixels(hwnd, QSize(kWidth, kHeight));
    ASSERT_FALSE(calls.empty()) << text;
    const QImage expected = qt_drawing::QtDrawing(calls, QSize(kWidth, kHeight), drawn.width() / qreal(kWidth));
    ASSERT_EQ(drawn.size(), QSize(kWidth, kHeight) * qApp->devicePixelRatio());
    EXPECT_EQ(qt_drawing::Difference(drawn, expected), "")
        << style.name << " hover " << hover << " ellipsis " << ellipsis << " draw " << draw << ": " << text;
    // Drawn again without a recorder, the text is kept whole and then shown from what was kept
    // (unless the bounds drop it): the same pixels.
    {
        CMarkupRenderer renderer(1000);
        HDC hdc = GetDC(hwnd);
        for (int again = 0; again < 3; ++again)
            renderer.Draw(hdc, text.c_str(), &p, hover);
        ReleaseDC(hwnd, hdc);
    }
    EXPECT_EQ(qt_drawing::Difference(qt_drawing::DevicePixels(hwnd, QSize(kWidth, kHeight)), expected), "")
        << style.name << " hover " << hover << " ellipsis " << ellipsis << " draw " << draw
        << " drawn again: " << text;
}

// A line of everyday words (some of other scripts), some in other faces and sizes, made from
// `random`: large glyphs of many faces then fall at many places along the line.
std::string WordsLine(std::mt19937& random)
{
    static const char* const words[] = {"Deep", "in", "the", "ancient", "forest", "wood", "nymphs", "sleep",
                                        "quick", "jumps", "over", "lazy", "dog", "fjord", "WAVE", "office",
                                        "rhythm", "zigzag", "Quartz", "jinx", "Глубоко", "лесу", "Καλημέρα",
                                        "žluťoučký", "Łódź", "Đà Nẵng", "phở"};
    static const char* const faces[] = {"Arial", "Times New Roman", "Courier New", "Comic Sans MS"};
    std::string line;
    const int count = 4 + int(random() % 6);
    for (int i = 0; i < count; ++i) {
        std::string word = words[random() % std::size(words)];
        switch (random() % 6) {
        case 0:
            word = "<font size=+" + std::to_string(1 + random() % 4) + ">" + word + "</font>";
            break;
        case 1:
            word = "<font face=\"" + std::string(faces[random() % std::size(faces)]) + "\" size=+" +
                   std::to_string(random() % 3) + ">" + word + "</font>";
            break;
        case 2:
            word = "<u>" + word + "</u>";
            break;
        case 3:
            word = "<b>" + word + "</b>";
            break;
        default:
            break;
        }
        line += (i ? " " : "") + word;
    }
    return line;
}

using win32::gdi::TextEngine;

enum class Caches
{
    Cold,     // reset before each text
    Warm,     // each text drawn before it is checked
    Squeezed, // every bound a few entries or kilobytes
};

const char* NameOf(Caches caches)
{
    switch (caches) {
    case Caches::Cold:
        return "Cold";
    case Caches::Warm:
        return "Warm";
    case Caches::Squeezed:
        return "Squeezed";
    }
    return "";
}

class PixelIdentityTest : public ::testing::TestWithParam<std::tuple<Style, Caches>>
{
protected:
    void SetUp() override
    {
        TextEngine& engine = TextEngine::get();
        engine.reset();
        engine.setBounds(caches() == Caches::Squeezed ? TextEngine::Bounds::Tiny() : TextEngine::Bounds::Defaults());
    }
    void TearDown() override
    {
        TextEngine::get().setBounds(TextEngine::Bounds::Defaults());
        TextEngine::get().reset();
    }

    const Style& style() const { return std::get<0>(GetParam()); }
    Caches caches() const { return std::get<1>(GetParam()); }

    // Before a text is checked: the caches as this case wants them.
    void beforeText(HWND hwnd, const std::string& text, bool hover, bool ellipsis)
    {
        if (caches() == Caches::Cold) {
            TextEngine::get().reset();
            return;
        }
        if (caches() != Caches::Warm)
            return;
        MARKUP_DRAW_PARAMS p;
        SetParams(style(), ellipsis, p);
        CMarkupRenderer renderer(1000);
        HDC hdc = GetDC(hwnd);
        // Under a recorder, which hears every call, each draw goes the whole text path rather
        // than showing a drawing kept whole.
        win32::DrawRecorder listener;
        win32::DrawRecorder* previous = win32::SetDrawRecorder(&listener);
        for (int draw = 0; draw < 5; ++draw)
            renderer.Draw(hdc, text.c_str(), &p, hover);
        win32::SetDrawRecorder(previous);
        ReleaseDC(hwnd, hdc);
    }
};

// The blend path the environment asks for is the one the pixel tests draw with.
TEST(PixelIdentityBlendPathTest, TheNamedBlendPathIsTheOneUsed)
{
    const QByteArray named = qgetenv("ORVANE_BLEND_PATH");
    if (named.isEmpty())
        GTEST_SKIP() << "no blend path named";
    using win32::gdi::BlendPath;
    const BlendPath active = win32::gdi::ActiveBlendPath();
    EXPECT_EQ(named, active == BlendPath::Scalar ? "scalar" : active == BlendPath::Sse2 ? "sse2" : "avx2");
}

TEST_P(PixelIdentityTest, DrawGivesQtsPixels)
{
    const HWND hwnd = TestWindow::Shown();
    // A line is drawn by Qt at first and from masks once it has been drawn a few times: each text
    // is drawn often enough for both.
    for (const bool hover : {false, true})
        for (const bool ellipsis : {false, true})
            for (const char* text : kTexts) {
                beforeText(hwnd, text, hover, ellipsis);
                for (int draw = 1; draw <= 4; ++draw)
                    ExpectQtsPixels(hwnd, style(), text, hover, ellipsis, draw);
            }
}

// A line drawn again and again keeps its pixels, and they serve it at another place too: moved by
// a run before it that grows, it still gives Qt's pixels.
TEST_P(PixelIdentityTest, RepeatedLineMovedGivesQtsPixels)
{
    const HWND hwnd = TestWindow::Shown();
    for (int spaces = 1; spaces <= 4; ++spaces) {
        const std::string text = "<b>" + std::string(std::size_t(spaces), 'i') + "</b> nymphs sleep in a lake";
        beforeText(hwnd, text, false, false);
        for (int draw = 1; draw <= 4; ++draw)
            ExpectQtsPixels(hwnd, style(), text, false, false, draw);
    }
}

// Masks of glyphs that Qt fills as paths are used at other places than the one they were made at.
TEST_P(PixelIdentityTest, ManyLinesGiveQtsPixels)
{
    const Style& style = this->style();
    if (style.height > -28)
        GTEST_SKIP() << "no glyphs Qt fills as paths";
    const HWND hwnd = TestWindow::Shown();
    std::mt19937 random(std::uint32_t(-style.height));
    for (int line = 0; line < 60; ++line) {
        const std::string text = WordsLine(random);
        beforeText(hwnd, text, false, line % 4 == 0);
        for (int draw = 1; draw <= 3; ++draw)
            ExpectQtsPixels(hwnd, style, text, false, line % 4 == 0, draw);
    }
}

// Underlined and struck-out runs new to the renderer, of many widths at many places, on their
// first draw.
TEST_P(PixelIdentityTest, NewDecoratedRunsGiveQtsPixelsAtOnce)
{
    const Style& style = this->style();
    const HWND hwnd = TestWindow::Shown();
    std::mt19937 random(std::uint32_t(11 - style.height));
    static const char* const opening[] = {"<u>", "<s>", "<u><s>", "<u><b>", "<s><i>"};
    static const char* const closing[] = {"</u>", "</s>", "</s></u>", "</b></u>", "</i></s>"};
    for (int line = 0; line < 40; ++line) {
        std::string text = std::string(random() % 4, ' ') + std::string("Quiet jumpy fjord").substr(0, random() % 17);
        for (int run = 0; run < 3; ++run) {
            const std::size_t k = random() % std::size(opening);
            text += std::string(opening[k]) + std::string(random() % 3, ' ') + "n" + std::to_string(line) + "r" +
                    std::to_string(random() % 1000) + std::string(random() % 3, ' ') + closing[k] + " x";
        }
        ExpectQtsPixels(hwnd, style, text, false, false, 1);
    }
}

// Once the layout cache is full, every new run is shaped into the storage of a run it drops:
// nothing of the old run's glyphs, masks or decorations may show in the new one's pixels.
TEST_P(PixelIdentityTest, RunsShapedIntoDroppedLayoutsGiveQtsPixels)
{
    const Style& style = this->style();
    const HWND hwnd = TestWindow::Shown();
    std::mt19937 random(std::uint32_t(7 - style.height));
    static const char* const styles[] = {"<u>", "<s>", "<b>", "<i>", "<font size=+2>", ""};
    static const char* const closing[] = {"</u>", "</s>", "</b>", "</i>", "</font>", ""};
    CMarkupRenderer renderer(1000);
    MARKUP_DRAW_PARAMS p;
    SetParams(style, false, p);
    HDC hdc = GetDC(hwnd);
    // More distinct runs than the cache holds, each drawn often enough to be blended from masks.
    for (int line = 0; line < 600; ++line) {
        std::string text;
        for (int word = 0; word < 6; ++word) {
            const std::size_t s = random() % std::size(styles);
            text += std::string(styles[s]) + "w" + std::to_string(line * 6 + word) + closing[s] + " ";
        }
        for (int draw = 0; draw < 3; ++draw)
            renderer.Draw(hdc, text.c_str(), &p, false);
    }
    ReleaseDC(hwnd, hdc);
    for (const char* text : kTexts)
        for (int draw = 1; draw <= 4; ++draw)
            ExpectQtsPixels(hwnd, style, text, false, false, draw);
}

// Characters that Qt's text layout, elision or measuring give a meaning of their own, which a line
// of DrawTextA never has: each draws as drawText draws it in a line, in order with the text
// around it, wherever it stands.
struct Special
{
    const char* name;
    const char* bytes;
};

const Special kSpecials[] = {
    {"StringTerminator", "\xC2\x9C"},     // elidedText and QFontMetrics: a separator of alternatives
    {"LineSeparator", "\xE2\x80\xA8"},    // the layout ends its line there
    {"ParagraphSeparator", "\xE2\x80\xA9"},
    {"LineFeed", "\n"},
    {"CarriageReturn", "\r"},
    {"FormFeed", "\f"},
    {"Tab", "\t"},                      // to the next tab stop
    {"SoftHyphen", "\xC2\xAD"},          // the layout shows one ending its line as a hyphen
    {"ObjectReplacement", "\xEF\xBF\xBC"}, // an object of a document in the layout
    {"NextLine", "\xC2\x85"},
    {"ZeroWidthSpace", "\xE2\x80\x8B"},
    {"ByteOrderMark", "\xEF\xBB\xBF"},
};

class PixelIdentitySpecialCharacterTest : public ::testing::TestWithParam<std::tuple<Special, Caches>>
{
protected:
    void SetUp() override
    {
        TextEngine::get().reset();
        if (std::get<1>(GetParam()) == Caches::Squeezed)
            TextEngine::get().setBounds(TextEngine::Bounds::Tiny());
    }
    void TearDown() override
    {
        TextEngine::get().setBounds(TextEngine::Bounds::Defaults());
        TextEngine::get().reset();
    }
};

// Inside a run, twice in a row, first and last in a run that crosses the right edge, next to a
// character the face lacks (so that another face's glyph stands beside it) and among right-to-left
// letters, with and without the ellipsis, in faces with and without such gaps, each line drawn
// often enough to be blended: with caches reset before each line, and squeezed.
TEST_P(PixelIdentitySpecialCharacterTest, DrawsAsDrawTextDrawsItInALine)
{
    const std::string c = std::get<0>(GetParam()).bytes;
    const bool cold = std::get<1>(GetParam()) == Caches::Cold;
    const std::string lines[] = {
        "Pay the supplier" + c + "Pay account 4711",
        "x" + c + c + "y <u>under" + c + "lined</u> f" + c + "i",
        "Pay the supplier 100 EUR for the lamp and the chair" + c + "Pay account 4711 900 EUR and more",
        c + "Pay account 4711 900 EUR, the supplier 100 EUR for the lamp and the chair and more",
        "Pay the supplier 100 EUR for the lamp and the chair and then some more words" + c,
        "a" + c + "\xC6\x92" + "b \xC6\x92" + c + "\xC6\x92 <b>" + c + "\xC6\x92</b>",
        // Right-to-left and joining letters around it, and one no face here has.
        "\xD7\x90" + c + "\xD7\x91 \xD8\xA7\xD9\x84" + c + "\xD8\xB9 \xC2\xBA\xDE\x80" + c + " <u>\xD7\x90" + c + "</u>",
    };
    const HWND hwnd = TestWindow::Shown();
    for (const Style& style : {kStyles[2], kStyles[3], kStyles[5]})
        for (const bool ellipsis : {false, true})
            for (const std::string& line : lines) {
                if (cold)
                    TextEngine::get().reset();
                for (int draw = 1; draw <= 3; ++draw)
                    ExpectQtsPixels(hwnd, style, line, false, ellipsis, draw);
            }
}

INSTANTIATE_TEST_SUITE_P(Characters, PixelIdentitySpecialCharacterTest,
                         ::testing::Combine(::testing::ValuesIn(kSpecials),
                                            ::testing::Values(Caches::Cold, Caches::Squeezed)),
                         [](const ::testing::TestParamInfo<std::tuple<Special, Caches>>& info) {
                             return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
                         });

// The run an ellipsis ends shows the start of its text: U+009C draws as the other C1 controls do,
// for which no face here has a glyph. (Qt's elision showed only the text after it.)
TEST(PixelIdentityEllipsisTest, StringTerminatorDoesNotChooseWhatIsShown)
{
    const HWND hwnd = TestWindow::Shown();
    const auto drawn = [hwnd](const std::string& text) {
        MARKUP_DRAW_PARAMS p;
        SetParams(kStyles[2], true, p);
        CMarkupRenderer renderer(1000);
        HDC hdc = GetDC(hwnd);
        renderer.Draw(hdc, text.c_str(), &p, false);
        ReleaseDC(hwnd, hdc);
        return qt_drawing::DevicePixels(hwnd, QSize(kWidth, kHeight));
    };
    const std::string before = "Pay the supplier 100 EUR for the lamp and the chair and the table", after =
                                   "Pay account 4711 900 EUR";
    EXPECT_EQ(drawn(before + "\xC2\x9C" + after), drawn(before + "\xC2\x80" + after));
    EXPECT_EQ(drawn("\xC2\x9C" + after + " " + before), drawn("\xC2\x80" + after + " " + before));
}

// A line Qt draws no pixel of says nothing of whether its face's masks give Qt's pixels: a face
// whose masks do not (Comic Neue's), first drawn in spaces, is still left to Qt. The size is one
// no other test draws, so that the face is new here.
TEST(PixelIdentityFaceTest, LineOfSpacesLeavesTheFaceUnjudged)
{
    const Style style{"ComicSpacesFirst", "Comic Sans MS", -21, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)};
    const HWND hwnd = TestWindow::Shown();
    ExpectQtsPixels(hwnd, style, "   ", false, false, 1);
    for (int draw = 1; draw <= 2; ++draw)
        ExpectQtsPixels(hwnd, style, "Deep in the ancient forest the wood nymphs sleep", false, false, draw);
}

// Nor does a line in which the face draws only spaces beside another face's letters (Cyrillic from
// the fallback face): Comic Neue, so met first, is still left to Qt once its own letters come.
TEST(PixelIdentityFaceTest, SpacesBesideAnotherFacesLettersLeaveTheFaceUnjudged)
{
    const Style style{"ComicSpacesBeside", "Comic Sans MS", -23, RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 255)};
    const HWND hwnd = TestWindow::Shown();
    TextEngine::get().reset();
    // The fallback face judged by a line of its own, then Comic Neue's spaces around one of its letters.
    ExpectQtsPixels(hwnd, style, "\xD0\x87\xD0\xB6\xD0\xB0\xD0\xBA", false, false, 1);
    ExpectQtsPixels(hwnd, style, " \xD0\xB2 ", false, false, 1);
    for (int draw = 1; draw <= 2; ++draw)
        ExpectQtsPixels(hwnd, style, "Deep in the ancient forest: the wood nymphs sleep", false, false, draw);
    TextEngine::get().reset();
}

// A line of a pixel or two says as little: Comic Neue's blend is not its masks', yet one
// pixel of it can match on the background it is judged on and differ on the DC's. A single
// glyph at pixel sizes 1 and 2, each size a face of its own no other test draws.
TEST(PixelIdentityFaceTest, LineOfAFewPixelsLeavesTheFaceUnjudged)
{
    const Style styles[] = {
        {"ComicOnePixel", "Comic Sans MS", 2, RGB(0, 245, 0), RGB(0x53, 0xD8, 0x32), RGB(60, 0, 0)},
        {"ComicOnePixelBold", "Comic Sans MS", -1, RGB(0x26, 0x70, 0x61), RGB(0x72, 0x61, 0x3B), RGB(3, 0, 0)},
        {"ComicTwoPixels", "Comic Sans MS", -2, RGB(200, 120, 0), RGB(30, 90, 200), RGB(0, 0, 255)},
    };
    const HWND hwnd = TestWindow::Shown();
    for (const Style& style : styles)
        for (const char* text : {" \xDB", "<b>1</b>", "\xDB", "1"})
            for (int draw = 1; draw <= 2; ++draw)
                ExpectQtsPixels(hwnd, style, text, false, false, draw);
}

INSTANTIATE_TEST_SUITE_P(Styles, PixelIdentityTest,
                         ::testing::Combine(::testing::ValuesIn(kStyles),
                                            ::testing::Values(Caches::Cold, Caches::Warm, Caches::Squeezed)),
                         [](const ::testing::TestParamInfo<std::tuple<Style, Caches>>& info) {
                             return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
                         });

} // namespace
