// What a screen reader is told about a template dialog's controls: roles from class and style,
// names from the text or the label, states from the controls, and the announcements of changes.

#include "win32/accessibility.h"
#include "win32/dialog_template.h"
#include "win32/user.h"

#include "support/ui_testing.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// IDC_ONE and IDC_TWO must stay neighbours, because CheckRadioButton is given them as the ends of
// a range. IDC_OK has the value of the standard IDOK.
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
    IDC_ON_EDGE = 212,
};

using K = DialogItemKind;
// The fields are kind, text, id, x, y, width, height and style, with positions in dialog units.
// The order matters: a static text names the edit that follows it, and the tests find the group
// box as the window right after IDC_NAME_EDIT. The group box spans x 5 to 155 and y 20 to 80, so
// the edit at y 60 to 72 lies inside, while the "Edge" button at y 15 to 25 crosses its top at 20.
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
    // Across the group box's top edge: not inside it.
    {K::PushButton, "Edge", IDC_ON_EDGE, 100, 15, 40, 10, WS_TABSTOP},
};
// WS_SYSMENU gives the dialog the system menu that one test opens. The caption is also the name
// expected for the edit that has no label.
const DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, 0, 0, 230, 120, "Access Test", 8, "MS Sans Serif",
    kItems, int(std::size(kItems)),
};

// True for WM_INITDIALOG lets the dialog manager set the initial focus; false for other messages
// leaves them to its default handling.
INT_PTR TestDlgProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// The procedure that was replaced, for whichever of the two subclass procedures below is
// installed. Both share it, so a test may install just one at a time.
WNDPROC g_oldProc = nullptr;

// A dialog procedure's subclass that counts the owner-drawn button's clicks.
LRESULT CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A button reports its click to its parent, so this has to sit on the dialog and not on the
    // button. The dialog's user data must hold the address of the counter before a click arrives.
    // The message is passed on in any case.
    if (msg == WM_COMMAND && LOWORD(wParam) == IDC_DRAWN && HIWORD(wParam) == BN_CLICKED)
        ++*reinterpret_cast<int*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

// Differs from its base in the description alone, which lets a test tell the two kinds of object
// apart.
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
    // OBJID_CLIENT is a negative 32-bit number, so lParam is cut to LONG to compare equal whether
    // or not it was sign-extended. The new object travels back as a pointer inside the LRESULT.
    if (msg == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        return LRESULT(new OwnAccessible(static_cast<QWidget*>(win32::WidgetOfWindow(hwnd)), hwnd));
    return CallWindowProcA(g_oldProc, hwnd, msg, wParam, lParam);
}

// Gives each test a new modeless dialog built from kTemplate, with real control windows behind it,
// and destroys it afterwards.
class Accessibility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dlg = CreateDialogIndirectParamA(nullptr, &kTemplate, nullptr, TestDlgProc, 0);
        ASSERT_TRUE(dlg);
        // The template has no WS_VISIBLE, so the dialog must be shown explicitly before positions
        // and hit tests mean anything.
        ShowWindow(dlg, SW_SHOW);
    }
    void TearDown() override
    {
        DestroyWindow(dlg);
    }
    // Goes from the window handle to its Qt widget and from there to the accessible object. Qt
    // keeps one object per widget and hands it out again, which is why the tests may compare these
    // pointers for equality.
    QAccessibleInterface* Of(HWND hwnd)
    {
        return QAccessible::queryAccessibleInterface(static_cast<QWidget*>(win32::WidgetOfWindow(hwnd)));
    }
    QAccessibleInterface* Item(int id) { return Of(GetDlgItem(dlg, id)); }
    HWND dlg = nullptr;
};

struct RoleCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* label;
    int id;
    QAccessible::Role role;
    const char* name;
};

// The fixture is a plain Test, so the parameter has to come in through WithParamInterface.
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

// Names lose their mnemonic mark: "&Name:" is told as "Name:". An edit is never named by its own
// content, so "Ada" does not appear. IDC_NOTES has no static text before it and takes "Kind" from
// the group box around it; IDC_UNLABELLED follows an icon outside the group and falls back to the
// dialog's caption. SS_NOPREFIX keeps both ampersands.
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
    // The group box has the general id IDC_STATIC, so it is reached as the next window after the
    // name edit. An item put between the two in the template would break this lookup here and in
    // the tests below.
    HWND group = GetWindow(GetDlgItem(dlg, IDC_NAME_EDIT), GW_HWNDNEXT);
    ASSERT_TRUE(Of(group));
    EXPECT_EQ(Of(group)->role(), QAccessible::Grouping);
    EXPECT_EQ(Of(group)->text(QAccessible::Name).toStdString(), "Kind");
    EXPECT_FALSE(Of(group)->state().focusable);
}

struct PlaceCase
{
    const char* label;
    int id;
    // The parent here is the one in the accessible tree, which follows the geometry of the group
    // box; in the template all controls belong to the dialog.
    bool inGroup; // else the dialog holds it
};

class Places : public Accessibility, public ::testing::WithParamInterface<PlaceCase>
{
};

// The tree agrees both ways, and pointing at the control's centre finds the control itself.
TEST_P(Places, ParentHoldsItAndTheHitTestFindsIt)
{
    QAccessibleInterface* iface = Item(GetParam().id);
    ASSERT_TRUE(iface);
    HWND group = GetWindow(GetDlgItem(dlg, IDC_NAME_EDIT), GW_HWNDNEXT);
    QAccessibleInterface* parent = iface->parent();
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent, GetParam().inGroup ? Of(group) : Of(dlg));
    // indexOfChild answers -1 for an object that is not a child, so the index is asserted before
    // it is used.
    const int index = parent->indexOfChild(iface);
    ASSERT_GE(index, 0);
    EXPECT_EQ(parent->child(index), iface);

    // Accessible rectangles are in screen coordinates, which is also what childAt expects.
    const QPoint centre = iface->rect().center();
    QAccessibleInterface* hit = Of(dlg);
    // childAt goes one level down at a time, for example from the dialog to the group box and then
    // to the radio button. The loop ends at the first object with no child at that point.
    while (QAccessibleInterface* deeper = hit->childAt(centre.x(), centre.y()))
        hit = deeper;
    // The control, or a part of it (Qt's multi-line edit answers its viewport).
    QAccessibleInterface* found = hit;
    while (found && found != iface)
        found = found->parent();
    EXPECT_EQ(found, iface) << "found " << hit->text(QAccessible::Name).toStdString();
}

// Being inside means being wholly enclosed: the button on the edge overlaps the group box by half
// its height and still belongs to the dialog.
INSTANTIATE_TEST_SUITE_P(Controls, Places,
                         ::testing::Values(PlaceCase{"RadioInItsGroup", IDC_ONE, true},
                                           PlaceCase{"SecondRadioInItsGroup", IDC_TWO, true},
                                           PlaceCase{"CheckBoxInItsGroup", IDC_BOLD, true},
                                           PlaceCase{"EditInItsGroup", IDC_NOTES, true},
                                           PlaceCase{"LabelBeforeTheGroup", IDC_LABEL, false},
                                           PlaceCase{"EditBeforeTheGroup", IDC_NAME_EDIT, false},
                                           PlaceCase{"ButtonBesideTheGroup", IDC_OK, false},
                                           PlaceCase{"ButtonOnTheGroupsEdge", IDC_ON_EDGE, false},
                                           PlaceCase{"MultiLineEditKeepsItsParent", IDC_UNLABELLED, false}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.label); });

TEST_F(Accessibility, GroupBoxHoldsWhatItEnclosesInTabOrder)
{
    HWND group = GetWindow(GetDlgItem(dlg, IDC_NAME_EDIT), GW_HWNDNEXT);
    QAccessibleInterface* g = Of(group);
    ASSERT_TRUE(g);
    // The expected order is that of the template, and the overlapping "Edge" button must not be
    // among them.
    std::vector<QAccessibleInterface*> want = {Item(IDC_ONE), Item(IDC_TWO), Item(IDC_BOLD), Item(IDC_NOTES)};
    ASSERT_EQ(g->childCount(), int(want.size()));
    for (int i = 0; i < g->childCount(); ++i)
        EXPECT_EQ(g->child(i), want[std::size_t(i)]) << i;
    // Pointing inside the group box but at none of its controls answers the group box.
    const QRect r = g->rect();
    // The corner is free: the controls inside reach no further than x 110 and y 72, while the
    // group box runs to 155 and 80.
    QAccessibleInterface* hit = Of(dlg)->childAt(r.right() - 3, r.bottom() - 3);
    EXPECT_EQ(hit, g);
    // Null means that no child lies there, which is what stops a descent through the tree at the
    // group box itself.
    EXPECT_EQ(g->childAt(r.right() - 3, r.bottom() - 3), nullptr);
}

// Works on the text "Ada" through the accessible interfaces and reads the result back through the
// window, to show that both see the same content.
TEST_F(Accessibility, EditReadsCaretAndSelectionAndEdits)
{
    QAccessibleInterface* edit = Item(IDC_NAME_EDIT);
    QAccessibleTextInterface* text = edit->textInterface();
    QAccessibleEditableTextInterface* editable = edit->editableTextInterface();
    ASSERT_TRUE(text);
    ASSERT_TRUE(editable);
    EXPECT_TRUE(edit->state().editable);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "Ada");
    // The end offset is exclusive: 1 to 3 selects "da".
    text->setSelection(0, 1, 3);
    // Starting from -1, a value that selection does not fill in fails the checks below.
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    // Offset 3 is behind the last character, so "Ada" becomes "Adam" and the caret ends up behind
    // the new letter, at 4.
    editable->insertText(3, QStringLiteral("m"));
    char buf[16] = {};
    GetWindowTextA(GetDlgItem(dlg, IDC_NAME_EDIT), buf, sizeof buf);
    EXPECT_STREQ(buf, "Adam");
    EXPECT_EQ(text->cursorPosition(), 4);
    // Characters lie left to right inside the edit, and the point of one finds it again.
    const QRect first = text->characterRect(0), second = text->characterRect(1);
    EXPECT_TRUE(edit->rect().contains(first.center()));
    EXPECT_LT(first.left(), second.left());
    // One pixel to the right of the left edge lies within the second character and clear of its
    // border with the first.
    EXPECT_EQ(text->offsetAtPoint(QPoint(second.left() + 1, second.center().y())), 1);
}

// The system menu is a popup, which Qt leaves out of the application: a reader would not find it.
TEST_F(Accessibility, OpenSystemMenuIsInTheApplicationNamedAndOnItsFirstItem)
{
    namespace t = orvane::testing;
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->role(), QAccessible::Application);
    // The dialog and other top-level windows are children of the application too, so the checks
    // compare with this count instead of a fixed number.
    const int before = app->childCount();
    bool seen = false;
    // Queued before the key is sent, because an open menu may run a loop of its own. The checks
    // then run inside that loop and close the menu at their end.
    t::Soon(
        [&] {
            QMenu* menu = t::OpenSystemMenu();
            ASSERT_TRUE(menu);
            // The first item may become active a moment after the menu appears.
            ASSERT_TRUE(t::WaitFor([menu] { return menu->activeAction() != nullptr; }));
            // A failing ASSERT above leaves just this lambda; seen then stays false and the wait
            // at the end of the test fails too.
            seen = true;
            QAccessibleInterface* m = QAccessible::queryAccessibleInterface(menu);
            EXPECT_EQ(m->role(), QAccessible::PopupMenu);
            EXPECT_EQ(m->text(QAccessible::Name).toStdString(), "System");
            EXPECT_EQ(app->childCount(), before + 1);
            EXPECT_EQ(m->parent(), app);
            EXPECT_GE(app->indexOfChild(m), 0);
            ASSERT_GT(m->childCount(), 0);
            EXPECT_TRUE(m->child(0)->state().focused);
            EXPECT_EQ(m->child(0)->text(QAccessible::Name).toStdString(), "Close");
            menu->close();
        },
        10);
    // Alt+Space is the usual key for the system menu.
    t::SendKey(dlg, Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(t::WaitFor([&] { return seen; }));
    EXPECT_TRUE(t::WaitFor([&] { return app->childCount() == before; })) << "the closed menu stays";
}

TEST_F(Accessibility, RadioStateFollowsTheCheck)
{
    // Clears the buttons from IDC_ONE to IDC_TWO and checks the last one given.
    CheckRadioButton(dlg, IDC_ONE, IDC_TWO, IDC_TWO);
    EXPECT_FALSE(Item(IDC_ONE)->state().checked);
    EXPECT_TRUE(Item(IDC_TWO)->state().checked);
    EXPECT_TRUE(Item(IDC_TWO)->state().checkable);
}

TEST_F(Accessibility, OnlyTheDefaultButtonSaysSo)
{
    EXPECT_TRUE(Item(IDC_OK)->state().defaultButton);
    EXPECT_FALSE(Item(IDC_APPLY)->state().defaultButton);
    // The owner-draw and default styles are alternative values of the same button type bits, so a
    // button cannot have both.
    EXPECT_FALSE(Item(IDC_DRAWN)->state().defaultButton);
}

TEST_F(Accessibility, PressingTheOwnerDrawnButtonClicksItLater)
{
    int clicks = 0;
    // CountingProc adds to this local through the pointer, so it must be set before the procedure
    // is installed.
    SetWindowLongPtrA(dlg, GWLP_USERDATA, LONG_PTR(&clicks));
    g_oldProc = WNDPROC(SetWindowLongPtrA(dlg, GWLP_WNDPROC, LONG_PTR(&CountingProc)));
    QAccessibleActionInterface* action = Item(IDC_DRAWN)->actionInterface();
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    // Posted, as a default action is: a press that opens a modal loop must not hold up the reader.
    EXPECT_EQ(clicks, 0);
    // Waits at most 50 times 10 ms, keeping the event loop running so that the posted click can
    // arrive, and stops at the first one.
    for (int i = 0; i < 50 && clicks == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(clicks, 1);
    // Must happen before the test returns: TearDown still sends messages to the dialog, and the
    // counter is gone by then.
    SetWindowLongPtrA(dlg, GWLP_WNDPROC, LONG_PTR(g_oldProc));
}

// The object reads the window at every question: no name is kept from before.
TEST_F(Accessibility, NameFollowsTheText)
{
    SetWindowTextA(GetDlgItem(dlg, IDC_PLAIN), "Changed");
    EXPECT_EQ(Item(IDC_PLAIN)->text(QAccessible::Name).toStdString(), "Changed");
    // The mnemonic mark has to be removed from the new text as well.
    SetWindowTextA(GetDlgItem(dlg, IDC_OK), "&Done");
    EXPECT_EQ(Item(IDC_OK)->text(QAccessible::Name).toStdString(), "Done");
}

// Asking for the object first makes Qt keep one for the button. Changing the window procedure must
// discard it, or the second question would get the old object and WM_GETOBJECT would not be sent
// again. The earlier pointer must therefore not be used after the change.
TEST_F(Accessibility, SubclassingMakesTheObjectAgain)
{
    HWND drawn = GetDlgItem(dlg, IDC_DRAWN);
    QAccessibleInterface* before = Of(drawn);
    ASSERT_TRUE(before);
    g_oldProc = WNDPROC(SetWindowLongPtrA(drawn, GWLP_WNDPROC, LONG_PTR(&OwnObjectProc)));
    QAccessibleInterface* after = Of(drawn);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text(QAccessible::Description).toStdString(), "own");
    // Puts the button's own procedure back before TearDown destroys the dialog.
    SetWindowLongPtrA(drawn, GWLP_WNDPROC, LONG_PTR(g_oldProc));
}

} // namespace
