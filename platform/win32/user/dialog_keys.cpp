// The dialog manager's keys and navigation: Esc, Enter, Tab in template order, arrows within a
// group, and the helpers that address a dialog's controls by id.

#include "dialog_state.h"
#include "window_record.h"

#include <QString>

#include <algorithm>
#include <vector>

namespace win32::user {

namespace {

// Asks the control by message instead of reading its style, so a subclassed control can answer for
// itself.
bool IsPushButton(HWND hwnd)
{
    return (SendMessageA(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// Reads the control's own style bits; a hidden or disabled control is passed over even with
// WS_TABSTOP.
bool IsTabStop(const Window& w)
{
    return (w.style & WS_TABSTOP) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED);
}

// The control need not exist: Esc in a dialog without a Cancel button still delivers IDCANCEL,
// with a null handle in lParam. If it exists but is disabled, the user hears a beep and no command
// is sent.
void SendCommand(HWND dialog, int id)
{
    HWND ctl = GetDlgItem(dialog, id);
    if (ctl && !IsWindowEnabled(ctl)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(ctl));
}

// The character after a single '&' in a control's text, lower-cased; 0 when it marks none.
QChar MnemonicOf(const std::string& text)
{
    const QString t = FromAnsi(text);
    // Stopping one short of the end means a trailing '&' marks nothing. In "Save && E&xit" the
    // doubled pair is skipped as a literal ampersand and the answer is 'x'.
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('&'))
            continue;
        if (t.at(i + 1) != QLatin1Char('&'))
            return t.at(i + 1).toLower();
        ++i;
    }
    return QChar();
}

// Alt+letter: the control whose text marks the letter is clicked (a button) or passes the focus to
// the next control (a label or group caption). Answers whether one was found.
bool HandleMnemonic(HWND dialog, WPARAM ch)
{
    Window* d = Find(dialog);
    // Zero is refused because MnemonicOf gives a null character for unmarked text, which a zero
    // key would match. Above 0xFF the value would not fit the single ANSI byte converted below.
    if (!d || ch == 0 || ch > 0xFF)
        return false;
    const QChar key = FromAnsi(std::string(1, char(ch))).at(0).toLower();
    // A copy, because SetFocus below can run handlers that change the dialog's child list before
    // the handle is used again for the click.
    const std::vector<HWND> children = d->children;
    for (size_t i = 0; i < children.size(); ++i) {
        Window* c = Find(children[i]);
        if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || MnemonicOf(c->text) != key)
            continue;
        // A group box is of class BUTTON but cannot be clicked, so its mnemonic acts like a
        // label's.
        const bool button = IsClass(*c, "BUTTON") && (c->style & BS_TYPEMASK) != BS_GROUPBOX;
        if (button) {
            SetFocus(children[i]);
            SendMessageA(children[i], BM_CLICK, 0, 0);
            return true;
        }
        // The search runs forward only and does not wrap. With no tab stop after the label the
        // focus stays put, yet the key still counts as handled.
        for (size_t j = i + 1; j < children.size(); ++j)
            if (Window* n = Find(children[j]); n && IsTabStop(*n)) {
                SetFocus(children[j]);
                return true;
            }
        return true;
    }
    return false;
}

} // namespace

} // namespace win32::user

using namespace win32::user;

// Tab order is the order of the dialog's direct children, and it wraps: with stops A, B, C,
// forward from C gives A and back from A gives C. A ctl that is null or no tab stop itself leads
// to the first stop, or to the last when going back.
HWND GetNextDlgTabItem(HWND dialog, HWND ctl, BOOL previous)
{
    Window* d = Find(dialog);
    if (!d)
        return nullptr;
    std::vector<HWND> stops;
    for (HWND c : d->children)
        if (Window* cw = Find(c); cw && IsTabStop(*cw))
            stops.push_back(c);
    if (stops.empty())
        return nullptr;
    auto it = std::find(stops.begin(), stops.end(), ctl);
    if (it == stops.end())
        return previous ? stops.back() : stops.front();
    if (previous)
        return it == stops.begin() ? stops.back() : *(it - 1);
    return it + 1 == stops.end() ? stops.front() : *(it + 1);
}

// Finds the group around ctl, then walks it as a ring. The group starts at the nearest WS_GROUP at
// or before ctl, or at the first child, and ends before the next WS_GROUP.
HWND GetNextDlgGroupItem(HWND dialog, HWND ctl, BOOL previous)
{
    Window* d = Find(dialog);
    if (!d || !Find(ctl))
        return nullptr;
    const auto& sib = d->children;
    auto it = std::find(sib.begin(), sib.end(), ctl);
    if (it == sib.end())
        return nullptr;
    auto first = it;
    while (first != sib.begin() && !(Find(*first)->style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != sib.end() && !(Find(*last)->style & WS_GROUP))
        ++last;
    std::vector<HWND> group(first, last);
    auto pos = std::find(group.begin(), group.end(), ctl) - group.begin();
    int n = int(group.size());
    for (int step = 1; step < n; ++step) {
        // Going back by step is going forward by n - step, which keeps the index from turning
        // negative. With n = 4 and pos = 1, backward visits 0, 3, 2 and forward visits 2, 3, 0.
        int i = int((pos + (previous ? n - step : step)) % n);
        // Never a control that cannot take the focus: a label or a frame, hidden or disabled.
        Window* c = Find(group[size_t(i)]);
        if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) &&
            !(SendMessageA(group[size_t(i)], WM_GETDLGCODE, 0, 0) & DLGC_STATIC))
            return group[size_t(i)];
    }
    // Returning ctl itself means no other member can take the focus; IsDialogMessageA compares for
    // this and leaves the focus alone.
    return ctl;
}

// TRUE means the message is used up and the caller's loop must not translate or dispatch it. FALSE
// leaves it to normal delivery.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (!msg || !Find(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd)))
        return FALSE;
    // Handled before the focused control is asked for its dialog code, so Alt+letter works even
    // from an editor that wants all keys.
    if (msg->message == WM_SYSCHAR)
        return HandleMnemonic(dialog, msg->wParam) ? TRUE : FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)
        return FALSE;
    HWND focus = msg->hwnd;
    // The focused control says which keys it keeps. When the dialog itself has the focus there is
    // none to ask, and 0 claims nothing.
    LRESULT code = focus != dialog ? SendMessageA(focus, WM_GETDLGCODE, msg->wParam, LPARAM(msg)) : 0;
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    WPARAM key = msg->wParam;
    if (msg->message == WM_CHAR)
        // The characters of the keys handled here go no further.
        return key == '\r' || key == 0x1B || key == '\t' ? TRUE : FALSE;
    switch (key) {
    case VK_ESCAPE:
        SendCommand(dialog, IDCANCEL);
        return TRUE;
    case VK_RETURN: {
        // A focused push button takes Enter ahead of the default button. LOWORD drops the flag
        // that a DM_GETDEFID reply carries in its high word; an id of 0 falls back to IDOK.
        int id = focus != dialog && IsPushButton(focus) ? GetDlgCtrlID(focus)
                                                        : LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0));
        SendCommand(dialog, id ? id : IDOK);
        return TRUE;
    }
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        bool back = GetKeyState(VK_SHIFT) < 0;
        HWND next = GetNextDlgTabItem(dialog, focus == dialog ? nullptr : focus, back ? TRUE : FALSE);
        // Focus is set through Qt to pass the reason on: a QLineEdit selects its whole text when
        // reached by Tab or Shift+Tab.
        if (Window* n = Find(next); n && n->widget)
            n->widget->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // Arrows navigate only from a button. An edit control answers DLGC_WANTARROWS and keeps
        // them for its caret.
        if ((code & DLGC_WANTARROWS) || focus == dialog || !(code & DLGC_BUTTON))
            return FALSE;
        HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
        if (!next || next == focus)
            return TRUE;
        SetFocus(next);
        Window* n = Find(next);
        // An automatic radio button is clicked as the arrow reaches it, so the choice moves with
        // the focus and the parent gets BN_CLICKED. The kind is tested too, because the low style
        // bits mean something else in other classes.
        if (n && (n->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && n->kind == WidgetKind::RadioButton)
            SendMessageA(next, BM_CLICK, 0, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Both ends of the range count and ids without a control are skipped. A check id outside the range
// clears every button in it.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check)
{
    if (!Find(dialog))
        return FALSE;
    for (int id = first; id <= last; ++id)
        if (HWND b = GetDlgItem(dialog, id))
            SendMessageA(b, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND b = GetDlgItem(dialog, id);
    if (!b)
        return FALSE;
    SendMessageA(b, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND b = GetDlgItem(dialog, id);
    // A missing control reads as 0, the same value as BST_UNCHECKED.
    return b ? UINT(SendMessageA(b, BM_GETCHECK, 0, 0)) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text)
{
    return SetWindowTextA(GetDlgItem(dialog, id), text);
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount)
{
    return UINT(GetWindowTextA(GetDlgItem(dialog, id), text, maxCount));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(GetDlgItem(dialog, id), msg, wParam, lParam);
}
