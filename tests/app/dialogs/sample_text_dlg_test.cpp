// The sample-text window through the main dialog's handlers: where it opens and what has the
// focus, one window at a time, a new one after every way of closing it, the text following the
// main dialog's text box, and nothing touched once it is gone (the sanitizer build proves it).

#include "fixture.h"

#include "app/res/app_resources.h"
#include "app/res/sample_text_template.h"
#include "app/res/resource.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>

namespace t = orvane::testing;

namespace dialogs_test {
namespace {

using SampleTextTest = DialogsTest;

TEST_F(SampleTextTest, OpensOverTheOwnersClientOriginWithTheFocusInTheTextAndAFieldOutOfSight)
{
    ClickViewText();
    HWND hWnd = m_main.m_hWndSampleText;
    ASSERT_TRUE(::IsWindow(hWnd));
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    EXPECT_EQ(::GetWindow(hWnd, GW_OWNER), m_main.m_hWnd);
    char caption[64];
    ::GetWindowTextA(hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "OrvaneTest - Sample Text");

    // The client point (0, 0) turned into screen coordinates is what the window's outer rectangle
    // has to match, so its frame, not its client area, starts there.
    POINT origin{0, 0};
    ::ClientToScreen(m_main.m_hWnd, &origin);
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y);

    HWND text = ::GetDlgItem(hWnd, IDC_SAMPLE_TEXT);
    EXPECT_EQ(WindowText(text), "<b>start</b>");
    RECT client, textRect;
    ::GetClientRect(hWnd, &client);
    ::GetClientRect(text, &textRect);
    EXPECT_EQ(textRect.right, client.right) << "the text covers the client area";
    EXPECT_EQ(textRect.bottom, client.bottom);
    // Both begin at 1, so a message that wrote nothing would fail the checks for 0 below.
    DWORD start = 1, end = 1;
    ::SendMessageA(text, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u) << "the caret at the start";
    EXPECT_EQ(end, 0u) << "nothing selected";
    // Where the keys go is where the user sees them go (and a screen reader reads the markup).
    EXPECT_EQ(::GetFocus(), text);

    // This field can still take the focus, being enabled and a tab stop; it is out of sight only
    // by its position, so hiding or disabling it would fail here.
    HWND focus = ::GetDlgItem(hWnd, IDC_SAMPLE_FOCUS);
    EXPECT_TRUE(::IsWindowEnabled(focus));
    EXPECT_TRUE(::GetWindowLongA(focus, GWL_STYLE) & WS_TABSTOP);
    RECT fr;
    ::GetWindowRect(focus, &fr);
    // GetWindowRect answers in screen coordinates, so the corner is converted before it is
    // compared with the dialog's own 10000. The width needs no conversion, being a difference.
    POINT at{fr.left, fr.top};
    ::ScreenToClient(hWnd, &at);
    EXPECT_EQ(at.x, 10000);
    EXPECT_EQ(at.y, 10000);
    EXPECT_EQ(fr.right - fr.left, 10);
}

TEST_F(SampleTextTest, LongTextWrapsInsideFivePixelMargins)
{
    // The tags count towards the length, because the window shows the markup as plain characters.
    m_main.m_strText = "<font size=\"+6\"><b>Deep</b></font> in the <u>ancient</u>&sup2; <font "
                       "color=\"ForestGreen\">forest</font> the <font bgcolor=\"PaleGreen\">wood</font>";
    m_main.UpdateData(FALSE);
    ClickViewText();
    HWND text = ::GetDlgItem(m_main.m_hWndSampleText, IDC_SAMPLE_TEXT);
    QImage image = t::Widget(text)->grab().toImage();
    // The bounding box of the dark pixels starts inside out, so the first one found sets all four
    // sides. If none is found, right stays -1, which the assertion after the loop catches before
    // the margins are compared.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "the text shows";
    EXPECT_GE(left, 5);
    EXPECT_LE(left, 8);
    // In an image 300 pixels wide the last dark column may be 294 at most, which leaves columns
    // 295 to 299 clear.
    EXPECT_LT(right, image.width() - 5);
    QFontMetrics fm(t::Widget(text)->font());
    // The dark pixels of a single line stay within about one font height, so a span of more than
    // two cannot come from unwrapped text.
    EXPECT_GT(bottom - top, 2 * fm.height()) << "wrapped over several lines";
}

TEST_F(SampleTextTest, ViewTextAgainWhileOpenDoesNothingNotEvenRefresh)
{
    ClickViewText();
    HWND first = m_main.m_hWndSampleText;
    // Counted with the window already open. The unchanged count rules out a second window, and the
    // unchanged handle rules out a replacement.
    int windows = win32::LiveUserCounts().windows;
    // The main dialog writes its text box itself: no change notification, so the window keeps its text.
    m_main.m_strText = "rewritten";
    m_main.UpdateData(FALSE);
    ::SetWindowPos(m_main.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); // above the window
    ClickViewText();
    EXPECT_EQ(m_main.m_hWndSampleText, first);
    EXPECT_EQ(win32::LiveUserCounts().windows, windows);
    EXPECT_EQ(WindowText(::GetDlgItem(first, IDC_SAMPLE_TEXT)), "<b>start</b>");
}

TEST_F(SampleTextTest, EveryWayOfClosingDestroysItAndViewTextOpensANewOneWithTheCurrentText)
{
    // Each entry closes the window by another route, and all of them are held to the same checks
    // in the loop.
    const struct
    {
        const char* how;
        std::function<void(HWND)> close;
    } ways[] = {
        {"Esc", [](HWND w) { t::SendKey(w, Qt::Key_Escape); }},
        {"Enter", [](HWND w) { t::SendKey(w, Qt::Key_Return); }},
        {"Enter in the text",
         [](HWND w) {
             ::SetFocus(::GetDlgItem(w, IDC_SAMPLE_TEXT));
             t::SendKey(w, Qt::Key_Return);
         }},
        {"close box", [](HWND w) { t::Widget(w)->close(); }},
        {"system menu", [](HWND w) { ::SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    // Taken before the first window opens, so a window left over from any pass shows as a higher
    // count.
    int windows = win32::LiveUserCounts().windows;
    // The main dialog's text is not reset between passes, so it gains one x in each. The third
    // window must open with "<b>start</b>xx", and the box holds "<b>start</b>xxx" at the end of
    // that pass.
    int typed = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ClickViewText();
        HWND hWnd = m_main.m_hWndSampleText;
        ASSERT_TRUE(::IsWindow(hWnd));
        CString shown = WindowText(::GetDlgItem(hWnd, IDC_SAMPLE_TEXT));
        EXPECT_EQ(shown, WindowText(MainItem(IDC_TEXT)));
        way.close(hWnd);
        // Checked without waiting: the handle must be dead by the time the closing call returns.
        EXPECT_FALSE(::IsWindow(hWnd));
        // Objects queued for deletion go first, so that they cannot affect the count.
        t::FlushDeferredDeletes();
        EXPECT_EQ(win32::LiveUserCounts().windows, windows);
        // Editing after the close reaches no freed object.
        TypeIntoMain("x");
        ++typed;
        EXPECT_EQ(WindowText(MainItem(IDC_TEXT)), CString("<b>start</b>") + CString('x', typed));
    }
}

TEST_F(SampleTextTest, TypingInTheMainDialogReplacesTheWholeTextAtEachKeystroke)
{
    ClickViewText();
    HWND text = ::GetDlgItem(m_main.m_hWndSampleText, IDC_SAMPLE_TEXT);
    // Cleared through the widget, unlike a write by the dialog through UpdateData, which sends no
    // change notification.
    static_cast<QLineEdit*>(t::Widget(MainItem(IDC_TEXT)))->clear();
    EXPECT_EQ(WindowText(text), "") << "clearing is a change of the control's own";
    // Each entry is the whole text expected after its key, and only its last character is typed:
    // "<i" types "i". Unfinished tags must come through as they stand.
    const char* steps[] = {"<", "<i", "<i>", "<i>a"};
    for (const char* step : steps) {
        TypeIntoMain(CString(step).Right(1));
        EXPECT_EQ(WindowText(text), step);
    }
    // The dialog's own member has followed the keystrokes too, with no UpdateData call in this
    // test.
    EXPECT_EQ(m_main.m_strText, "<i>a");
}

TEST_F(SampleTextTest, TheOwnersEndTakesTheWindowAndItsObjectAlong)
{
    ClickViewText();
    HWND hWnd = m_main.m_hWndSampleText;
    ASSERT_TRUE(::IsWindow(hWnd));
    m_main.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hWnd));
    // The lookup by the old handle must find nothing, so no entry for the window outlives it.
    EXPECT_EQ(CSampleTextDlg::FromOpenWindow(hWnd), nullptr);
    // The object deleted itself; the leak checker of the sanitizer build would report it otherwise.
}

TEST_F(SampleTextTest, WithoutItsTemplateNoWindowIsLeftCountingAsOpen)
{
    // Registering null under the ID takes the template away, so creating the window fails. The
    // handle must then be null, or the next press would take the window for open.
    RegisterDialogResource(IDD_SAMPLE_TEXT, nullptr);
    ClickViewText();
    EXPECT_EQ(m_main.m_hWndSampleText, nullptr);
    // Puts the template back, so the second press can succeed.
    RegisterAppResources();
    ClickViewText();
    EXPECT_TRUE(::IsWindow(m_main.m_hWndSampleText)) << "the next press tries again";
}

} // namespace
} // namespace dialogs_test
