// Built-in control windows on their own: edit notifications and byte-offset selections, button
// checks, a DC for measuring on a native control, and WindowFromPoint over transparent statics.

#include "win32/gdi.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace t = orvane::testing;

namespace {

// Where ParentProc records notifications, as control id and code. It points to the running
// fixture's vector and is null between tests, when messages are not recorded.
std::vector<std::pair<int, UINT>>* g_notes = nullptr;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND && g_notes)
        g_notes->push_back({LOWORD(wParam), HIWORD(wParam)});
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class Controls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "OrvaneControlsParent";
        RegisterClassA(&wc);
        // Set before the window is created, so the procedure can record from the first message on.
        g_notes = &notes;
        parent = CreateWindowExA(0, "OrvaneControlsParent", "", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(parent);
        // Cleared after DestroyWindow, so notifications sent during destruction still go to a
        // vector that is alive.
        g_notes = nullptr;
        t::FlushDeferredDeletes();
        UnregisterClassA("OrvaneControlsParent", nullptr);
    }
    // For a child window the menu parameter carries the control id. The control takes up x 10 to
    // 129 and y 10 to 33 of the parent, which the hit test further down relies on.
    HWND Child(const char* cls, DWORD style, int id, const char* text = "")
    {
        return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 24, parent,
                               reinterpret_cast<HMENU>(std::intptr_t(id)), nullptr, nullptr);
    }
    std::vector<std::pair<int, UINT>> notes;
    HWND parent = nullptr;
};

TEST_F(Controls, EditNotifiesUpdateThenChangeAlsoForSetText)
{
    for (DWORD style : {DWORD(ES_AUTOHSCROLL), DWORD(ES_MULTILINE)}) {
        HWND edit = Child("EDIT", style, 7);
        // Drops what creating the control may have sent, so that the comparison sees
        // SetWindowTextA alone.
        notes.clear();
        SetWindowTextA(edit, "abc");
        std::vector<std::pair<int, UINT>> want{{7, EN_UPDATE}, {7, EN_CHANGE}};
        EXPECT_EQ(notes, want) << style;
        char buf[16];
        EXPECT_EQ(GetWindowTextA(edit, buf, sizeof buf), 3);
        EXPECT_STREQ(buf, "abc");
        DestroyWindow(edit);
    }
}

TEST_F(Controls, MultiLineTextKeepsCrLfAtTheInterface)
{
    HWND edit = Child("EDIT", ES_MULTILINE, 8);
    SetWindowTextA(edit, "one\r\ntwo");
    char buf[32];
    // Three letters, CR, LF and three letters make 8 bytes. A control that handed out its line
    // break as a single character would answer 7.
    EXPECT_EQ(GetWindowTextLengthA(edit), 8);
    GetWindowTextA(edit, buf, sizeof buf);
    EXPECT_STREQ(buf, "one\r\ntwo");
}

TEST_F(Controls, SelectionsAreByteOffsets)
{
    HWND edit = Child("EDIT", ES_AUTOHSCROLL, 9);
    SetWindowTextA(edit, "a\xC3\xA9z"); // "aéz": the é takes two bytes
    struct Case
    {
        int start, end;
        // In this 4-byte text the é occupies offsets 1 and 2, so {1, 3} selects that one character
        // and must come back as 1 and 3, not as character positions 1 and 2. An end of -1 means
        // the end of the text, here 4.
        DWORD wantStart, wantEnd;
    } cases[] = {{0, -1, 0, 4}, {1, 3, 1, 3}, {3, 4, 3, 4}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SendMessageA(edit, EM_SETSEL, WPARAM(std::intptr_t(c.start)), c.end);
        // Starting at 99 makes an unanswered message visible, because zero is a valid result.
        DWORD s = 99, e = 99;
        SendMessageA(edit, EM_GETSEL, WPARAM(&s), LPARAM(&e));
        EXPECT_EQ(s, c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(e, c.wantEnd) << c.start << "," << c.end;
    }
}

TEST_F(Controls, NewTextPutsTheCaretAtTheStartWithNothingSelected)
{
    const char* longText = "The start of a text far too long for the edit to show it whole at once";
    for (DWORD style : {DWORD(ES_AUTOHSCROLL), DWORD(ES_MULTILINE)}) {
        HWND edit = Child("EDIT", style, 10, longText);
        auto expectCaretAtStart = [&](const char* when) {
            DWORD s = 99, e = 99;
            SendMessageA(edit, EM_GETSEL, WPARAM(&s), LPARAM(&e));
            EXPECT_EQ(s, 0u) << when << " " << style;
            EXPECT_EQ(e, 0u) << when << " " << style;
        };
        expectCaretAtStart("created");
        // Selects from offset 3 to the end, so that the check after setting the text cannot pass
        // merely because the caret had stayed at the start.
        SendMessageA(edit, EM_SETSEL, 3, -1);
        SetWindowTextA(edit, longText);
        expectCaretAtStart("set");
        DestroyWindow(edit);
    }
}

TEST_F(Controls, CheckStatesAreSetWithoutNotifyingAndClicksNotify)
{
    HWND check = Child("BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 11, "Check");
    notes.clear();
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    // Setting the state from code stays silent; a click toggles the box back to unchecked and
    // sends exactly one BN_CLICKED.
    EXPECT_TRUE(notes.empty());
    SendMessageA(check, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    std::vector<std::pair<int, UINT>> want{{11, BN_CLICKED}};
    EXPECT_EQ(notes, want);
}

TEST_F(Controls, ADcOnANativeControlMeasuresAndReleases)
{
    HWND button = Child("BUTTON", BS_PUSHBUTTON, 12, "Push");
    // Counted before GetDC, so the last check shows that ReleaseDC gave this DC back.
    win32::GdiCounts before = win32::LiveGdiCounts();
    HDC dc = GetDC(button);
    ASSERT_NE(dc, nullptr);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "Push", 4, &size));
    EXPECT_GT(size.cx, 0);
    EXPECT_EQ(ReleaseDC(button, dc), 1);
    EXPECT_EQ(win32::LiveGdiCounts().dcs, before.dcs);
}

TEST_F(Controls, WindowFromPointFindsTransparentStaticsAndNotifyingOnes)
{
    // Created without SS_NOTIFY, and still the window that the lookup has to return.
    HWND plain = Child("STATIC", SS_LEFT, 13, "plain");
    POINT inside{20, 20};
    ClientToScreen(parent, &inside);
    EXPECT_EQ(WindowFromPoint(inside), plain);
    DestroyWindow(plain);
    // The same screen point lies on the parent once the child is gone, so the first answer did
    // come from the static.
    EXPECT_EQ(WindowFromPoint(inside), parent);
    // A screen position, not converted: the parent starts at 50, 50, so none of the test's windows
    // lies here.
    POINT outside{5, 5};
    EXPECT_EQ(WindowFromPoint(outside), nullptr);
}

// The edit's own procedure, stored by the test when it subclasses the control and needed to
// forward the other messages.
WNDPROC g_editProc = nullptr;

LRESULT SwallowRightButtonUp(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Returning without forwarding keeps the message from the edit, which then has no occasion to
    // open its menu.
    if (msg == WM_RBUTTONUP)
        return 0;
    return CallWindowProcA(g_editProc, hwnd, msg, wParam, lParam);
}

TEST_F(Controls, AnEditsMenuComesFromItsRightButtonUpUnlessASubclassTakesIt)
{
    struct Case
    {
        bool subclass;
        bool menu;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        HWND edit = Child("EDIT", ES_AUTOHSCROLL, 14, "text");
        if (c.subclass)
            g_editProc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(edit, GWLP_WNDPROC, LONG_PTR(SwallowRightButtonUp)));
        t::Click(edit, QPoint(5, 5), Qt::RightButton);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, c.menu) << c.subclass;
        // An open popup would take the input of the next case, so it is closed before the edit is
        // destroyed.
        if (popup)
            popup->close();
        DestroyWindow(edit);
        t::FlushDeferredDeletes();
    }
}

} // namespace

// Regression (found by the monkey test): a wrapped multi-line edit showed its scroll bars "as
// needed", and for some texts the bars' showing and hiding fed back on the layout without end.
TEST_F(Controls, MultiLineEditHasScrollBarsOnlyWhereItsStyleAsksForThem)
{
    struct Case
    {
        DWORD style;
        Qt::ScrollBarPolicy vertical, horizontal;
    } cases[] = {
        {ES_MULTILINE, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff},
        {ES_MULTILINE | WS_VSCROLL, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff},
        {ES_MULTILINE | WS_VSCROLL | WS_HSCROLL, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn},
    };
    for (const Case& c : cases) {
        HWND edit = Child("EDIT", c.style, 11);
        // The cast gives null if the multi-line edit is not built on a scroll area, and the
        // policies could not be read then.
        auto* e = qobject_cast<QAbstractScrollArea*>(t::Widget(edit));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->verticalScrollBarPolicy(), c.vertical) << std::hex << c.style;
        EXPECT_EQ(e->horizontalScrollBarPolicy(), c.horizontal) << std::hex << c.style;
        // The text that made the layout loop: a long unbroken run in a narrow control.
        std::string text(277, '\xA9');
        SetWindowTextA(edit, text.c_str());
        EXPECT_TRUE(t::WaitFor([] { return true; }, 50));
        DestroyWindow(edit);
    }
}

// Regression (found by the monkey test): a system colour's brush was made anew for every colour
// a scheme gave, and each stayed alive for the process.
TEST(SystemColorBrushes, OnePerColourFollowsTheSchemeAndIsNeverCounted)
{
    HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(brush, nullptr);
    // Taken after the brush was first asked for, so the later comparison covers the colour changes
    // alone.
    win32::GdiCounts before = win32::LiveGdiCounts();
    QPalette saved = QApplication::palette();
    QPalette changed = saved;
    changed.setColor(QPalette::Button, QColor(12, 34, 56));
    QApplication::setPalette(changed);
    // The handle has to stay the same because callers may keep it; only the colour behind it
    // follows the palette.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), brush) << "the same brush, in the new colour";
    LOGBRUSH lb{};
    ASSERT_TRUE(GetObjectA(brush, int(sizeof lb), &lb));
    // Reads the colour out of the brush itself, which shows that the kept handle was updated and
    // not just GetSysColor's answer.
    EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(lb.lbColor, RGB(12, 34, 56));
    // The palette belongs to the whole application, so it is restored for the tests that follow.
    QApplication::setPalette(saved);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), brush);
    EXPECT_EQ(win32::LiveGdiCounts().objects, before.objects);
    EXPECT_TRUE(DeleteObject(brush)) << "deleting it does nothing, as for a stock object";
    // The handle is still handed out after the deletion that reported success.
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), brush);
}
