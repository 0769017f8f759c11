// The main dialog as a screen reader reads it: controls named by their text or label, the glyph
// buttons by what they do, the colour buttons by label and colour, and the frames as read-only
// text whose characters have the boxes and the look they were drawn with, and whose links, found
// by pointing, press as a click does.

#include "main_dlg_fixture.h"

#include "win32/recorder.h"
#include "win32/text.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <cstring>
#include <vector>

using namespace app_test;
namespace t = orvane::testing;

namespace {

// The text the frames show once the markup is gone. It is spelled in UTF-8 bytes because it is
// compared with toStdString(), which gives UTF-8; the two bytes C2 B2 are one character to the
// reader.
constexpr char kSampleText[] = "Deep in the ancient\xC2\xB2 forest the wood nymphs sleep in a lake of blue diamonds.";

// Qt creates the interface on the first query, then caches and owns it, so callers must not delete
// it. The result can be null, which is why the tests assert it before use.
QAccessibleInterface* Of(HWND hwnd)
{
    return QAccessible::queryAccessibleInterface(t::Widget(hwnd));
}

// The frame's link, as a reader finds it: by pointing at it.
QAccessibleInterface* LinkAt(QAccessibleInterface* frame, QPoint global)
{
    // childAt takes screen coordinates. A null frame gives a null link, so the caller's own
    // assertion reports it instead of a crash here.
    return frame ? frame->childAt(global.x(), global.y()) : nullptr;
}

// A reader has asked about the frames: they keep what they drew from the next paint on.
class ListeningTest : public MainDlgTest
{
protected:
    void SetUp() override
    {
        MainDlgTest::SetUp();
        // The returned interface is dropped on purpose: the query itself is what makes a frame
        // start keeping its runs.
        for (int nID : {IDC_OUTPUT1, IDC_OUTPUT2, IDC_OUTPUT3})
            Of(Item(nID));
        // The paint done by the base SetUp came before the queries, so one more is needed to have
        // runs on record.
        Repaint();
    }
};

struct ControlCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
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

// The colour buttons' names include the colour now chosen, so these cases also depend on the
// dialog starting with black on white.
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

// Uses the plain fixture, not ListeningTest: text and link are read straight after the query, with
// no repaint asked for in between.
TEST_F(MainDlgTest, FramesReadTheShownTextOnceWithTheirLinkUnderThePointer)
{
    for (int nID : {IDC_OUTPUT1, IDC_OUTPUT2, IDC_OUTPUT3}) {
        SCOPED_TRACE(nID);
        QAccessibleInterface* frame = Of(Item(nID));
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->state().readOnly);
        QAccessibleTextInterface* text = frame->textInterface();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), kSampleText);
        // The link's words are read with the text: not again as a child.
        EXPECT_EQ(frame->childCount(), 0);
        // LinkCentre takes the frame's index from 0 and gives a point in the dialog. The
        // subtraction needs the three frame ids to be consecutive, so that IDC_OUTPUT3 gives 2.
        QAccessibleInterface* link = LinkAt(frame, t::Widget(dlg.m_hWnd)->mapToGlobal(LinkCentre(nID - IDC_OUTPUT1)));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->role(), QAccessible::Link);
        // The link names the frame as its parent even though the frame does not count it among its
        // children.
        EXPECT_EQ(link->parent(), frame);
        EXPECT_EQ(link->text(QAccessible::Name).toStdString(), "nymphs");
        EXPECT_TRUE(link->text(QAccessible::Description).endsWith("/wiki/Nymph"));
        // interface_cast returns a void pointer, so the type named here must match the interface
        // asked for.
        auto* hyper = static_cast<QAccessibleHyperlinkInterface*>(link->interface_cast(QAccessible::HyperlinkInterface));
        ASSERT_TRUE(hyper);
        // The range is half-open and counts characters, not UTF-8 bytes: "nymphs" is 37 to 43
        // here, while its first byte is at 38.
        EXPECT_EQ(text->text(hyper->startIndex(), hyper->endIndex()).toStdString(), "nymphs");
        const QPoint beside = frame->rect().topLeft() + QPoint(2, 2);
        EXPECT_EQ(LinkAt(frame, beside), nullptr);
    }
}

// What Draw painted for frame 1, call by call.
class RunLog : public win32::DrawRecorder
{
public:
    void onDrawText(const TextCall& call) override
    {
        // Keeps only text drawn into a DC that belongs to no window, as a memory DC does. A
        // negative length means the text ends at its null; otherwise the text need not be
        // terminated. Nothing here tells the frames apart, so the log holds the runs of all that
        // are painted.
        if (call.hdc && ::WindowFromDC(call.hdc) == nullptr)
            calls.push_back({std::string(call.text, call.length >= 0 ? std::size_t(call.length) : std::strlen(call.text)),
                             int(call.rect.left), call.font});
    }
    struct Run
    {
        std::string text;
        int x;
        LOGFONTA lf;
    };
    std::vector<Run> calls;
};

struct LookCase
{
    const char* name;
    // Must be a whole run, spaces included, as the test compares it with the full range returned.
    // Its first occurrence in the text is the one used.
    const char* word;      // the run's words in the frame's text
    // The closing semicolon is part of the match, so a longer value that merely starts the same
    // does not pass.
    const char* attribute; // what the reader is told of them
};

class FrameLook : public ListeningTest, public ::testing::WithParamInterface<LookCase>
{
};

// Reads as "Bold Italic Under Struck Red xLow High Odd Big". The plain run between Red and Low is
// " x", with its space, and Low has the range 30 to 33. The face name carries both separators of
// the attribute list to show that they are replaced.
constexpr char kStyled[] = "<b>Bold</b> <i>Italic</i> <u>Under</u> <s>Struck</s> <font color=\"red\" "
                           "bgcolor=\"yellow\">Red</font> x<sub>Low</sub> <sup>High</sup> "
                           "<font face=\"a;b:c\">Odd</font> <big>Big</big>";

TEST_P(FrameLook, RunAttributesAsDrawn)
{
    ::SetDlgItemTextA(dlg.m_hWnd, IDC_TEXT, kStyled);
    SendCommand(IDC_REDRAW_NOW);
    // The attributes come from the runs last drawn, so the new markup must be painted before the
    // interface is asked.
    Repaint();
    QAccessibleTextInterface* text = Of(Item(IDC_OUTPUT1))->textInterface();
    ASSERT_TRUE(text);
    const QString all = text->text(0, text->characterCount());
    const int at = int(all.indexOf(QString::fromUtf8(GetParam().word)));
    ASSERT_GE(at, 0) << all.toStdString();
    // Starting at -1 makes a call that leaves the range unset fail the comparison below.
    int start = -1, end = -1;
    const QString attributes = text->attributes(at, &start, &end);
    EXPECT_TRUE(attributes.contains(QString::fromLatin1(GetParam().attribute))) << attributes.toStdString();
    EXPECT_EQ(text->text(start, end).toStdString(), GetParam().word) << "one range per run";
    // The bridge splits the list at ';' and ':': every entry is one name and one value.
    for (const QString& entry : attributes.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        EXPECT_EQ(entry.count(QLatin1Char(':')), 1) << entry.toStdString();
}

// Sizes are in points: at 96 dpi, 11 pixels are 11 * 72 / 96 = 8.25pt and 13 pixels are 9.75pt. A
// run with no background of its own reports the frame's white.
INSTANTIATE_TEST_SUITE_P(
    Runs, FrameLook,
    ::testing::Values(LookCase{"Bold", "Bold", "font-weight:700;"}, LookCase{"Plain", " x", "font-weight:400;"},
                      LookCase{"Italic", "Italic", "font-style:italic;"},
                      LookCase{"Upright", "Bold", "font-style:normal;"},
                      LookCase{"Underline", "Under", "text-underline-type:single;"},
                      LookCase{"StrikeOut", "Struck", "text-line-through-type:single;"},
                      LookCase{"NotStruck", "Under", "text-line-through-type:none;"},
                      LookCase{"Colour", "Red", "color:rgb(255,0,0);"},
                      LookCase{"Background", "Red", "background-color:rgb(255,255,0);"},
                      LookCase{"FrameBackground", " x", "background-color:rgb(255,255,255);"},
                      LookCase{"Subscript", "Low", "text-position:sub;"},
                      LookCase{"Superscript", "High", "text-position:super;"},
                      LookCase{"Face", "Bold", "font-family:MS Sans Serif;"},
                      LookCase{"FaceWithSeparators", "Odd", "font-family:a b c;"},
                      LookCase{"Size", " x", "font-size:8.25pt;"}, LookCase{"Bigger", "Big", "font-size:9.75pt;"}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(ListeningTest, EachCharacterHasItsBoxFromTheRunsDrawn)
{
    RunLog log;
    // The log lives on this test's stack, so the previous recorder is put back right after the
    // paint, before any assertion can leave the test.
    win32::DrawRecorder* previous = win32::SetDrawRecorder(&log);
    SendCommand(IDC_REDRAW_NOW);
    Repaint();
    win32::SetDrawRecorder(previous);
    QAccessibleInterface* frame = Of(Item(IDC_OUTPUT1));
    QAccessibleTextInterface* text = frame->textInterface();
    ASSERT_TRUE(text);
    // Run positions count from the left of the frame's drawing area, so its corner on the screen
    // is added to compare them with the reader's boxes.
    const QPoint area = t::Widget(dlg.m_hWnd)->mapToGlobal(QPoint(dlg.m_aDrawParams[0].m_rect.left,
                                                                  dlg.m_aDrawParams[0].m_rect.top));
    // The frame's runs come first in the log (frames paint in order); each run's first character
    // starts at its pen position, and the characters follow each other without gaps.
    int offset = 0;
    int checked = 0;
    for (const RunLog::Run& run : log.calls) {
        // Decoded first, so that the run's length counts the same characters as the reader's
        // offsets.
        const QString words = win32::DecodeAnsi(run.text);
        // Ends at the first run that does not continue this frame's text. After the last one,
        // offset equals the character count, nothing is left to match, and the next frame's run
        // stops the loop.
        if (text->text(offset, offset + int(words.size())) != words)
            break;
        SCOPED_TRACE(run.text);
        EXPECT_EQ(text->characterRect(offset).left(), area.x() + run.x);
        for (int i = 1; i < words.size(); ++i) {
            const QRect before = text->characterRect(offset + i - 1), box = text->characterRect(offset + i);
            // QRect::right() is the last pixel inside: a box at 10 that is 6 wide ends at 15, and
            // the next must start at 16.
            EXPECT_EQ(box.left(), before.right() + 1);
            EXPECT_EQ(text->offsetAtPoint(box.center()), offset + i);
        }
        const QRect first = text->characterRect(offset);
        EXPECT_TRUE(frame->rect().contains(first)) << "inside the frame";
        offset += int(words.size());
        ++checked;
    }
    // Without this, a mismatch in the middle of the text would only end the loop early and go
    // unnoticed.
    EXPECT_EQ(offset, text->characterCount()) << "every character was drawn by a run";
    EXPECT_GE(checked, 5);
    EXPECT_EQ(text->offsetAtPoint(frame->rect().bottomRight() + QPoint(10, 10)), -1);
}

TEST_F(MainDlgTest, FrameWithoutALinkHasNoChild)
{
    ::SetDlgItemTextA(dlg.m_hWnd, IDC_TEXT, "plain &amp; <b>bold</b>");
    SendCommand(IDC_REDRAW_NOW);
    Repaint();
    QAccessibleInterface* frame = Of(Item(IDC_OUTPUT2));
    ASSERT_TRUE(frame);
    // The end of 100 lies past the 12 characters, and the whole text is still expected, with the
    // entity decoded and the tags gone.
    EXPECT_EQ(frame->textInterface()->text(0, 100).toStdString(), "plain & bold");
    EXPECT_EQ(frame->childCount(), 0);
    EXPECT_EQ(frame->child(0), nullptr);
}

TEST_F(MainDlgTest, PressingAFramesAppLinkSendsItsCommandWithTheFrame)
{
    t::ClickControl(dlg.m_hWnd, IDC_APP_LINK2);
    // The radio button changes the link's target, so the frame is painted again before its link is
    // looked up.
    Repaint();
    QAccessibleInterface* link =
        LinkAt(Of(Item(IDC_OUTPUT3)), t::Widget(dlg.m_hWnd)->mapToGlobal(LinkCentre(2)));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->text(QAccessible::Description).toStdString(), "app:WM_APP_COMMAND2");
    QAccessibleActionInterface* action = link->actionInterface();
    ASSERT_TRUE(action);
    // Must be set up before the press: the message box is modal and would otherwise wait for a
    // user.
    auto seen = t::CloseNextMessageBox();
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(seen->seen) << "posted, not run inside the reader's call";
    ASSERT_TRUE(t::WaitFor([&] { return seen->seen; }));
    // The lParam is the index of the frame pressed, 2 for the third one.
    EXPECT_EQ(seen->text.toStdString(), "Got WM_APP_COMMAND_2        \n\nwParam=456    lParam=2");
    // An app link is handled by the dialog and must not reach the shell.
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(MainDlgTest, PressingAFramesWebLinkOpensItShown)
{
    QAccessibleInterface* link =
        LinkAt(Of(Item(IDC_OUTPUT1)), t::Widget(dlg.m_hWnd)->mapToGlobal(LinkCentre(0)));
    ASSERT_TRUE(link);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The request arrives after doAction has returned. The assertion also protects the back()
    // calls below from an empty list.
    ASSERT_TRUE(t::WaitFor([&] { return !shell.requests.empty(); }));
    EXPECT_EQ(shell.requests.back().verb, "open");
    // Compared with the address the dialog holds for the frame, so the test follows a change of
    // the sample link.
    EXPECT_EQ(shell.requests.back().file, dlg.m_aDrawParams[0].m_pszUrl);
    EXPECT_EQ(shell.requests.back().show, SW_SHOW);
}

} // namespace
