// The mouse in edit controls, single- and multi-line, through the window as the platform delivers
// it: a click places the caret, a drag and a double click select, and the middle button neither
// moves the caret nor pastes (Win32 has no middle-button paste).

#include "win32/user.h"

#include "support/ui_testing.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace t = orvane::testing;

namespace {

// Sends mouse events to the Qt window that holds an edit control and reads the result back through
// Win32 messages. The fixture builds a popup parent with one focused edit child containing this
// text, once for each style under test. Each test picks points with OnText, clicks or drags there,
// and then compares Selection, whose two ends are equal when there is only a caret. The checks use
// loose bounds rather than exact character positions, because those depend on the font.
constexpr const char* kText = "alpha beta gamma delta";

struct EditKind
{
    const char* name;
    // Added to the child styles common to both kinds.
    DWORD style;
};

class EditMouse : public ::testing::TestWithParam<EditKind>
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "OrvaneEditMouseParent";
        RegisterClassA(&wc);
        parent = CreateWindowExA(0, "OrvaneEditMouseParent", "", WS_POPUP | WS_VISIBLE, 50, 50, 400, 120,
                                 nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu parameter carries the control's id, here 11.
        edit = CreateWindowExA(0, "EDIT", kText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | GetParam().style, 10,
                               10, 360, 60, parent, reinterpret_cast<HMENU>(std::intptr_t(11)), nullptr,
                               nullptr);
        // The edit starts out focused; the test of a click from another control moves the focus
        // away itself.
        SetFocus(edit);
        QTest::qWait(10);
    }
    void TearDown() override
    {
        // Destroying the parent destroys the edit and any other child with it. The class can be
        // unregistered only once no window uses it.
        DestroyWindow(parent);
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneEditMouseParent", nullptr);
    }
    std::pair<int, int> Selection() const
    {
        DWORD s = 0, e = 0;
        // EM_GETSEL writes both ends through the pointers passed as its parameters; the end is the
        // index after the last selected character.
        SendMessageA(edit, EM_GETSEL, WPARAM(&s), LPARAM(&e));
        return {int(s), int(e)};
    }
    // A point on the first line of text, `fraction` of the way across the control.
    QPoint OnText(double fraction) const { return QPoint(int(360 * fraction), 8); }

    HWND parent = nullptr;
    HWND edit = nullptr;
};

std::string Text(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

TEST_P(EditMouse, ClickPlacesTheCaretWhereItLands)
{
    // A fraction of 0.3 gives x = 108 of the 360 wide control, which should fall inside the 22
    // characters of text.
    t::Click(edit, OnText(0.3));
    auto [start, end] = Selection();
    EXPECT_EQ(start, end);
    EXPECT_GT(start, 0) << "the caret stayed at the start";
    EXPECT_LT(start, int(std::strlen(kText)));
}

TEST_P(EditMouse, ClickIntoTheEditFromAnotherControlPlacesTheCaret)
{
    // Placed at y 80, below the edit that covers 10 to 70, so the two do not overlap.
    HWND other = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 80, 100, 20, parent,
                                 reinterpret_cast<HMENU>(std::intptr_t(12)), nullptr, nullptr);
    SetFocus(other);
    ASSERT_EQ(GetFocus(), other);
    // One click has to do both jobs: take the focus and place the caret.
    t::Click(edit, OnText(0.3));
    EXPECT_EQ(GetFocus(), edit);
    auto [start, end] = Selection();
    EXPECT_EQ(start, end);
    EXPECT_GT(start, 0) << "the caret stayed at the start";
}

TEST_P(EditMouse, DragSelectsFromPressToRelease)
{
    QWindow* win = t::WindowOf(edit);
    ASSERT_TRUE(win);
    // The events go to the top-level window, so a point in the edit is first mapped to that
    // window's coordinates.
    QTest::mousePress(win, Qt::LeftButton, Qt::NoModifier, t::InTopLevel(edit, OnText(0.0)));
    QTest::mouseMove(win, t::InTopLevel(edit, OnText(0.2)));
    QTest::mouseMove(win, t::InTopLevel(edit, OnText(0.4)));
    QTest::mouseRelease(win, Qt::LeftButton, Qt::NoModifier, t::InTopLevel(edit, OnText(0.4)));
    auto [start, end] = Selection();
    EXPECT_EQ(start, 0);
    // The first word covers indices 0 to 5, so an end above 5 means the drag went beyond it.
    EXPECT_GT(end, 5) << "the drag selected nothing or too little";
}

TEST_P(EditMouse, DoubleClickSelectsAWord)
{
    QWindow* win = t::WindowOf(edit);
    ASSERT_TRUE(win);
    QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, t::InTopLevel(edit, OnText(0.3)));
    auto [start, end] = Selection();
    ASSERT_LT(start, end) << "nothing selected";
    // A selection from 6 to 10, for example, gives "beta". The test accepts whichever word lies
    // under the point, as long as no space is included.
    std::string word = std::string(kText).substr(size_t(start), size_t(end - start));
    EXPECT_EQ(word.find(' '), std::string::npos) << word;
}

TEST_P(EditMouse, MiddleButtonNeitherMovesTheCaretNorPastes)
{
    // With text on the clipboard, a paste would show up as a change in the control's text.
    QApplication::clipboard()->setText("pasted");
    // Starting from 0 makes a moved caret visible, since both clicks land well to the right.
    SendMessageA(edit, EM_SETSEL, 0, 0);
    t::Click(edit, OnText(0.3), Qt::MiddleButton);
    QWindow* win = t::WindowOf(edit);
    QTest::mouseDClick(win, Qt::MiddleButton, Qt::NoModifier, t::InTopLevel(edit, OnText(0.5)));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    EXPECT_EQ(Text(edit), kText);
}

INSTANTIATE_TEST_SUITE_P(Edits, EditMouse,
                         ::testing::Values(EditKind{"SingleLine", ES_AUTOHSCROLL},
                                           EditKind{"MultiLine", ES_MULTILINE}),
                         [](const ::testing::TestParamInfo<EditKind>& info) { return info.param.name; });

} // namespace
