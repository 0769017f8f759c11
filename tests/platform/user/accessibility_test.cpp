// What a screen reader is told about a template dialog's controls: roles from class and style,
// names from the text or the label, states from the controls, and the announcements of changes.

#include "win32/accessibility.h"
#include "win32/dialog_template.h"
#include "win32/user.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Ids by which the tests fetch controls with GetDlgItem. The group box has IDC_STATIC instead and
// is reached through its neighbour.
enum : int
{
    IDC_NAME_EDIT = 201,
    IDC_ONE = 202,
    IDC_TWO = 203,
    IDC_BOLD = 204,
    IDC_OK = 1,
    IDC_APPLY = 205,
    IDC_NOTES = 206,
    IDC_PLAIN = 207,
    IDC_DRAWN = 208,
    IDC_ICON = 209,
    IDC_LABEL = 210,
    IDC_UNLABELLED = 211,
};

using K = DialogItemKind;
// Order and position carry meaning here. The name edit directly follows its label, and the group
// box directly follows that edit. The notes edit has no label before it but lies inside the group
// box, which spans x 5 to 155 and y 20 to 80. The last edit follows an icon and lies outside the
// group, so the dialog's caption is what remains for its name.
const DialogItem kItems[] = {
    {K::Static, "&Name:", IDC_LABEL, 5, 5, 40, 8},
    {K::Edit, "Ada", IDC_NAME_EDIT, 50, 5, 80, 12, WS_TABSTOP | WS_BORDER},
    {K::GroupBox, "&Kind", IDC_STATIC, 5, 20, 150, 60},
    {K::RadioButton, "&One", IDC_ONE, 10, 30, 40, 10, WS_GROUP | WS_TABSTOP},
    {K::RadioButton, "Two", IDC_TWO, 60, 30, 40, 10},
    {K::CheckBox, "&Bold", IDC_BOLD, 10, 45, 40, 10, WS_GROUP | WS_TABSTOP},
    {K::Edit, nullptr, IDC_NOTES, 10, 60, 100, 12, WS_TABSTOP},
    {K::DefPushButton, "OK", IDC_OK, 170, 5, 50, 14, WS_GROUP | WS_TABSTOP},
    {K::PushButton, "&Apply", IDC_APPLY, 170, 25, 50, 14, WS_TABSTOP},
    {K::OwnerDrawButton, "Drawn", IDC_DRAWN, 170, 45, 50, 14, WS_TABSTOP},
    {K::Static, "Plain && simple", IDC_PLAIN, 5, 90, 80, 8, SS_NOPREFIX},
    {K::Icon, "#128", IDC_ICON, 100, 90, 20, 20},
    {K::Edit, nullptr, IDC_UNLABELLED, 170, 90, 40, 12, WS_TABSTOP | ES_MULTILINE},
};
// WS_VISIBLE is absent, so the dialog stays hidden until SetUp shows it.
const DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 230, 120, "Access Test", 8, "MS Sans Serif",
    kItems, int(std::size(kItems)),
};

// True for WM_INITDIALOG lets the dialog set its default focus; false for the other messages
// leaves them to the default handling.
INT_PTR TestDlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// The procedure that was in place before a test subclassed a window. Both subclass procedures
// below forward to it, so just one window can be subclassed at a time.
WNDPROC g_oldProc = nullptr;

// A dialog procedure's subclass that counts the owner-drawn button's clicks.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam holds the control id and the high word the notification code. The
    // counter's address is kept in the dialog's user data, which must be set before this procedure
    // is installed. The message is still forwarded after counting.
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_DRAWN && HIWORD(wParam) == BN_CLICKED)
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

// Differs from the standard object in its description alone, which is enough for a test to tell
// which of the two it was given.
class OwnAccessible : public win32::WindowAccessible
{
public:
    using WindowAccessible::WindowAccessible;
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? QStringLiteral("own") : WindowAccessible::text(t);
    }
};

// A subclass that supplies an accessible object of its own.
LRESULT OwnObjectProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The object id is a negative 32-bit number carried in a possibly wider lParam, so it is cut
    // to LONG before comparing. Requests for other objects go to the old procedure.
    if (msg == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        return LRESULT(new OwnAccessible(static_cast<QWidget*>(win32::WidgetOfWindow(hwnd)), hwnd));
    return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

class Accessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg = CreateDialogIndirectParamA(nullptr, &kTemplate, nullptr, TestDlgProc, 0);
        ASSERT_TRUE(dlg);
        ShowWindow(dlg, SW_SHOW);
    }
    void TearDown() override
    {
        DestroyWindow(dlg);
    }
    // Asks Qt anew at each call instead of keeping the pointer, because the object of a window can
    // be replaced while a test runs. Qt owns the result, so callers must not delete it.
    QAccessibleInterface* Of(HWND hwnd)
    {
        return QAccessible::queryAccessibleInterface(static_cast<QWidget*>(win32::WidgetOfWindow(hwnd)));
    }
    QAccessibleInterface* Item(int id) { return Of(GetDlgItem(dlg, id)); }
    HWND dlg = nullptr;
};

// One control with its expected role and name. The label becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores.
struct RoleCase
{
    const char* label;
    int id;
    QAccessible::Role role;
    const char* name;
};

class Roles : public Accessibility, public ::testing::WithParamInterface<RoleCase>
{
};

TEST_P(Roles, FromClassStyleTextAndLabel)
{
    QAccessibleInterface* iface = Item(GetParam().id);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), GetParam().role);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), GetParam().name);
}

// The expected names show the text rules: "&One" loses its mnemonic mark, "Plain && simple" keeps
// both ampersands because of SS_NOPREFIX, and the icon's "#128" is a resource reference, so its
// name is empty.
INSTANTIATE_TEST_SUITE_P(
    Controls, Roles,
    ::testing::Values(RoleCase{"StaticWithoutMnemonic", IDC_LABEL, QAccessible::StaticText, "Name:"},
                      RoleCase{"EditNamedByTheStaticBefore", IDC_NAME_EDIT, QAccessible::EditableText, "Name:"},
                      RoleCase{"RadioIsARadioButton", IDC_ONE, QAccessible::RadioButton, "One"},
                      RoleCase{"SecondRadio", IDC_TWO, QAccessible::RadioButton, "Two"},
                      RoleCase{"CheckBox", IDC_BOLD, QAccessible::CheckBox, "Bold"},
                      RoleCase{"EditNamedByItsGroupBox", IDC_NOTES, QAccessible::EditableText, "Kind"},
                      RoleCase{"DefaultButton", IDC_OK, QAccessible::Button, "OK"},
                      RoleCase{"PushButton", IDC_APPLY, QAccessible::Button, "Apply"},
                      RoleCase{"OwnerDrawnButton", IDC_DRAWN, QAccessible::Button, "Drawn"},
                      RoleCase{"NoPrefixKeepsAmpersands", IDC_PLAIN, QAccessible::StaticText, "Plain && simple"},
                      RoleCase{"IconIsAnImage", IDC_ICON, QAccessible::Graphic, ""},
                      RoleCase{"EditWithoutLabelTakesTheCaption", IDC_UNLABELLED, QAccessible::EditableText,
                               "Access Test"}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.label); });

TEST_F(Accessibility, DialogAndGroupBox)
{
    ASSERT_TRUE(Of(dlg));
    EXPECT_EQ(Of(dlg)->role(), QAccessible::Dialog);
    EXPECT_EQ(Of(dlg)->text(QAccessible::Name).toStdString(), "Access Test");
    // The group box has no id of its own, so it is found as the window after the name edit in the
    // template's order.
    HWND group = GetWindow(GetDlgItem(dlg, IDC_NAME_EDIT), GW_HWNDNEXT);
    ASSERT_TRUE(Of(group));
    EXPECT_EQ(Of(group)->role(), QAccessible::Grouping);
    EXPECT_EQ(Of(group)->text(QAccessible::Name).toStdString(), "Kind");
    EXPECT_FALSE(Of(group)->state().focusable);
}

TEST_F(Accessibility, RadioStateFollowsTheCheck)
{
    // Checks the last id and clears the others in the range 202 to 203, so both objects have a
    // state to report.
    CheckRadioButton(dlg, IDC_ONE, IDC_TWO, IDC_TWO);
    EXPECT_FALSE(Item(IDC_ONE)->state().checked);
    EXPECT_TRUE(Item(IDC_TWO)->state().checked);
    EXPECT_TRUE(Item(IDC_TWO)->state().checkable);
}

TEST_F(Accessibility, OnlyTheDefaultButtonSaysSo)
{
    EXPECT_TRUE(Item(IDC_OK)->state().defaultButton);
    EXPECT_FALSE(Item(IDC_APPLY)->state().defaultButton);
    // An owner-drawn button is a push button to the reader, yet it must not claim to be the
    // default.
    EXPECT_FALSE(Item(IDC_DRAWN)->state().defaultButton);
}

TEST_F(Accessibility, PressingTheOwnerDrawnButtonClicksItLater)
{
    int clicks = 0;
    // The window now holds the address of a local variable, which is why the old procedure is put
    // back before this function ends.
    SetWindowLongPtrA(dlg, GWLP_USERDATA, LONG_PTR(&clicks));
    g_oldProc = WNDPROC(SetWindowLongPtrA(dlg, GWLP_WNDPROC, LONG_PTR(&CountingProc)));
    QAccessibleActionInterface* action = Item(IDC_DRAWN)->actionInterface();
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    // Posted, as a default action is: a press that opens a modal loop must not hold up the reader.
    EXPECT_EQ(clicks, 0);
    // Waiting runs the event loop, which delivers the posted click. The loop stops at the first
    // click or after about 500 ms, so a click that never comes fails the check instead of hanging.
    for (int i = 0; i < 50 && clicks == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(clicks, 1);
    SetWindowLongPtrA(dlg, GWLP_WNDPROC, LONG_PTR(g_oldProc));
}

// The object reads the window at every question: no name is kept from before.
TEST_F(Accessibility, NameFollowsTheText)
{
    SetWindowTextA(GetDlgItem(dlg, IDC_PLAIN), "Changed");
    EXPECT_EQ(Item(IDC_PLAIN)->text(QAccessible::Name).toStdString(), "Changed");
    // The mnemonic mark is taken out of new text just as it is from the template's text.
    SetWindowTextA(GetDlgItem(dlg, IDC_OK), "&Done");
    EXPECT_EQ(Item(IDC_OK)->text(QAccessible::Name).toStdString(), "Done");
}

TEST_F(Accessibility, SubclassingMakesTheObjectAgain)
{
    HWND drawn = GetDlgItem(dlg, IDC_DRAWN);
    // Asking once before subclassing makes the standard object exist, so the second query has to
    // replace it. This pointer is not used after the subclass is set, since the object behind it
    // may be gone.
    QAccessibleInterface* before = Of(drawn);
    ASSERT_TRUE(before);
    g_oldProc = WNDPROC(SetWindowLongPtrA(drawn, GWLP_WNDPROC, LONG_PTR(&OwnObjectProc)));
    QAccessibleInterface* after = Of(drawn);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text(QAccessible::Description).toStdString(), "own");
    // The old procedure returns before TearDown destroys the window.
    SetWindowLongPtrA(drawn, GWLP_WNDPROC, LONG_PTR(g_oldProc));
}

} // namespace
