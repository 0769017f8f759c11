// The read-only edit of the sample-text window, driven with real key presses: what its key filter
// consumes and what keeps its normal effect, the clipboard both ways, and that its changes notify
// nobody and a right click opens no menu.

#include "fixture.h"

#include "app/res/sample_text_template.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <utility>

namespace t = orvane::testing;

namespace dialogs_test {
namespace {

constexpr const char* kText = "abc def";

class ReadOnlyEditTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        m_pDlg = new CProbeSampleTextDlg(kText, &m_nNotifications);
        ASSERT_TRUE(m_pDlg->GetSafeHwnd());
        m_hWnd = m_pDlg->m_hWnd;
        m_hText = ::GetDlgItem(m_hWnd, IDC_SAMPLE_TEXT);
        ::SetFocus(m_hText);
    }
    void TearDown() override
    {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        DialogsTest::TearDown();
    }
    void Select(int start, int end) { ::SendMessageA(m_hText, EM_SETSEL, WPARAM(start), LPARAM(end)); }
    std::pair<int, int> Selection() const
    {
        DWORD s = 0, e = 0;
        ::SendMessageA(m_hText, EM_GETSEL, WPARAM(&s), LPARAM(&e));
        return {int(s), int(e)};
    }

    CProbeSampleTextDlg* m_pDlg = nullptr; // deletes itself
    HWND m_hWnd = nullptr;
    HWND m_hText = nullptr;
    int m_nNotifications = 0;
};

TEST_F(ReadOnlyEditTest, KeyFilterConsumesTypingAndEditingKeysAndLeavesTheRest)
{
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text; // after the key, with the caret after "abc"
        int caret;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, kText, 3},
        {Qt::Key_Z, Qt::ShiftModifier, kText, 3},
        {Qt::Key_C, Qt::NoModifier, kText, 3},
        {Qt::Key_C, Qt::ShiftModifier, kText, 3},
        {Qt::Key_0, Qt::NoModifier, kText, 3},
        {Qt::Key_9, Qt::ShiftModifier, kText, 3},
        {Qt::Key_5, Qt::KeypadModifier, kText, 3},
        // The keypad's operators have keys of their own (0x6A to 0x6F), consumed like the digits.
        {Qt::Key_Plus, Qt::KeypadModifier, kText, 3},
        {Qt::Key_Period, Qt::KeypadModifier, kText, 3},
        {Qt::Key_Asterisk, Qt::KeypadModifier, kText, 3},
        {Qt::Key_Space, Qt::NoModifier, kText, 3},
        {Qt::Key_Backspace, Qt::NoModifier, kText, 3},
        {Qt::Key_Delete, Qt::NoModifier, kText, 3},
        {Qt::Key_Delete, Qt::ShiftModifier, kText, 3}, // cut
        {Qt::Key_V, Qt::ControlModifier, kText, 3},
        {Qt::Key_X, Qt::ControlModifier, kText, 3},
        {Qt::Key_A, Qt::ControlModifier, kText, 3}, // no select-all either
        {Qt::Key_Z, Qt::ControlModifier, kText, 3},
        {Qt::Key_Backspace, Qt::ControlModifier, kText, 3},
        // Movement and the punctuation keys keep their effect.
        {Qt::Key_Left, Qt::NoModifier, kText, 2},
        {Qt::Key_Right, Qt::NoModifier, kText, 4},
        {Qt::Key_Home, Qt::NoModifier, kText, 0},
        {Qt::Key_End, Qt::NoModifier, kText, 7},
        {Qt::Key_Comma, Qt::NoModifier, "abc, def", 4},
        {Qt::Key_Period, Qt::NoModifier, "abc. def", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << c.key << " mods " << int(c.mods));
        ::SetWindowTextA(m_hText, kText);
        Select(3, 3);
        t::SendKey(m_hWnd, c.key, c.mods);
        ASSERT_TRUE(::IsWindow(m_hWnd));
        EXPECT_EQ(WindowText(m_hText), c.text);
        EXPECT_EQ(Selection(), std::make_pair(c.caret, c.caret));
        EXPECT_EQ(::GetFocus(), m_hText);
    }
    EXPECT_EQ(m_nNotifications, 0)
        << "the control's changes reach neither EN_CHANGE nor EN_UPDATE of its parent";
}

TEST_F(ReadOnlyEditTest, CtrlCCopiesAndShiftInsertPastesIntoTheWindowsCopyOnly)
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText("before");
    Select(4, 7);
    t::SendKey(m_hWnd, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "def");
    EXPECT_EQ(WindowText(m_hText), kText);

    clipboard->setText("<u>");
    Select(0, 0);
    t::SendKey(m_hWnd, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(WindowText(m_hText), "<u>abc def");
    EXPECT_EQ(m_pDlg->m_strText, kText) << "the window's own record of the text stays";
    EXPECT_EQ(WindowText(MainItem(IDC_TEXT)), "<b>start</b>") << "the main dialog's text is not touched";
    EXPECT_EQ(m_nNotifications, 0);
}

TEST_F(ReadOnlyEditTest, RightClickOpensNoMenu)
{
    QPoint at = t::CenterOf(m_hText);
    t::Click(m_hText, at, Qt::RightButton);
    QTest::qWait(50);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMenu*>(w) && w->isVisible()) << "a context menu opened";
    EXPECT_EQ(WindowText(m_hText), kText);
}

} // namespace
} // namespace dialogs_test
