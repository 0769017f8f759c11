// Dialogs from templates: dialog units from the dialog font, controls in template (tab) order,
// centring, the modal loop, and default dialog processing.

#include "dialog_state.h"
#include "window_record.h"

#include "win32/dialog_template.h"
#include "win32/gdi.h"

#include <QApplication>
#include <QScreen>

#include <cstring>
#include <map>
#include <string>

namespace win32::user {

namespace {

struct ItemClass
{
    const char* className;
    DWORD style;
};

ItemClass ClassOf(const DialogItem& item)
{
    switch (item.kind) {
    case DialogItemKind::PushButton:
        return {"BUTTON", BS_PUSHBUTTON};
    case DialogItemKind::DefPushButton:
        return {"BUTTON", BS_DEFPUSHBUTTON};
    case DialogItemKind::OwnerDrawButton:
        return {"BUTTON", BS_OWNERDRAW};
    case DialogItemKind::CheckBox:
        return {"BUTTON", BS_AUTOCHECKBOX};
    case DialogItemKind::RadioButton:
        return {"BUTTON", BS_AUTORADIOBUTTON};
    case DialogItemKind::GroupBox:
        return {"BUTTON", BS_GROUPBOX};
    case DialogItemKind::Edit:
        return {"EDIT", ES_LEFT};
    case DialogItemKind::Static:
        return {"STATIC", SS_LEFT};
    case DialogItemKind::Icon:
        return {"STATIC", SS_ICON};
    case DialogItemKind::Custom:
        return {item.className ? item.className : "STATIC", 0};
    }
    return {"STATIC", 0};
}

// Win32's base units: the average width of the 52 letters, rounded, and the character height.
void BaseUnits(HFONT font, int& cx, int& cy)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32A(dc, letters, 52, &size);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    cx = size.cx > 0 ? (size.cx / 26 + 1) / 2 : 6;
    cy = tm.tmHeight > 0 ? tm.tmHeight : 13;
}

QRect WorkArea(QWidget* near)
{
    QScreen* s = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

bool IsPushButton(HWND hwnd)
{
    return (SendMessageA(hwnd, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

bool IsTabStop(const Window& w)
{
    return (w.style & WS_TABSTOP) && (w.style & WS_VISIBLE) && !(w.style & WS_DISABLED);
}

void SendCommand(HWND dialog, int id)
{
    HWND ctl = GetDlgItem(dialog, id);
    if (ctl && !IsWindowEnabled(ctl)) {
        MessageBeep(0);
        return;
    }
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), LPARAM(ctl));
}

std::map<unsigned, const DialogTemplate*>& Resources()
{
    static std::map<unsigned, const DialogTemplate*> r;
    return r;
}

} // namespace

bool IsDialog(const Window& w) { return bool(w.dialog); }

} // namespace win32::user

using namespace win32::user;

void RegisterDialogResource(unsigned id, const DialogTemplate* tmpl) { Resources()[id] = tmpl; }

const DialogTemplate* FindDialogResource(unsigned id)
{
    auto it = Resources().find(id);
    return it == Resources().end() ? nullptr : it->second;
}

namespace win32::user {

HWND CreateDialogInternal(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc, LPARAM param,
                          bool modal)
{
    if (!tmpl || (tmpl->count > 0 && !tmpl->items) || tmpl->count < 0)
        return nullptr;
    HFONT font = nullptr;
    bool ownsFont = false;
    if ((tmpl->style & DS_SETFONT) && tmpl->face) {
        LOGFONTA lf{};
        HDC screen = CreateCompatibleDC(nullptr);
        int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        DeleteDC(screen);
        lf.lfHeight = -MulDiv(tmpl->pointSize, dpi > 0 ? dpi : 96, 72);
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(lf.lfFaceName, tmpl->face, LF_FACESIZE - 1);
        font = CreateFontIndirectA(&lf);
        ownsFont = font != nullptr;
    }
    if (!font)
        font = HFONT(GetStockObject(DEFAULT_GUI_FONT));
    int bx, by;
    BaseUnits(font, bx, by);

    DWORD style = tmpl->style & ~WS_VISIBLE;
    style &= ~WS_CHILD;
    int cx = MulDiv(tmpl->cx, bx, 4), cy = MulDiv(tmpl->cy, by, 8);
    HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
    HWND hwnd = CreateWindowExA(tmpl->exStyle, MAKEINTRESOURCEA(32770), tmpl->caption ? tmpl->caption : "", style,
                                MulDiv(tmpl->x, bx, 4), MulDiv(tmpl->y, by, 8), cx, cy, owner, nullptr, instance,
                                nullptr);
    if (!hwnd) {
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    Window* w = Find(hwnd);
    w->dialog = std::make_unique<DialogState>();
    w->dialog->proc = proc;
    w->dialog->font = font;
    w->dialog->ownsFont = ownsFont;
    w->dialog->baseX = bx;
    w->dialog->baseY = by;
    w->font = font;
    if (!(style & WS_THICKFRAME))
        w->widget->setFixedSize(cx, cy);
    if (QFont qf = FontFromHandle(font); true)
        w->widget->setFont(qf);

    for (int i = 0; i < tmpl->count; ++i) {
        const DialogItem& item = tmpl->items[i];
        ItemClass c = ClassOf(item);
        DWORD s = WS_CHILD | WS_VISIBLE | c.style | item.style;
        const char* caption = item.caption;
        HWND ctl = CreateWindowExA(item.exStyle, c.className, item.kind == DialogItemKind::Icon ? "" : caption, s,
                                   MulDiv(item.x, bx, 4), MulDiv(item.y, by, 8), MulDiv(item.cx, bx, 4),
                                   MulDiv(item.cy, by, 8), hwnd, reinterpret_cast<HMENU>(std::intptr_t(item.id)),
                                   instance, nullptr);
        if (!ctl)
            continue;
        SendMessageA(ctl, WM_SETFONT, WPARAM(font), 0);
        if (item.kind == DialogItemKind::Icon && caption && caption[0] == '#')
            SendMessageA(ctl, STM_SETICON, WPARAM(LoadIconA(instance, MAKEINTRESOURCEA(std::atoi(caption + 1)))), 0);
        if ((s & BS_TYPEMASK) == BS_DEFPUSHBUTTON && std::strcmp(c.className, "BUTTON") == 0)
            Find(hwnd)->dialog->defId = item.id;
    }
    if (!IsWindow(hwnd))
        return nullptr;

    // A modal dialog is centred over its owner, or in the work area when there is none; a modeless
    // one sits at its template position in its owner's client area. OnInitDialog may move it after.
    {
        QWidget* widget = Find(hwnd)->widget;
        Window* o = Find(owner);
        QRect area = o && o->widget && o->widget->isVisible() && !IsIconic(owner) ? o->widget->frameGeometry()
                                                                                   : WorkArea(widget);
        if (!modal && !(tmpl->style & DS_CENTER)) {
            QPoint origin = o && o->widget ? o->widget->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
            widget->move(origin + QPoint(MulDiv(tmpl->x, bx, 4), MulDiv(tmpl->y, by, 8)));
        } else {
            QRect g(QPoint(0, 0), widget->size());
            g.moveCenter(area.center());
            QRect work = WorkArea(widget);
            g.moveLeft(std::max(work.left(), std::min(g.left(), work.right() - g.width())));
            g.moveTop(std::max(work.top(), std::min(g.top(), work.bottom() - g.height())));
            widget->move(g.topLeft());
        }
    }

    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    if (SendMessageA(hwnd, WM_INITDIALOG, WPARAM(first), param) && IsWindow(hwnd)) {
        HWND f = GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (f)
            SetFocus(f);
    }
    if (!IsWindow(hwnd))
        return nullptr;
    if (tmpl->style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

} // namespace win32::user

HWND CreateDialogIndirectParamA(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param)
{
    return CreateDialogInternal(instance, tmpl, parent, proc, param, false);
}

INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                                LPARAM param)
{
    DialogTemplate hidden = tmpl ? *tmpl : DialogTemplate{};
    if (!tmpl)
        return -1;
    hidden.style &= ~WS_VISIBLE;
    HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
    HWND hwnd = CreateDialogInternal(instance, &hidden, owner, proc, param, true);
    if (!hwnd)
        return -1;
    Window* w = Find(hwnd);
    w->dialog->modal = true;
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    if (!w->dialog->ended) {
        ShowWindow(hwnd, SW_SHOW);
        if (Window* again = Find(hwnd); again && again->widget)
            again->widget->setWindowModality(Qt::ApplicationModal);
        if (Window* again = Find(hwnd); again && !again->widget->focusWidget())
            if (HWND f = GetNextDlgTabItem(hwnd, nullptr, FALSE))
                SetFocus(f);
        win32::RunModalLoop([hwnd] {
            Window* d = Find(hwnd);
            return !d || !d->dialog || d->dialog->ended;
        });
    }
    INT_PTR result = -1;
    if (Window* d = Find(hwnd); d && d->dialog)
        result = d->dialog->result;
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    if (ownerWasEnabled)
        SetActiveWindow(owner);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Window* w = Find(dialog);
    if (!w || !w->dialog)
        return FALSE;
    w->dialog->ended = true;
    w->dialog->result = result;
    ShowWindow(dialog, SW_HIDE);
    win32::WakeModalLoops();
    return TRUE;
}

LRESULT DefDlgProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    if (w->dialog && w->dialog->proc) {
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
        INT_PTR handled = w->dialog->proc(hwnd, msg, wParam, lParam);
        if (!(w = Find(hwnd)))
            return 0;
        if (handled) {
            if (msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
                msg == WM_QUERYDRAGICON)
                return handled;
            return w->msgResult;
        }
    }
    switch (msg) {
    case WM_CLOSE:
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case DM_GETDEFID:
        return w->dialog ? MAKELONG(WORD(w->dialog->defId), WORD(DC_HASDEFID)) : 0;
    case DM_SETDEFID:
        if (w->dialog)
            w->dialog->defId = int(wParam);
        return TRUE;
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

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
        int i = int((pos + (previous ? n - step : step)) % n);
        Window* c = Find(group[size_t(i)]);
        if (c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED))
            return group[size_t(i)];
    }
    return ctl;
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg)
{
    if (!msg || !Find(dialog) || !(msg->hwnd == dialog || IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR)
        return FALSE;
    HWND focus = msg->hwnd;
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
        if (Window* n = Find(next); n && n->widget)
            n->widget->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return TRUE;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if ((code & DLGC_WANTARROWS) || focus == dialog || !(code & DLGC_BUTTON))
            return FALSE;
        HWND next = GetNextDlgGroupItem(dialog, focus, key == VK_LEFT || key == VK_UP);
        if (!next || next == focus)
            return TRUE;
        SetFocus(next);
        Window* n = Find(next);
        if (n && (n->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && n->kind == WidgetKind::RadioButton)
            SendMessageA(next, BM_CLICK, 0, 0);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    Window* w = Find(dialog);
    if (!w || !w->dialog || !rect)
        return FALSE;
    rect->left = MulDiv(rect->left, w->dialog->baseX, 4);
    rect->right = MulDiv(rect->right, w->dialog->baseX, 4);
    rect->top = MulDiv(rect->top, w->dialog->baseY, 8);
    rect->bottom = MulDiv(rect->bottom, w->dialog->baseY, 8);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    int cx, cy;
    BaseUnits(HFONT(GetStockObject(DEFAULT_GUI_FONT)), cx, cy);
    return MAKELONG(WORD(cx), WORD(cy));
}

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
    return b ? UINT(SendMessageA(b, BM_GETCHECK, 0, 0)) : 0;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR text, int maxCount)
{
    return UINT(GetWindowTextA(GetDlgItem(dialog, id), text, maxCount));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(GetDlgItem(dialog, id), msg, wParam, lParam);
}
