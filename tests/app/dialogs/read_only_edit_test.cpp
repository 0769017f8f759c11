// The read-only edit of the sample-text window, driven with real key presses: what its key filter
// consumes and what keeps its normal effect, the clipboard both ways, and that its changes notify
// nobody and a right click opens no menu.

#include "fixture.h"

#include "app/res/sample_text_template.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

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

// Regression: keys were named by the character they make, so a shifted digit and the letters and
// digits of other layouts had no virtual key and typed into the window. These are the events X11
// gives (a native scan code is the key's place: an evdev code + 8), delivered to the window.
struct LayoutKey
{
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scanCode;
    const char* text;
    bool types; // the character reaches the text
};

class ReadOnlyEditLayoutTest : public ReadOnlyEditTest, public ::testing::WithParamInterface<LayoutKey>
{
};

TEST_P(ReadOnlyEditLayoutTest, KeyIsFilteredByItsPlaceNotItsCharacter)
{
    const LayoutKey& k = GetParam();
    Select(3, 3);
    t::SendNativeKey(m_hText, k.key, k.mods, k.scanCode, QString::fromUtf8(k.text));
    ASSERT_TRUE(::IsWindow(m_hWnd));
    QString expected = QString::fromUtf8(kText);
    if (k.types)
        expected.insert(3, QString::fromUtf8(k.text));
    EXPECT_EQ(QString::fromUtf8(LPCTSTR(WindowText(m_hText))), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadOnlyEditLayoutTest,
    ::testing::Values(LayoutKey{"UsShift1", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", false},
                      LayoutKey{"UsShift9", Qt::Key_ParenLeft, Qt::ShiftModifier, 18, "(", false},
                      LayoutKey{"UsShiftSlash", Qt::Key_Question, Qt::ShiftModifier, 61, "?", true},
                      LayoutKey{"AzertyAmpersandOnKey1", Qt::Key_Ampersand, Qt::NoModifier, 10, "&", false},
                      LayoutKey{"AzertyEAcuteOnKey2", Qt::Key_Eacute, Qt::NoModifier, 11, "\xc3\xa9", false},
                      LayoutKey{"AzertyAOnQKey", Qt::Key_A, Qt::NoModifier, 24, "a", false},
                      LayoutKey{"AzertyCommaOnMKey", Qt::Key_Comma, Qt::NoModifier, 58, ",", true},
                      LayoutKey{"AzertyQuestionOnMKey", Qt::Key_Question, Qt::ShiftModifier, 58, "?", true},
                      LayoutKey{"CyrillicShortIOnQKey", 0x419, Qt::NoModifier, 24, "\xd0\xb9", false},
                      LayoutKey{"CyrillicShiftEfOnAKey", 0x424, Qt::ShiftModifier, 38, "\xd0\xa4", false},
                      LayoutKey{"CyrillicZheOnSemicolonKey", 0x416, Qt::NoModifier, 47, "\xd0\xb6", true},
                      LayoutKey{"CharacterOfNoKey", 0x416, Qt::NoModifier, 255, "\xd0\xb6", true}),
    [](const ::testing::TestParamInfo<LayoutKey>& info) { return info.param.name; });

// Regression: the mouse reached the multi-line control's viewport but never its editor.
TEST_F(ReadOnlyEditTest, ClicksPlaceTheCaretWhereTheCommaIsTyped)
{
    QPoint at = t::CenterOf(m_hText);
    at.setY(8);
    for (int i = 0; i < 3; ++i) {
        t::Click(m_hText, at);
        QTest::qWait(QApplication::doubleClickInterval() / 4);
    }
    Select(Selection().first, Selection().first);
    int caret = Selection().first;
    ASSERT_GT(caret, 0) << "the click left the caret at the start";
    t::SendKey(m_hWnd, Qt::Key_Comma);
    CString text = WindowText(m_hText);
    EXPECT_EQ(text[caret], ',');
}

TEST_F(ReadOnlyEditTest, MiddleClickPastesNothing)
{
    QApplication::clipboard()->setText("pasted");
    Select(0, 0);
    t::Click(m_hText, t::CenterOf(m_hText), Qt::MiddleButton);
    EXPECT_EQ(WindowText(m_hText), kText);
    EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "the middle button moved the caret";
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
