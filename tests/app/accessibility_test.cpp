// The main dialog as a screen reader reads it: controls named by their text or label, the glyph
// buttons by what they do, the colour buttons by label and colour, and the frames as read-only
// text with their links, whose press does what a click does.

#include "main_dlg_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace app_test;
namespace t = orvane::testing;

namespace {

// The escapes are the two UTF-8 bytes of a superscript two, since toStdString() yields UTF-8. The
// space after them ends the hex escape, which would take in an f that followed directly.
constexpr char kSampleText[] = "Deep in the ancient\xC2\xB2 forest the wood nymphs sleep in a lake of blue diamonds.";

// Qt's accessibility cache owns the returned interface, so callers must not delete it.
QAccessibleInterface* Of(HWND hwnd)
{
    return QAccessible::queryAccessibleInterface(t::Widget(hwnd));
}

// label becomes the last part of the test's name, so it has to be unique and hold only letters,
// digits or underscores; name is the accessible name expected.
struct ControlCase
{
    const char* label;
    int nID;
    QAccessible::Role role;
    const char* name;
};

class MainDlgReader : public MainDlgTest, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(MainDlgReader, RoleAndName)
{
    QAccessibleInterface* iface = Of(Item(GetParam().nID));
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), GetParam().role);
    EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MainDlgReader,
    ::testing::Values(ControlCase{"TextBoxByItsGroup", IDC_TEXT, QAccessible::EditableText, "Text"},
                      ControlCase{"RadioButton", IDC_APP_LINK1, QAccessible::RadioButton, "App link 1"},
                      ControlCase{"LargerFont", IDC_FONT_PLUS, QAccessible::Button, "Larger font"},
                      ControlCase{"SmallerFont", IDC_FONT_MINUS, QAccessible::Button, "Smaller font"},
                      ControlCase{"TextColor", IDC_TEXT_COLOR, QAccessible::ButtonDropGrid, "Text Color: Black"},
                      ControlCase{"BackColor", IDC_BACK_COLOR, QAccessible::ButtonDropGrid,
                                  "Background Color: White"},
                      ControlCase{"Frame1", IDC_OUTPUT1, QAccessible::EditableText, "MS Sans Serif"},
                      ControlCase{"Frame2", IDC_OUTPUT2, QAccessible::EditableText, "Comic Sans MS"},
                      ControlCase{"Frame3", IDC_OUTPUT3, QAccessible::EditableText, "Times New Roman"}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.label); });

TEST_F(MainDlgTest, FramesReadTheShownTextWithTheirLink)
{
    for (int nID : {IDC_OUTPUT1, IDC_OUTPUT2, IDC_OUTPUT3}) {
        SCOPED_TRACE(nID);
        QAccessibleInterface* frame = Of(Item(nID));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->state().readOnly);
        QAccessibleTextInterface* text = frame->textInterface();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), kSampleText);
        ASSERT_EQ(frame->childCount(), 1);
        QAccessibleInterface* link = frame->child(0);
        EXPECT_EQ(link->role(), QAccessible::Link);
        // Parent and index must lead back from the link to its frame, because a reader moves in
        // both directions.
        EXPECT_EQ(link->parent(), frame);
        EXPECT_EQ(frame->indexOfChild(link), 0);
        EXPECT_EQ(link->text(QAccessible::Name).toStdString(), "nymphs");
        EXPECT_TRUE(link->text(QAccessible::Description).endsWith("/wiki/Nymph"));
        auto* hyper = static_cast<QAccessibleHyperlinkInterface*>(link->interface_cast(QAccessible::HyperlinkInterface));
        ASSERT_TRUE(hyper);
        // The offsets count UTF-16 units of the frame's text, with the end exclusive: "nymphs"
        // runs from 37 to 43. In UTF-8 bytes it would start at 38, as the superscript two takes
        // two.
        EXPECT_EQ(text->text(hyper->startIndex(), hyper->endIndex()).toStdString(), "nymphs");
        // The subtraction turns the control id into a zero-based frame number, 0 to 2, so the
        // three ids must be consecutive. rect() is in screen coordinates, hence the mapping from
        // the dialog's.
        EXPECT_TRUE(link->rect().contains(t::Widget(dlg.m_hWnd)->mapToGlobal(LinkCentre(nID - IDC_OUTPUT1))));
    }
}

TEST_F(MainDlgTest, FrameWithoutALinkHasNoChild)
{
    ::SetDlgItemTextA(dlg.m_hWnd, IDC_TEXT, "plain &amp; <b>bold</b>");
    // The redraw and repaint come before the query, so that the frame is read with the new markup.
    SendCommand(IDC_REDRAW_NOW);
    Repaint();
    QAccessibleInterface* frame = Of(Item(IDC_OUTPUT2));
    ASSERT_TRUE(frame);
    // The end of 100 lies past the text's 12 characters, so the range is expected to be cut to
    // what is there.
    EXPECT_EQ(frame->textInterface()->text(0, 100).toStdString(), "plain & bold");
    EXPECT_EQ(frame->childCount(), 0);
    EXPECT_EQ(frame->child(0), nullptr);
}

TEST_F(MainDlgTest, PressingAFramesAppLinkSendsItsCommandWithTheFrame)
{
    // The second app link has to be chosen before the link is fetched, or the description read
    // below would be that of another target.
    t::ClickControl(dlg.m_hWnd, IDC_APP_LINK2);
    Repaint();
    QAccessibleInterface* link = Of(Item(IDC_OUTPUT3))->child(0);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text(QAccessible::Description).toStdString(), "app:WM_APP_COMMAND2");
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_TRUE(action);
    // Armed before the press, because a message box runs its own event loop and the test could not
    // close it from the lines that follow.
    auto seen = t::CloseNextMessageBox();
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(seen->seen) << "posted, not run inside the reader's call";
    ASSERT_TRUE(t::WaitFor([&] { return seen->seen; }));
    // The third frame was pressed, so lParam is its zero-based number, 2.
    EXPECT_EQ(seen->text.toStdString(), "Got WM_APP_COMMAND_2        \n\nwParam=456    lParam=2");
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(MainDlgTest, PressingAFramesWebLinkOpensItShown)
{
    QAccessibleInterface* link = Of(Item(IDC_OUTPUT1))->child(0);
    ASSERT_TRUE(link);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(t::WaitFor([&] { return !shell.requests.empty(); }));
    EXPECT_EQ(shell.requests.back().verb, "open");
    EXPECT_EQ(shell.requests.back().file, dlg.m_aDrawParams[0].m_pszUrl);
    EXPECT_EQ(shell.requests.back().show, SW_SHOW);
}

} // namespace
