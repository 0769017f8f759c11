// MarkupLabel driven as a user drives it: the mouse through its window, keys, a screen reader's
// questions; and the program around it left as it was.

#include "OrvaneMarkup/markup_label.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLinkLine =
    QStringLiteral("Read <a href=\"https://example.org/a?b=1&amp;c=2\">the article</a> now");
// The "app:" prefix selects the other signal, appCommandActivated, whose argument is the rest,
// "Refresh".
const QString kAppLine = QStringLiteral("Press <a href=\"app:Refresh\">refresh</a>");

// A shown top-level window holding one label, fixed colours and the render tool's font.
class LabelTest : public ::testing::Test
{
protected:
    // An ASSERT that fails in here makes gtest skip the test body, so the tests may take a shown
    // window for granted.
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        // Without margins the label fills the window, so resizing the window to 200 by 20 gives a
        // label of that size.
        layout->setContentsMargins(0, 0, 0, 0);
        m_label = new MarkupLabel(m_window.get());
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        m_label->setFont(font);
        // DrawsDrawMarkupsPixelsUnderAnyStyle sets only the font in its MarkupStyle, so these
        // three colours have to equal that struct's defaults.
        m_label->setTextColor(Qt::black);
        m_label->setBackgroundColor(Qt::white);
        m_label->setLinkColor(Qt::blue);
        layout->addWidget(m_label);
        m_window->resize(300, 20);
        m_window->move(0, 0);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // repaint() paints before it returns, where update() would wait for the event loop, so a test
    // can use linkRect() and the pixels at once.
    void Show(const QString& text)
    {
        m_label->setText(text);
        m_label->repaint();
    }
    // Null until the native window exists; show() in SetUp creates it.
    QWindow* Window() const { return m_window->windowHandle(); }
    // Tests think in the label's coordinates, while QTest's QWindow overloads take the window's.
    QPoint InWindow(QPoint inLabel) const { return m_label->mapTo(m_window.get(), inLabel); }
    void MoveTo(QPoint inLabel)
    {
        // A move to the last position is dropped: step aside first.
        QTest::mouseMove(Window(), InWindow(inLabel) + QPoint(1, 0));
        QTest::mouseMove(Window(), InWindow(inLabel));
    }
    // grab() renders the label in device pixels. Both sides of a comparison are brought to RGB32,
    // because images of different formats compare unequal and alpha should not count.
    QImage Pixels() const { return m_label->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it is not deleted here.
    MarkupLabel* m_label = nullptr;
};

TEST_F(LabelTest, HoverUnderlinesTheLinkAndShowsTheHand)
{
    Show(kLinkLine);
    ASSERT_TRUE(m_label->hasLink());
    const QImage plain = Pixels();
    MoveTo(m_label->linkRect().center());
    EXPECT_EQ(m_label->cursor().shape(), Qt::PointingHandCursor);
    m_label->repaint();
    const QImage hovered = Pixels();
    EXPECT_FALSE(hovered == plain) << "the hovered link is drawn underlined";
    // Three pixels left of the link is still on the label, over the text before the link, so this
    // tests leaving the link and not leaving the widget.
    MoveTo(QPoint(m_label->linkRect().left() - 3, 2));
    EXPECT_NE(m_label->cursor().shape(), Qt::PointingHandCursor);
    m_label->repaint();
    EXPECT_TRUE(Pixels() == plain);
}

// The label keeps its last drawing for a repaint of the same line: any new input draws anew.
TEST_F(LabelTest, ANewColourOrSizeIsDrawnAtTheNextPaint)
{
    Show(kLinkLine);
    const QImage black = Pixels();
    m_label->setTextColor(Qt::red);
    m_label->repaint();
    const QImage red = Pixels();
    EXPECT_FALSE(red == black);
    // Going back to black has to restore the first picture exactly; a drawing kept from the red
    // paint would fail here.
    m_label->setTextColor(Qt::black);
    m_label->repaint();
    EXPECT_TRUE(Pixels() == black);
    m_window->resize(200, 20);
    // Delivers pending resize and layout events before the paint is forced.
    QCoreApplication::processEvents();
    m_label->repaint();
    // The grab is in device pixels: 200 at a ratio of 1, 400 at a ratio of 2.
    EXPECT_EQ(Pixels().width(), int(200 * m_label->devicePixelRatioF()));
    // The narrower label must show the left part of the wide picture, so the text neither moves
    // nor is squeezed.
    EXPECT_TRUE(Pixels() == black.copy(0, 0, Pixels().width(), Pixels().height()));
}

TEST_F(LabelTest, AClickOnTheLinkEmitsItsTarget)
{
    Show(kLinkLine);
    // Both spies live through both clicks and their counts add up. The web count still being 1 at
    // the end shows that the app link did not emit the web signal as well.
    QSignalSpy web(m_label, &MarkupLabel::linkActivated);
    QSignalSpy app(m_label, &MarkupLabel::appCommandActivated);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(m_label->linkRect().center()));
    ASSERT_EQ(web.count(), 1);
    EXPECT_EQ(web.at(0).at(0).toString(), QStringLiteral("https://example.org/a?b=1&c=2"));
    EXPECT_EQ(app.count(), 0);

    Show(kAppLine);
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(m_label->linkRect().center()));
    ASSERT_EQ(app.count(), 1);
    EXPECT_EQ(app.at(0).at(0).toString(), QStringLiteral("Refresh"));
    EXPECT_EQ(web.count(), 1);
}

TEST_F(LabelTest, APressBesideTheLinkDoesNotActivateIt)
{
    Show(kLinkLine);
    QSignalSpy web(m_label, &MarkupLabel::linkActivated);
    QTest::mousePress(Window(), Qt::LeftButton, {}, InWindow(QPoint(2, 2)));
    // The release lands on the link, but its press did not, and activation needs both.
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, InWindow(m_label->linkRect().center()));
    // right() is the last column inside the link, so five further is clear of it; this is a whole
    // click, pressed and released beside the link.
    QTest::mouseClick(Window(), Qt::LeftButton, {}, InWindow(QPoint(m_label->linkRect().right() + 5, 2)));
    EXPECT_EQ(web.count(), 0);
}

TEST_F(LabelTest, EnterAndSpaceActivateTheFocusedLink)
{
    Show(kAppLine);
    // The policy follows the text: a line with a link can take the focus, and the line without one
    // below goes back to NoFocus.
    EXPECT_EQ(m_label->focusPolicy(), Qt::StrongFocus);
    // The keys are sent to the window, which passes them to its focus widget.
    m_label->setFocus();
    QSignalSpy app(m_label, &MarkupLabel::appCommandActivated);
    QTest::keyClick(Window(), Qt::Key_Return);
    QTest::keyClick(Window(), Qt::Key_Space);
    // The keypad's Enter is a key code of its own, distinct from Key_Return, and carries the
    // keypad modifier.
    QTest::keyClick(Window(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(app.count(), 3);

    Show(QStringLiteral("no <b>link</b> here"));
    EXPECT_EQ(m_label->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(m_label->hasLink());
}

// The size hint is the drawn width and the font's line; a larger font is a larger line.
TEST_F(LabelTest, SizeHintFollowsTheTextAndTheFont)
{
    // The reference is drawn 800 wide so that the line is not cut. The painter is declared after
    // its image and so ends before it.
    const MarkupResult r = [&] {
        QImage image(800, 20, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        MarkupStyle style;
        style.font = m_label->font();
        return drawMarkup(p, image.rect(), kLinkLine, style);
    }();
    Show(kLinkLine);
    EXPECT_EQ(m_label->sizeHint().width(), r.rightEdge);
    const QSize small = m_label->sizeHint();
    QFont larger = m_label->font();
    larger.setPixelSize(22);
    m_label->setFont(larger);
    EXPECT_GT(m_label->sizeHint().width(), small.width());
    EXPECT_GT(m_label->sizeHint().height(), small.height());
    m_label->setEllipsis(true);
    // With an ellipsis the text may be cut, so the minimum falls below a quarter of the hint: for
    // a hint of 200, below 50.
    EXPECT_LT(m_label->minimumSizeHint().width(), m_label->sizeHint().width() / 4);
}

// The label's pixels are drawMarkup's, under whichever style it runs.
TEST_F(LabelTest, DrawsDrawMarkupsPixelsUnderAnyStyle)
{
    Show(kLinkLine);
    const qreal ratio = m_label->devicePixelRatioF();
    // Sized in device pixels and then given the ratio, so the painter works in the label's own
    // units: 300 by 20 at a ratio of 2 is an image of 600 by 40.
    QImage expected(m_label->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    expected.setDevicePixelRatio(ratio);
    {
        QPainter p(&expected);
        MarkupStyle style;
        style.font = m_label->font();
        drawMarkup(p, QRect(QPoint(0, 0), m_label->size()), kLinkLine, style);
    }
    expected = expected.convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(Pixels() == expected) << "under " << qPrintable(m_label->style()->name());
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_NE(windows, nullptr);
    // setStyle does not take ownership, so the unique_ptr keeps the style alive while the label
    // uses it.
    m_label->setStyle(windows.get());
    m_label->repaint();
    EXPECT_TRUE(Pixels() == expected) << "under windows";
    // Puts the label back on the application's style before the unique_ptr destroys this one; the
    // label outlives the test body.
    m_label->setStyle(nullptr);
}

TEST_F(LabelTest, ScreenReadersReadTheWordsAndPressTheLink)
{
    Show(kLinkLine);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(m_label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Read the article now"));
    ASSERT_NE(label->textInterface(), nullptr);
    // "Read " is 5 characters, "the article" 11 and " now" 4, which makes 20.
    EXPECT_EQ(label->textInterface()->characterCount(), 20);
    ASSERT_EQ(label->childCount(), 1);
    QAccessibleInterface* link = label->child(0);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("the article"));
    EXPECT_EQ(link->text(QAccessible::Description), QStringLiteral("https://example.org/a?b=1&c=2"));
    // Accessible rectangles are in screen coordinates, so the link's corner is mapped while its
    // size stays.
    EXPECT_EQ(link->rect(),
              QRect(m_label->mapToGlobal(m_label->linkRect().topLeft()), m_label->linkRect().size()));
    ASSERT_NE(link->hyperlinkInterface(), nullptr);
    EXPECT_EQ(link->hyperlinkInterface()->startIndex(), 5);
    // The end is exclusive: 5 + 11 = 16.
    EXPECT_EQ(link->hyperlinkInterface()->endIndex(), 16);
    ASSERT_NE(link->actionInterface(), nullptr);
    QSignalSpy web(m_label, &MarkupLabel::linkActivated);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // wait() counts only what is emitted after it starts, so the press has to be carried out from
    // the event loop, after doAction has returned.
    EXPECT_TRUE(web.wait(2000));

    // The interface obtained earlier is asked again: its children follow the label's current text.
    Show(QStringLiteral("plain"));
    EXPECT_EQ(label->childCount(), 0);
}

} // namespace
