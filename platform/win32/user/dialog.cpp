// Dialogs from templates: dialog units from the dialog font, controls in template (tab) order,
// centring, the modal loop, and default dialog processing.

#include "dialog_state.h"
#include "modal_scope.h"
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

// Turns a dialog template into a top-level window with its controls and runs it modeless or modal.
// CreateDialogInternal picks the font, measures it with BaseUnits, scales template coordinates by
// those units, creates the controls through ClassOf, places the window and sends WM_INITDIALOG.
// DialogBoxIndirectParamA adds a loop that ends once EndDialog has set the ended flag, then reads
// the result and destroys the window. Handlers can destroy the dialog along the way, so the handle
// is looked up again after they have run.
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
    // Integer rounding of the average: a width of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
    // A failed measurement leaves zeros, and 6 by 13 stands in so that later scaling does not
    // collapse everything to zero.
    cx = size.cx > 0 ? (size.cx / 26 + 1) / 2 : 6;
    cy = tm.tmHeight > 0 ? tm.tmHeight : 13;
}

QRect WorkArea(QWidget* near)
{
    QScreen* s = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

std::map<unsigned, const DialogTemplate*>& Resources()
{
    static std::map<unsigned, const DialogTemplate*> r;
    return r;
}

} // namespace

bool IsDialog(const Window& w)
{
    return bool(w.dialog);
}

} // namespace win32::user

using namespace win32::user;

void RegisterDialogResource(unsigned id, const DialogTemplate* tmpl)
{
    // Keeps the pointer, not a copy, so the template must outlive its entry; a repeated id
    // replaces the earlier one.
    Resources()[id] = tmpl;
}

const DialogTemplate* FindDialogResource(unsigned id)
{
    auto it = Resources().find(id);
    return it == Resources().end() ? nullptr : it->second;
}

namespace win32::user {

HWND CreateDialogInternal(HINSTANCE instance, const DialogTemplate* tmpl, HWND parent, DLGPROC proc,
                          LPARAM param, bool modal)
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
        // A negative height asks for character height rather than cell height: 8 points at 96 dpi
        // is 8 * 96 / 72, rounded to 11, so -11.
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

    // Visibility waits until WM_INITDIALOG has run; the template's own flag is read again at the
    // end.
    DWORD style = tmpl->style & ~WS_VISIBLE;
    style &= ~WS_CHILD;
    // A dialog unit is a quarter of the base width and an eighth of the base height: with 6 by 13
    // units, 186 by 95 becomes 279 by 154.
    int cx = MulDiv(tmpl->cx, bx, 4), cy = MulDiv(tmpl->cy, by, 8);
    HWND owner = parent ? GetAncestorTopLevel(parent) : nullptr;
    HWND hwnd = CreateWindowExA(tmpl->exStyle, MAKEINTRESOURCEA(32770), tmpl->caption ? tmpl->caption : "",
                                style, MulDiv(tmpl->x, bx, 4), MulDiv(tmpl->y, by, 8), cx, cy, owner, nullptr,
                                instance, nullptr);
    if (!hwnd) {
        if (ownsFont)
            DeleteObject(font);
        return nullptr;
    }
    Window* w = Find(hwnd);
    // Until this is attached DefDlgProcA has no procedure to call, so proc does not see messages
    // sent during creation.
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
        HWND ctl = CreateWindowExA(item.exStyle, c.className,
                                   item.kind == DialogItemKind::Icon ? "" : caption, s, MulDiv(item.x, bx, 4),
                                   MulDiv(item.y, by, 8), MulDiv(item.cx, bx, 4), MulDiv(item.cy, by, 8),
                                   hwnd, reinterpret_cast<HMENU>(std::intptr_t(item.id)), instance, nullptr);
        if (!ctl)
            continue;
        SendMessageA(ctl, WM_SETFONT, WPARAM(font), 0);
        // An icon's caption is a resource reference, not text: "#101" loads icon 101.
        if (item.kind == DialogItemKind::Icon && caption && caption[0] == '#')
            SendMessageA(ctl, STM_SETICON,
                         WPARAM(LoadIconA(instance, MAKEINTRESOURCEA(std::atoi(caption + 1)))), 0);
        // The same low style bits mean other things in other classes (a centred EDIT also has the
        // value 1), hence the class check. With several default buttons the last wins; with none
        // defId stays IDOK.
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
            // The outer max is applied last, so a dialog larger than the work area keeps its top
            // left corner on screen and overflows to the right and below.
            g.moveLeft(std::max(work.left(), std::min(g.left(), work.right() - g.width())));
            g.moveTop(std::max(work.top(), std::min(g.top(), work.bottom() - g.height())));
            widget->move(g.topLeft());
        }
    }

    HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE);
    // A nonzero answer asks for the default focus; zero means the procedure has placed it itself.
    // The first stop is looked up again because the procedure may have hidden or disabled
    // controls.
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
    {
        ModalScope scope(w->widget, owner);
        // The procedure may already have called EndDialog from WM_INITDIALOG; then the dialog is
        // not shown here and only its result is collected.
        if (!w->dialog->ended) {
            ShowWindow(hwnd, SW_SHOW);
            if (Window* again = Find(hwnd); again && !again->widget->focusWidget())
                if (HWND f = GetNextDlgTabItem(hwnd, nullptr, FALSE))
                    SetFocus(f);
            // The condition looks the handle up on each call, since the window may have been
            // destroyed and a kept pointer would dangle.
            win32::RunModalLoop([hwnd] {
                Window* d = Find(hwnd);
                return !d || !d->dialog || d->dialog->ended;
            });
        }
    }
    INT_PTR result = -1;
    if (Window* d = Find(hwnd); d && d->dialog)
        result = d->dialog->result;
    if (IsWindow(hwnd))
        DestroyWindow(hwnd);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    Window* w = Find(dialog);
    if (!w || !w->dialog)
        return FALSE;
    // Flag and result must be set before the loops are woken, as the loop condition reads the
    // flag. The window is only hidden here: DialogBoxIndirectParamA destroys a modal one, a
    // modeless one remains for its creator.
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
        // Cleared first, so a procedure that returns TRUE without setting a result answers 0.
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
        INT_PTR handled = w->dialog->proc(hwnd, msg, wParam, lParam);
        if (!(w = Find(hwnd)))
            return 0;
        if (handled) {
            // For these messages the procedure's return value is itself the answer, such as a
            // brush for the control-colour messages, and DWLP_MSGRESULT is not used.
            if (msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) ||
                msg == WM_QUERYDRAGICON)
                return handled;
            return w->msgResult;
        }
    }
    switch (msg) {
    case WM_CLOSE:
        // Closing acts as a click on Cancel, even when no such button exists; the procedure
        // decides whether the dialog ends.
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

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    Window* w = Find(dialog);
    if (!w || !w->dialog || !rect)
        return FALSE;
    // Both corners are scaled, not a size: with 6 by 13 units, {4, 8, 54, 22} becomes {6, 13, 81,
    // 36}.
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
