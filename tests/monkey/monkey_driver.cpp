// The monkey's actions: what it points at, clicks, presses and types, and how often.

#include "monkey_driver.h"

#include "app/demo_app.h"
#include "controls/colorpicker/color_popup.h"

#include "support/ui_testing.h"

#include <QClipboard>
#include <QPalette>

namespace t = orvane::testing;

namespace monkey {

namespace {

std::string PointText(QPoint p)
{
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

// OnControl draws from this evenly, so each id listed here is hit equally often; an id added here
// joins the targets of every mouse action without further code.
const int kControls[] = {IDC_TEXT,       IDC_BOLD,         IDC_ITALIC,    IDC_UNDERLINE,  IDC_STRIKEOUT,
                         IDC_ELLIPSIS,   IDC_OUTPUT1,      IDC_OUTPUT2,   IDC_OUTPUT3,    IDC_TEXT_COLOR,
                         IDC_BACK_COLOR, IDC_RESET_COLORS, IDC_FONT_PLUS, IDC_FONT_MINUS, IDC_RESET_ALL,
                         IDC_REDRAW_NOW, IDC_WEB_LINK,     IDC_APP_LINK1, IDC_APP_LINK2,  IDC_VIEW_TEXT};
// What another program may send over the bus (any 16-bit id), weighted to the ones that do something.
const int kCommands[] = {ID_TOGGLE_TRANSPARENT,
                         ID_TOGGLE_TRANSPARENT,
                         ID_TOGGLE_ITALIC,
                         IDC_RESET_ALL,
                         IDC_RESET_COLORS,
                         IDC_FONT_PLUS,
                         IDC_FONT_MINUS,
                         IDC_REDRAW_NOW,
                         IDC_WEB_LINK,
                         IDC_APP_LINK1,
                         IDC_APP_LINK2,
                         IDC_VIEW_TEXT,
                         IDC_BOLD,
                         IDC_TEXT_COLOR,
                         IDOK,
                         IDCANCEL,
                         0xE146,
                         1022,
                         0,
                         0xFFFF};
// RandomKey picks an entry evenly, so repeating a key is how it gets more weight: F6, F7, Tab and
// Space stand twice and come up 2 times in 23, the others once in 23.
const Qt::Key kKeys[] = {Qt::Key_F6,     Qt::Key_F7,      Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Escape,
                         Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,
                         Qt::Key_Down,   Qt::Key_Space,   Qt::Key_Home,   Qt::Key_End,      Qt::Key_Backspace,
                         Qt::Key_Delete, Qt::Key_A,       Qt::Key_F1,     Qt::Key_PageDown, Qt::Key_F6,
                         Qt::Key_F7,     Qt::Key_Tab,     Qt::Key_Space};

// Keys of three layouts as X11 delivers them (the character, and the key's place as its scan code):
// shifted digits, AZERTY's digit row and letters, Cyrillic letters, punctuation.
struct LayoutKey
{
    int key;
    Qt::KeyboardModifiers mods;
    // The same place can carry different characters: 59 gives "," or, with Shift, "<" in the us
    // layout, but ";" in the fr one.
    quint32 scanCode;
    // UTF-8 bytes, since LayoutKeyTo decodes them with fromUtf8: "\xc3\xa9" is one character, not
    // two.
    const char* text;
};
struct Layout
{
    const char* name;
    // Must not be empty: LayoutKeyTo draws an index from 0 to size - 1, and a range of 0 to -1 is
    // not valid for the distribution.
    std::vector<LayoutKey> keys;
};
// m_nLayout indexes this array and starts at 0, so a run types with "us" until Act makes its first
// layout switch.
const Layout kLayouts[] = {
    {"us",
     {{Qt::Key_Exclam, Qt::ShiftModifier, 10, "!"},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, 18, "("},
      {Qt::Key_Less, Qt::ShiftModifier, 59, "<"},
      {Qt::Key_Greater, Qt::ShiftModifier, 60, ">"},
      {Qt::Key_Comma, Qt::NoModifier, 59, ","},
      {Qt::Key_B, Qt::NoModifier, 56, "b"},
      {Qt::Key_Question, Qt::ShiftModifier, 61, "?"}}},
    {"fr",
     {{Qt::Key_Ampersand, Qt::NoModifier, 10, "&"},
      {Qt::Key_Eacute, Qt::NoModifier, 11, "\xc3\xa9"},
      {Qt::Key_A, Qt::NoModifier, 24, "a"},
      {Qt::Key_Comma, Qt::NoModifier, 58, ","},
      {Qt::Key_Question, Qt::ShiftModifier, 58, "?"},
      {Qt::Key_Semicolon, Qt::NoModifier, 59, ";"},
      {Qt::Key_Less, Qt::NoModifier, 94, "<"}}},
    {"ru",
     {{0x419, Qt::NoModifier, 24, "\xd0\xb9"},
      {0x424, Qt::ShiftModifier, 38, "\xd0\xa4"},
      {0x416, Qt::NoModifier, 47, "\xd0\xb6"},
      {Qt::Key_Period, Qt::NoModifier, 61, "."},
      {Qt::Key_1, Qt::NoModifier, 10, "1"},
      {Qt::Key_QuoteDbl, Qt::ShiftModifier, 11, "\""}}},
};

} // namespace

// The steps are fixed, but Link takes its jitter from m_rng, so running or leaving out the warm-up
// shifts the random actions that follow for the same seed.
void Monkey::WarmUp()
{
    for (int i = 0; i < 3; ++i)
        MoveTo(Main(), Link(i));
    t::ClickControl(Main(), IDC_TEXT_COLOR);
    QTest::qWait(20);
    // Popup() has already checked the type with a dynamic_cast, which is what allows the
    // static_cast below. Without an open palette the custom-row step is skipped.
    if (HWND hPopup = Popup()) {
        auto* pPopup = static_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
        const RECT& r = pPopup->m_rcCustomRow;
        const QPoint custom((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        t::MoveInWindow(hPopup, custom);
        t::Click(hPopup, custom);
    }
    // The palette is looked up again because the click on the custom row may have closed it, and
    // the earlier handle would then be stale. Esc is sent only if one is still open.
    if (HWND hPopup = Popup())
        t::SendKey(hPopup, Qt::Key_Escape);
    ::SendMessageA(Main(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    t::ClickControl(Main(), IDC_VIEW_TEXT);
    QTest::qWait(20);
    ::SendMessageA(Main(), WM_APP_COMMAND1, 1, 2);
    t::SendKey(Main(), Qt::Key_Space, Qt::AltModifier);
    QTest::qWait(50);
}

// Finds the palette through the mouse capture, which it holds while open. Another window can hold
// the capture too, for instance after a press without a release; the dynamic_cast then fails and
// the result is null. Callers may therefore cast a non-null result to CColorPopup.
HWND Monkey::Popup() const
{
    HWND h = ::GetCapture();
    return dynamic_cast<CColorPopup*>(CWnd::FromHandlePermanent(h)) ? h : nullptr;
}

// Takes the first match in Qt's list of top-level widgets. Widgets without a window handle, hidden
// ones and those without caption style bits are passed over; null means there is nothing but the
// dialog and the palette to act on.
HWND Monkey::OtherWindow() const
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        HWND h = win32::WindowOfWidget(w);
        if (h && h != Main() && h != Popup() && w->isVisible() &&
            (::GetWindowLongA(h, GWL_STYLE) & WS_CAPTION))
            return h;
    }
    return nullptr;
}

// Client coordinates, going up to 8 pixels past each edge so that near misses are tried too: a
// client area of 300 by 200 gives x from -8 to 308 and y from -8 to 208, both ends included.
QPoint Monkey::Anywhere(HWND h)
{
    RECT r{};
    ::GetClientRect(h, &r);
    return QPoint(Uniform(m_rng, r.left - 8, r.right + 8), Uniform(m_rng, r.top - 8, r.bottom + 8));
}

// Aims at the middle of the link with up to 2 pixels of jitter: a link from x = 10 to 30 gives 18
// to 22. A text without a link has no usable link rectangle, so the middle of its whole frame is
// used instead. The index runs from 0 to 2.
QPoint Monkey::Link(int i)
{
    const MARKUP_DRAW_PARAMS& p = m_dlg->m_aDrawParams[i];
    const RECT& r = p.m_bHasLink ? p.m_rectLink : p.m_rect;
    return QPoint((r.left + r.right) / 2 + Uniform(m_rng, -2, 2),
                  (r.top + r.bottom) / 2 + Uniform(m_rng, -2, 2));
}

// Unlike Link, this covers the whole text frame and a rim of 3 pixels around it, so the pointer
// also crosses the frame's border and the plain text beside the link.
QPoint Monkey::InFrame(int i)
{
    const RECT& r = m_dlg->m_aDrawParams[i].m_rect;
    return QPoint(Uniform(m_rng, r.left - 3, r.right + 3), Uniform(m_rng, r.top - 3, r.bottom + 3));
}

// Sets nID to the id drawn, for the log, even when the control has no widget; the point is then
// (0,0). Otherwise it is the control's centre, mapped to its top-level window.
QPoint Monkey::OnControl(int& nID)
{
    nID = kControls[Uniform(m_rng, 0, int(std::size(kControls)) - 1)];
    HWND ctl = ::GetDlgItem(Main(), nID);
    QWidget* w = t::Widget(ctl);
    return w ? w->mapTo(w->window(), w->rect().center()) : QPoint();
}

// Picks one of four kinds of target with equal chance and names it in `where`, so that the log
// tells what was aimed at as well as the coordinates.
QPoint Monkey::Target(std::string& where)
{
    switch (Uniform(m_rng, 0, 3)) {
    case 0:
        where = "anywhere";
        return Anywhere(Main());
    case 1: {
        const int i = Uniform(m_rng, 0, 2);
        where = "link " + std::to_string(i);
        return Link(i);
    }
    case 2: {
        const int i = Uniform(m_rng, 0, 2);
        where = "frame " + std::to_string(i);
        return InFrame(i);
    }
    default: {
        int nID = 0;
        const QPoint p = OnControl(nID);
        where = "control " + std::to_string(nID);
        return p;
    }
    }
}

// The cursor is placed before the move is delivered, so that a handler asking for the cursor
// position during the move finds it at p already.
void Monkey::MoveTo(HWND h, QPoint p)
{
    t::MoveCursorTo(h, p);
    t::MoveInWindow(h, p);
}

Qt::Key Monkey::RandomKey()
{
    return kKeys[Uniform(m_rng, 0, int(std::size(kKeys)) - 1)];
}

bool Monkey::Start()
{
    m_dlg = std::make_unique<CMainDlg>();
    // As the program's InitInstance does: windows opened without a parent are owned by the dialog.
    theApp.m_pMainWnd = m_dlg.get();
    if (!m_dlg->Create(IDD_ORVANETEST_DIALOG))
        return false;
    // Counted once the window exists, so a dialog whose first drawing is then not seen in time
    // still counts as a start.
    ++m_nStarts;
    // The third text having its link shows that the texts have been drawn. Link and InFrame read
    // those rectangles, so actions must not begin before this.
    return t::WaitFor([&] { return m_dlg->m_aDrawParams[2].m_bHasLink != FALSE; });
}

// The order matters: the window is destroyed while its object still exists, the application's
// pointer is cleared before the object goes, and deletions that Qt has put off run last. The
// checks make it harmless to call twice or before Start, as the destructor may do.
void Monkey::Stop()
{
    if (m_dlg && m_dlg->m_hWnd)
        m_dlg->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    m_dlg.reset();
    t::FlushDeferredDeletes();
}

bool Monkey::Ended() const
{
    HWND h = Main();
    // A dialog can end by being hidden as well as destroyed, so both count. A minimised one is
    // exempt, because Act restores it later. With no dialog the handle is null, which is no
    // window, so the answer is true.
    return !::IsWindow(h) || (!::IsWindowVisible(h) && !::IsIconic(h));
}

// Runs one action, favouring whatever is open on top. With both a palette and another window open,
// the palette gets 80% of the actions, the other window 6% (0.2 x 0.3) and the main dialog 14%. A
// chance is drawn only when its window exists, so what the program has open also affects how the
// random stream is used up. Actions are logged before they run, so that a hang leaves its cause as
// the last entry.
void Monkey::Act()
{
    if (HWND hPopup = Popup(); hPopup && Chance(m_rng, 0.8)) {
        OnPalette(hPopup);
    } else if (HWND hOther = OtherWindow(); hOther && Chance(m_rng, 0.3)) {
        OnOtherWindow(hOther);
    } else {
        // The limits below are cumulative, so a share is the difference between neighbours: mouse
        // 40%, keys 20%, commands 84 - 76 = 8%. Moving one limit changes two shares.
        const int roll = Uniform(m_rng, 0, 99);
        if (roll < 40)
            MouseOnMain();
        else if (roll < 60)
            KeyOnMain();
        else if (roll < 66)
            TypeMarkup();
        else if (roll < 72)
            SetMarkup();
        else if (roll < 75)
            PasteMarkup();
        else if (roll < 76)
            Chance(m_rng, 0.7) ? FontBurst() : ChangeScheme();
        else if (roll < 84)
            SendCommands();
        else if (roll < 92) {
            const int nID = Chance(m_rng, 0.5) ? IDC_TEXT_COLOR : IDC_BACK_COLOR;
            m_log.Record("open-palette", std::to_string(nID));
            t::ClickControl(Main(), nID);
        } else if (roll < 95) {
            m_log.Record("view-text", "");
            t::ClickControl(Main(), IDC_VIEW_TEXT);
        } else if (roll < 96) {
            // Only the index changes here; the new layout shows at the next LayoutKeyTo.
            m_nLayout = Uniform(m_rng, 0, int(std::size(kLayouts)) - 1);
            m_log.Record("layout-switch", kLayouts[m_nLayout].name);
        } else {
            m_log.Record("wait", "");
            QTest::qWait(Uniform(m_rng, 5, 60));
        }
    }
    // Let queued paints and posted messages run, as an idle queue would.
    QTest::qWait(Uniform(m_rng, 0, 3));
    // Restoring at 30% per action leaves the dialog minimised for about three actions on average,
    // so that it also receives input and commands in that state.
    if (::IsIconic(Main()) && Chance(m_rng, 0.3)) {
        m_log.Record("restore", "");
        ::SendMessageA(Main(), WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

// Of ten equal slots, moves and clicks take three each; drag, double-click, the right or middle
// button, and a lone press take one each.
void Monkey::MouseOnMain()
{
    std::string where;
    const QPoint p = Target(where);
    switch (Uniform(m_rng, 0, 9)) {
    case 0:
    case 1:
    case 2:
        m_log.Record("move", where + " " + PointText(p));
        MoveTo(Main(), p);
        break;
    case 3:
    case 4:
    case 5:
        m_log.Record("click", where + " " + PointText(p));
        MoveTo(Main(), p);
        t::Click(Main(), p);
        break;
    case 6: {
        std::string whereTo;
        const QPoint q = Target(whereTo);
        m_log.Record("drag", where + " " + PointText(p) + " to " + whereTo + " " + PointText(q));
        MoveTo(Main(), p);
        t::Press(Main(), p);
        // The stop halfway gives the drag two moves with the button held: from (10,10) to (50,30)
        // it passes (30,20). A single jump would skip whatever lies between.
        MoveTo(Main(), (p + q) / 2);
        MoveTo(Main(), q);
        t::Release(Main(), q);
        break;
    }
    case 7:
        m_log.Record("double-click", where + " " + PointText(p));
        MoveTo(Main(), p);
        if (QWindow* win = t::WindowOf(Main()))
            QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, t::InTopLevel(Main(), p));
        break;
    case 8:
        // This splits one slot in ten, so 3% of the mouse actions are middle clicks and 7% right
        // clicks.
        if (Chance(m_rng, 0.3)) {
            // Win32 has no middle-button paste: nothing may happen, in the text box neither.
            m_log.Record("middle-click", where + " " + PointText(p));
            MoveTo(Main(), p);
            t::Click(Main(), p, Qt::MiddleButton);
            break;
        }
        // On the background this opens the system menu, which the answerer closes or picks from.
        m_log.Record("right-click", where + " " + PointText(p));
        MoveTo(Main(), p);
        t::Click(Main(), p, Qt::RightButton);
        break;
    // No release follows, so the window is left with a button press that nothing here completes,
    // and later actions start from that state.
    default:
        m_log.Record("press-only", where + " " + PointText(p));
        MoveTo(Main(), p);
        t::Press(Main(), p);
        break;
    }
}

void Monkey::LayoutKeyTo(HWND h)
{
    const Layout& layout = kLayouts[m_nLayout];
    const LayoutKey& k = layout.keys[size_t(Uniform(m_rng, 0, int(layout.keys.size()) - 1))];
    m_log.Record("layout-key", std::string(layout.name) + " " + k.text);
    t::SendNativeKey(h, k.key, k.mods, k.scanCode, QString::fromUtf8(k.text));
}

// Layout keys take 20%, Alt+Space 10% of the rest, which is 8%, and the remaining 72% are keys
// from kKeys. Of those, 15% carry a modifier, Shift or Ctrl equally often.
void Monkey::KeyOnMain()
{
    if (Chance(m_rng, 0.2)) {
        LayoutKeyTo(Main());
        return;
    }
    if (Chance(m_rng, 0.1)) {
        m_log.Record("key", "Alt+Space");
        t::SendKey(Main(), Qt::Key_Space, Qt::AltModifier);
        return;
    }
    const Qt::Key key = RandomKey();
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    if (Chance(m_rng, 0.15))
        mods = Chance(m_rng, 0.5) ? Qt::ShiftModifier : Qt::ControlModifier;
    // Key and modifier are joined into one code only to get a readable name such as Ctrl+A for the
    // log.
    m_log.Record("key", QKeySequence(int(key) | int(mods)).toString().toStdString());
    t::SendKey(Main(), key, mods);
}

void Monkey::TypeMarkup()
{
    const std::string text = RandomTypedMarkup(m_rng);
    m_log.Record("type", text.substr(0, 60));
    ::SetFocus(::GetDlgItem(Main(), IDC_TEXT));
    // Half the time everything is selected first, so the typing replaces the text; otherwise it
    // goes in at the caret and the markup grows.
    if (Chance(m_rng, 0.5))
        t::SendKey(Main(), Qt::Key_A, Qt::ControlModifier);
    t::TypeText(Main(), QString::fromLatin1(text.c_str()));
}

// Puts the bytes in directly, without keyboard or clipboard, so sequences that are not UTF-8 reach
// the dialog as they are. The redraw command and the immediate paint are drawn separately, so the
// new text also meets the cases where painting is left to the wait at the end of Act.
void Monkey::SetMarkup()
{
    const std::string text = RandomMarkup(m_rng);
    m_log.Record("set-markup", std::to_string(text.size()) + " bytes: " + text.substr(0, 60));
    ::SetDlgItemTextA(Main(), IDC_TEXT, text.c_str());
    if (Chance(m_rng, 0.5))
        ::SendMessageA(Main(), WM_COMMAND, IDC_REDRAW_NOW, 0);
    if (Chance(m_rng, 0.3))
        ::UpdateWindow(Main());
}

// Bytes that are not UTF-8 become replacement characters in the clipboard text, so the dialog gets
// other input from this path than from SetMarkup. The length is passed along, so a zero byte would
// not cut the text short.
void Monkey::PasteMarkup()
{
    const std::string text = RandomMarkup(m_rng);
    m_log.Record("paste", std::to_string(text.size()) + " bytes: " + text.substr(0, 60));
    // As another program's clipboard would hold it: the bytes read as UTF-8 where they can.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    ::SetFocus(::GetDlgItem(Main(), IDC_TEXT));
    if (Chance(m_rng, 0.5))
        t::SendKey(Main(), Qt::Key_A, Qt::ControlModifier);
    t::SendKey(Main(), Qt::Key_V, Qt::ControlModifier);
    if (Chance(m_rng, 0.5))
        t::SendKey(Main(), Qt::Key_F7);
}

// The font-size buttons have no limit: many presses in a row give tiny, zero and huge fonts.
void Monkey::FontBurst()
{
    // One direction is kept for the whole burst, since mixed presses would cancel out and seldom
    // reach extreme sizes.
    const int nID = Chance(m_rng, 0.5) ? IDC_FONT_PLUS : IDC_FONT_MINUS;
    const int nTimes = Uniform(m_rng, 1, 300);
    m_log.Record("font-burst", std::to_string(nID) + " x" + std::to_string(nTimes));
    for (int i = 0; i < nTimes; ++i)
        ::SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
    ::UpdateWindow(Main());
}

// A colour-scheme change of the desktop, which the system colours follow at the next draw: to one
// of a few schemes of random colours (the first is the one at the start), as a desktop switches
// among a few. New colours at every change would be no desktop's, and would grow Qt's pixmap
// cache without end: it keeps the key of every control look it drops, and looks are keyed by
// their colours.
void Monkey::ChangeScheme()
{
    constexpr int kSchemes = 6;
    // Static, so it is captured at the first call, before any setPalette below. Reading the
    // palette at each call would build one scheme on top of another and lose the way back to the
    // start.
    static const QPalette start = QApplication::palette();
    const int nScheme = Uniform(m_rng, 0, kSchemes - 1);
    m_log.Record("scheme-change", std::to_string(nScheme));
    QPalette palette = start;
    // The colours come from a generator of their own, made from the run's seed and the scheme
    // number, so scheme 3 looks the same whenever it returns in a run. The multiplication keeps
    // neighbouring seeds apart: with a plain sum, seed 7 with scheme 2 would equal seed 8 with
    // scheme 1. Unsigned overflow simply wraps.
    std::mt19937_64 colours(m_log.Seed() * 0x9E3779B97F4A7C15ull + std::uint64_t(nScheme));
    const QPalette::ColorRole aRoles[] = {QPalette::Base,       QPalette::Text,      QPalette::Button,
                                          QPalette::ButtonText, QPalette::Highlight, QPalette::Link,
                                          QPalette::ToolTipBase};
    // Scheme 0 changes nothing and so brings back the starting palette. In the others each role
    // has an even chance of a new colour, and those left out keep their starting one.
    for (QPalette::ColorRole role : aRoles)
        if (nScheme > 0 && Chance(colours, 0.5))
            palette.setColor(role, QColor::fromRgb(Uniform(colours, 0, 0xFFFFFF)));
    QApplication::setPalette(palette);
}

void Monkey::SendCommands()
{
    switch (Uniform(m_rng, 0, 5)) {
    case 0:
        m_log.Record("about", "WM_SYSCOMMAND IDM_ABOUTBOX");
        ::SendMessageA(Main(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
        break;
    case 1: {
        const UINT aSys[] = {SC_MINIMIZE, SC_RESTORE, SC_CLOSE, SC_MAXIMIZE};
        // The upper index is usually 1, which allows only minimise and restore. One time in five
        // it is 3 and all four are possible, so SC_CLOSE comes up in 0.2 / 4 = 5% of the draws and
        // does not end the dialog too often.
        const UINT nCmd = aSys[Uniform(m_rng, 0, Chance(m_rng, 0.2) ? 3 : 1)];
        m_log.Record("syscommand", std::to_string(nCmd));
        ::SendMessageA(Main(), WM_SYSCOMMAND, nCmd, 0);
        break;
    }
    case 2: {
        const UINT nMsg = Chance(m_rng, 0.5) ? WM_APP_COMMAND1 : WM_APP_COMMAND2;
        m_log.Record("app-message", std::to_string(nMsg));
        ::SendMessageA(Main(), nMsg, WPARAM(Uniform(m_rng, -5, 500)), LPARAM(Uniform(m_rng, -5, 500)));
        break;
    }
    default: {
        const int nID = kCommands[Uniform(m_rng, 0, int(std::size(kCommands)) - 1)];
        // A sent command has been handled by the time the call returns; a posted one waits in the
        // queue and may run in the middle of a later step. The log marks which it was, and shows
        // ids in decimal: 0xFFFF reads 65535.
        const bool bPost = Chance(m_rng, 0.3);
        m_log.Record("command", std::to_string(nID) + (bPost ? " posted" : ""));
        if (bPost)
            ::PostMessageA(Main(), WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
        else
            ::SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
        break;
    }
    }
}

// The handle must come from Popup(), because the cast below does not check the type.
void Monkey::OnPalette(HWND hPopup)
{
    auto* pPopup = static_cast<CColorPopup*>(CWnd::FromHandlePermanent(hPopup));
    RECT r{};
    ::GetClientRect(hPopup, &r);
    // The margin of 20 pixels lets moves and clicks land outside the palette, which still receives
    // them while it holds the capture.
    QPoint p(Uniform(m_rng, r.left - 20, r.right + 20), Uniform(m_rng, r.top - 20, r.bottom + 20));
    // The custom row is a small target, so it is aimed at on purpose in 15% of the calls. One call
    // in six clicks, so an aimed click on it happens in about 2.5%.
    if (Chance(m_rng, 0.15)) {
        const RECT& c = pPopup->m_rcCustomRow;
        p = QPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    }
    switch (Uniform(m_rng, 0, 5)) {
    case 0:
    case 1:
        m_log.Record("palette-move", PointText(p));
        t::MoveInWindow(hPopup, p);
        break;
    case 2:
        // On the custom row this runs the colour dialog, which the answerer answers.
        m_log.Record("palette-click", PointText(p));
        t::MoveInWindow(hPopup, p);
        t::Click(hPopup, p);
        break;
    default: {
        const Qt::Key aKeys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Up,    Qt::Key_Down, Qt::Key_Return,
                                 Qt::Key_Escape, Qt::Key_Tab,   Qt::Key_Space, Qt::Key_Home, Qt::Key_F6};
        const Qt::Key key = aKeys[Uniform(m_rng, 0, int(std::size(aKeys)) - 1)];
        m_log.Record("palette-key", QKeySequence(key).toString().toStdString());
        t::SendKey(hPopup, key);
        break;
    }
    }
}

// Of nine equal slots, six are single actions and the other three fall to the default, a random
// key. Closing is one in nine, so the window usually lives through several actions first.
void Monkey::OnOtherWindow(HWND hOther)
{
    switch (Uniform(m_rng, 0, 8)) {
    case 0: {
        const QPoint p = Anywhere(hOther);
        m_log.Record("window-click", PointText(p));
        MoveTo(hOther, p);
        t::Click(hOther, p);
        break;
    }
    case 2: {
        const QPoint p = Anywhere(hOther);
        const QPoint q = Anywhere(hOther);
        m_log.Record("window-drag", PointText(p) + " to " + PointText(q));
        MoveTo(hOther, p);
        t::Press(hOther, p);
        MoveTo(hOther, (p + q) / 2);
        MoveTo(hOther, q);
        t::Release(hOther, q);
        break;
    }
    case 3: {
        const QPoint p = Anywhere(hOther);
        m_log.Record("window-double-click", PointText(p));
        MoveTo(hOther, p);
        // Without a native window the double-click is skipped, although the log already holds its
        // entry.
        if (QWindow* win = t::WindowOf(hOther))
            QTest::mouseDClick(win, Qt::LeftButton, Qt::NoModifier, t::InTopLevel(hOther, p));
        break;
    }
    case 4: {
        const QPoint p = Anywhere(hOther);
        m_log.Record("window-middle-click", PointText(p));
        MoveTo(hOther, p);
        t::Click(hOther, p, Qt::MiddleButton);
        break;
    }
    case 5:
        LayoutKeyTo(hOther);
        break;
    // The close message is handled before the call returns and may destroy the window, so hOther
    // must not be used after it.
    case 1:
        m_log.Record("window-close", "WM_CLOSE");
        ::SendMessageA(hOther, WM_CLOSE, 0, 0);
        break;
    default: {
        const Qt::Key key = RandomKey();
        m_log.Record("window-key", QKeySequence(key).toString().toStdString());
        t::SendKey(hOther, key, Chance(m_rng, 0.2) ? Qt::ControlModifier : Qt::NoModifier);
        break;
    }
    }
}

} // namespace monkey
