// drawMarkup against the renderer drawn as the demo draws it (into a shown window), and what it
// reports, at the screen's device-pixel ratio.

#include "OrvaneMarkup/markup_painter.h"

#include "renderer/markup_renderer.h"
#include "support/ratio_pixels.h"
#include "tools/offscreen/draw_window.h"
#include "win32/gdi.h"
#include "win32/user.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

// Logical size of the line for both the reference and drawMarkup; the images multiply it by the
// screen's ratio.
constexpr int kWidth = 255;
constexpr int kHeight = 15;

// The line as orvanetest-render draws it with its defaults ("MS Sans Serif", height -11, black on
// white, blue links), in a window on the screen.
QImage ReferenceOf(const char* markup, bool hover)
{
    offscreen::DrawWindow window(RECT{0, 0, kWidth, kHeight});
    MARKUP_DRAW_PARAMS p;
    p.m_crText = RGB(0, 0, 0);
    p.m_crBackground = RGB(255, 255, 255);
    p.m_bUseLogFont = 1;
    // A negative height asks GDI for the character height rather than the cell height, so -11
    // matches setPixelSize(11) in RenderToolStyle.
    p.m_lf.lfHeight = -11;
    p.m_lf.lfWeight = FW_NORMAL;
    std::strcpy(p.m_lf.lfFaceName, "MS Sans Serif");
    SetRect(&p.m_rect, 0, 0, kWidth, kHeight);
    CMarkupRenderer(1000).Draw(window.hdc(), markup, &p, hover ? TRUE : FALSE);
    const QImage* surface = win32::SurfaceImageOf(window.hwnd());
    // The surface is reached through the window, which is destroyed on return, so the pixels are
    // copied out. Without a surface the result is a null image, which the caller asserts against.
    return surface ? surface->copy() : QImage();
}

// The Qt side of ReferenceOf's settings: same face, same 11 pixels. The colours stay at
// MarkupStyle's defaults, so the pixel test also holds those defaults to black on white with blue
// links.
MarkupStyle RenderToolStyle()
{
    MarkupStyle style;
    style.font = QFont(QStringLiteral("MS Sans Serif"));
    style.font.setPixelSize(11);
    return style;
}

// With several screens Qt reports the highest ratio among them.
qreal ScreenRatio()
{
    return qGuiApp->devicePixelRatio();
}

struct PixelCase
{
    // Becomes the end of the test's name, so it has to be unique in its list and made of
    // characters gtest accepts there.
    const char* name;
    const char* markup;
    // Given to both sides, the reference's Draw and the style's hover, so that like is compared
    // with like.
    bool hover;
};

class DrawMarkupPixels : public ::testing::TestWithParam<PixelCase>
{
};

// Drawn into a larger image at an offset: the line's pixels are the reference's, and nothing
// around the rectangle is touched.
TEST_P(DrawMarkupPixels, MatchTheRendererInAWindow)
{
    const PixelCase& c = GetParam();
    const QImage reference = ReferenceOf(c.markup, c.hover);
    ASSERT_FALSE(reference.isNull());

    const qreal ratio = ScreenRatio();
    const QPoint at(7, 4);
    // The spare 20 by 10, with the line at (7, 4), leaves a border of 7 on the left, 13 on the
    // right, 4 above and 6 below.
    QImage image(QSize(kWidth + 20, kHeight + 10) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A colour that is neither the text's nor the background's, so a stray pixel in the border
    // shows up.
    image.fill(QColor(1, 2, 3));
    MarkupStyle style = RenderToolStyle();
    style.hover = c.hover;
    MarkupResult r;
    {
        QPainter painter(&image);
        r = drawMarkup(painter, QRect(at, QSize(kWidth, kHeight)), QString::fromUtf8(c.markup), style);
    }
    ASSERT_TRUE(r.drawn);
    // copy() counts device pixels, hence the scaling: at a ratio of 2 the line is taken from (14,
    // 8) with a size of 510 by 30.
    const QImage line = image.copy(QRect(at * ratio, QSize(kWidth, kHeight) * ratio));
    QImage expected = reference.convertToFormat(QImage::Format_RGB32);
    // Checked apart from the pixels, so that a wrong size is reported as such and not as a wrong
    // drawing.
    EXPECT_EQ(line.convertToFormat(QImage::Format_RGB32).size(), expected.size());
    EXPECT_TRUE(line.convertToFormat(QImage::Format_RGB32) == expected) << c.name;
    const QRect drawn(at * ratio, QSize(kWidth, kHeight) * ratio);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!drawn.contains(x, y)) {
                // ASSERT ends the test at the first touched pixel; EXPECT would report thousands
                // of them.
                ASSERT_EQ(image.pixel(x, y), qRgb(1, 2, 3)) << "outside the rectangle at " << x << "," << y;
            }
        }
    }
}

// The lambda turns each case's name into a test name such as
// Lines/DrawMarkupPixels.MatchTheRendererInAWindow/Plain. HoveredLink is the one case drawn
// hovered, and BadMarkup has a bare "<" and tags and entities that must come out as the reference
// shows them.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawMarkupPixels,
    ::testing::Values(
        PixelCase{"Plain", "Plain words", false},
        PixelCase{"Styles", "<b>bold</b> <i>it</i> <u>u</u> <s>s</s> x<sub>2</sub> y<sup>3</sup>", false},
        PixelCase{"FontTag", "<font color=\"red\" bgcolor=\"yellow\" size=\"+4\">big</font> &copy; &amp;",
                  false},
        PixelCase{"HoveredLink", "go <a href=\"https://example.org/\">there</a> now", true},
        PixelCase{"BadMarkup", "1 < 2 <b>not bold</b> <br> &hellip;", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawMarkup, ReportsTheLinkInThePaintersCoordinates)
{
    QImage image(400, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const QString markup = QStringLiteral("<b>Go</b> <a href=\"app:WM_APP_COMMAND1\">there</a>");
    const QRect rect(10, 5, 300, 20);
    // The same line in an area of the same size at (0, 0). Moving the area to (10, 5) may shift
    // the link by exactly that and change nothing else.
    const MarkupResult atOrigin =
        drawMarkup(painter, QRect(QPoint(0, 0), rect.size()), markup, RenderToolStyle());
    const MarkupResult r = drawMarkup(painter, rect, markup, RenderToolStyle());
    ASSERT_TRUE(r.drawn);
    EXPECT_TRUE(r.hasLink);
    EXPECT_GT(r.linkRect.left(), rect.left());
    // The link covers the line it is drawn on, wherever the area lies.
    EXPECT_EQ(r.linkRect, atOrigin.linkRect.translated(rect.topLeft()));
    EXPECT_TRUE(rect.contains(r.linkRect)) << "link " << r.linkRect.top() << ".." << r.linkRect.bottom();
    // left() + width() is one past the link's last column, so rightEdge is exclusive too, and it
    // includes the area's own offset of 10.
    EXPECT_EQ(r.linkRect.left() + r.linkRect.width(), r.rightEdge) << "the text ends with its link";
    // The target keeps its "app:" prefix; the bare command is reported separately, in appCommand.
    EXPECT_EQ(r.target, QStringLiteral("app:WM_APP_COMMAND1"));
}

struct LinkCase
{
    const char* name;
    const char* markup;
    bool hasLink;
    MarkupLinkKind kind;
    // The attribute with its entities decoded and its letter case kept.
    const char* target;
    // The command without its prefix, or empty for a target that is not a command.
    const char* appCommand;
};

class DrawMarkupLinks : public ::testing::TestWithParam<LinkCase>
{
};

TEST_P(DrawMarkupLinks, AreToldApart)
{
    const LinkCase& c = GetParam();
    QImage image(300, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // No style is passed: telling links apart does not depend on one.
    const MarkupResult r = drawMarkup(painter, image.rect(), QString::fromUtf8(c.markup));
    ASSERT_TRUE(r.drawn);
    EXPECT_EQ(r.hasLink, c.hasLink);
    EXPECT_EQ(r.linkKind, c.kind);
    EXPECT_EQ(r.target, QString::fromUtf8(c.target));
    EXPECT_EQ(r.appCommand, QString::fromUtf8(c.appCommand));
}

// The prefix is matched in either case, so "APP:Refresh" gives "Refresh", and the quotes in
// "app:"Save" are left out of the command. A target without the prefix counts as Web, even a plain
// file name. NeverClosed still reports its target although hasLink is false and the kind is None,
// so a caller has to ask hasLink first.
INSTANTIATE_TEST_SUITE_P(
    Targets, DrawMarkupLinks,
    ::testing::Values(LinkCase{"Web", "<a href=\"https://example.org/?a=1&amp;b=2\">x</a>", true,
                               MarkupLinkKind::Web, "https://example.org/?a=1&b=2", ""},
                      LinkCase{"AppCommand", "<A HREF=\"APP:Refresh\">x</A>", true,
                               MarkupLinkKind::AppCommand, "APP:Refresh", "Refresh"},
                      LinkCase{"QuotedAppCommand", "<a href=\"&quot;app:&quot;Save&quot;\">x</a>", true,
                               MarkupLinkKind::AppCommand, "\"app:\"Save\"", "Save"},
                      LinkCase{"DocumentName", "<a href=readme.txt>x</a>", true, MarkupLinkKind::Web,
                               "readme.txt", ""},
                      LinkCase{"NeverClosed", "<a href=\"https://example.org/\">x", false,
                               MarkupLinkKind::None, "https://example.org/", ""},
                      LinkCase{"NoLink", "<b>just words</b>", false, MarkupLinkKind::None, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A pixmap shows the image's pixels; a PDF writer (the printing path's paint engine) takes the line
// at its own resolution.
TEST(DrawMarkup, DrawsOnPixmapsAndPrinters)
{
    const QString markup = QStringLiteral("<b>Bold</b> and <a href=\"x\">a link</a>");
    const qreal ratio = ScreenRatio();
    QImage image(QSize(kWidth, kHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // Neither the image nor the pixmap is filled beforehand, so the comparison below relies on
    // drawMarkup painting the whole rectangle.
    QPixmap pixmap(QSize(kWidth, kHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    MarkupResult onImage, onPixmap;
    {
        QPainter p(&image);
        onImage = drawMarkup(p, QRect(0, 0, kWidth, kHeight), markup, RenderToolStyle());
        // Two painters may be open together because they are on different devices; both end with
        // this block, before the pixels are read.
        QPainter q(&pixmap);
        onPixmap = drawMarkup(q, QRect(0, 0, kWidth, kHeight), markup, RenderToolStyle());
    }
    ASSERT_TRUE(onPixmap.drawn);
    EXPECT_EQ(onPixmap.linkRect, onImage.linkRect);
    EXPECT_TRUE(pixmap.toImage().convertToFormat(QImage::Format_RGB32) ==
                image.convertToFormat(QImage::Format_RGB32));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("line.pdf"));
    MarkupResult onPrinter;
    {
        QPdfWriter writer(pdf);
        // At 300 dots per inch the area of 1000 by 60 is about 3.3 by 0.2 inches.
        writer.setResolution(300);
        // Ends before the writer, being declared after it; the block then closes the writer, so
        // the file is complete when its size is read.
        QPainter p(&writer);
        onPrinter = drawMarkup(p, QRect(100, 100, 1000, 60), markup, RenderToolStyle());
    }
    EXPECT_TRUE(onPrinter.drawn);
    EXPECT_TRUE(onPrinter.hasLink);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(DrawMarkup, DrawsNothingWhereItCannot)
{
    QImage image(50, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    const QImage before = image.copy();
    {
        QPainter painter(&image);
        EXPECT_FALSE(drawMarkup(painter, image.rect(), QString()).drawn) << "empty markup";
        EXPECT_FALSE(drawMarkup(painter, QRect(0, 0, 0, 10), QStringLiteral("x")).drawn) << "empty rectangle";
        // 1 << 15 is 32768; the call has to refuse such a width, not clip it to the 50 pixel
        // image.
        EXPECT_FALSE(drawMarkup(painter, QRect(0, 0, 1 << 15, 10), QStringLiteral("x")).drawn)
            << "huge rectangle";
        // Another thread than the GUI thread.
        MarkupResult fromThread;
        // The thread gets an image of its own because the first one still has a painter open on
        // this thread. Same size and same green, so it can be compared with the same copy.
        QImage other(50, 20, QImage::Format_ARGB32_Premultiplied);
        other.fill(Qt::green);
        std::thread([&] {
            QPainter p(&other);
            fromThread = drawMarkup(p, other.rect(), QStringLiteral("x"));
        }).join();
        // Read only after join(), so the thread's write to fromThread is complete.
        EXPECT_FALSE(fromThread.drawn);
        EXPECT_TRUE(other == before);
    }
    EXPECT_TRUE(image == before);
    // Never begun on a device, so there is nothing to draw on; the call has to report that in its
    // result.
    QPainter inactive;
    EXPECT_FALSE(drawMarkup(inactive, QRect(0, 0, 10, 10), QStringLiteral("x")).drawn);
}

// Measuring is drawing: the measured width is where the drawn text ends.
TEST(MeasureMarkup, IsTheDrawnWidth)
{
    const QString markup = QStringLiteral("<big>A</big> line <i>with</i> <a href=\"x\">a link</a> and more");
    const QSize size = measureMarkup(markup, RenderToolStyle());
    // 600 pixels leave room for the whole line, so rightEdge is where the text ends and not where
    // the image does.
    QImage image(600, 30, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const MarkupResult r = drawMarkup(painter, image.rect(), markup, RenderToolStyle());
    EXPECT_EQ(size.width(), r.rightEdge);
    // 11 is the font's pixel size, a lower bound only: the line also holds larger text from the
    // big tag.
    EXPECT_GE(size.height(), 11);
    // Empty markup measures as an empty size, in step with drawMarkup, which draws nothing for it.
    EXPECT_TRUE(measureMarkup(QString()).isEmpty());
}

} // namespace
