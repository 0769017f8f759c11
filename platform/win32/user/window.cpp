// Creating, destroying, showing and enabling windows.

#include "accessibility/accessible_factory.h"
#include "dialog_state.h"
#include "dispatch_scope.h"
#include "surface_widget.h"
#include "system_menu.h"
#include "window_record.h"

#include "win32/gdi.h"
#include "win32/surface.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace win32::user {

namespace {

win32::CreateHook& Hook()
{
    static win32::CreateHook hook;
    return hook;
}

win32::CreateHook& DestroyHook()
{
    static win32::CreateHook hook;
    return hook;
}

// Wayland lets a program neither place its top-level windows nor grab the pointer; only a popup of
// one of its windows may be placed (beside its parent) and take the input.
bool OnlyPopupsArePlaced()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned)
{
    if ((style & WS_CAPTION) != WS_CAPTION) {
        // A popup without a caption: a frameless tool window (tips), or, owned, a popup that the
        // window manager never places: override-redirect on X11 (it takes its grabs with the
        // capture), a real popup of its owner on Wayland.
        Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint;
        if (IsCaptionlessPopup(style, owned))
            f = OnlyPopupsArePlaced() ? Qt::Popup | Qt::FramelessWindowHint
                                      : f | Qt::X11BypassWindowManagerHint;
        if (exStyle & WS_EX_TOPMOST)
            f |= Qt::WindowStaysOnTopHint;
        return f;
    }
    // A tool window keeps its caption but is no main window of its own (no task-bar entry). An
    // owned window stays in front of its owner: a window manager keeps a dialog or tool window
    // above the window it is transient for (Qt names the owner so only for those).
    Qt::WindowType type = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : owned ? Qt::Dialog : Qt::Window;
    Qt::WindowFlags f = type | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        f |= Qt::WindowMaximizeButtonHint;
    if (exStyle & WS_EX_TOPMOST)
        f |= Qt::WindowStaysOnTopHint;
    return f;
}

void SendDestroyMessages(HWND hwnd)
{
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    Window* w = Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (Window* cw = Find(c)) {
            cw->destroying = true;
            SendDestroyMessages(c);
        }
}

bool IsActive(const QWidget* widget)
{
    return widget && QApplication::activeWindow() == widget;
}

void FreeWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        FreeWindow(c);
    w = Find(hwnd);
    if (!w)
        return;
    OnWindowDestroyed(hwnd);
    DetachSurfaceDCs(hwnd);
    // The last message: a self-deleting object may delete itself here.
    SendMessageA(hwnd, WM_NCDESTROY, 0, 0);
    w = Find(hwnd);
    if (!w)
        return;
    if (Window* p = Find(w->parent))
        p->children.erase(std::remove(p->children.begin(), p->children.end(), hwnd), p->children.end());
    if (w->dialog && w->dialog->ownsFont && w->dialog->font)
        DeleteObject(w->dialog->font);
    if (w->sysMenu)
        DestroyMenuOf(w->sysMenu);
    Windows().remove(hwnd);
    if (DestroyHook())
        DestroyHook()(hwnd);
}

} // namespace

} // namespace win32::user

void win32::SetCreateHook(CreateHook hook)
{
    win32::user::Hook() = std::move(hook);
}
void win32::SetDestroyHook(CreateHook hook)
{
    win32::user::DestroyHook() = std::move(hook);
}

using namespace win32::user;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx,
                     int cy, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    if (!className)
        return nullptr;
    std::string name =
        IS_INTRESOURCE(className) ? "#" + std::to_string(std::uintptr_t(className)) : className;
    const WindowClass* cls = FindClass(name);
    if (!cls)
        return nullptr;
    bool child = style & WS_CHILD;
    Window* parentRecord = Find(parent);
    if (child && !parentRecord)
        return nullptr;
    if (parent && !parentRecord)
        return nullptr;
    UseDialogFontForDesktop();

    auto record = std::make_unique<Window>();
    Window& w = *record;
    w.className = cls->name;
    w.wc = cls->wc;
    w.style = style & ~WS_VISIBLE;
    w.exStyle = exStyle;
    w.proc = cls->wc.lpfnWndProc;
    w.text = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    if (child) {
        w.parent = parent;
        w.id = int(std::intptr_t(menuOrId));
    } else if (parentRecord) {
        // A top-level window's "parent" is its owner, which is always a top-level window.
        HWND owner = parent;
        for (Window* o = Find(owner); o && o->parent; o = Find(owner))
            owner = o->parent;
        w.owner = owner;
    }
    HWND hwnd = win32::ToHandle<HWND>(Windows().add(std::move(record)));
    Window* rec = Find(hwnd);
    rec->hwnd = hwnd;
    if (parentRecord && child)
        parentRecord->children.push_back(hwnd);

    if (Hook())
        Hook()(hwnd);

    rec = Find(hwnd);
    QWidget* parentWidget = child ? Find(parent)->widget.data() : nullptr;
    QWidget* widget = CreateControlWidget(*rec, parentWidget);
    if (!widget) {
        Qt::WindowFlags flags = child ? Qt::Widget : TopLevelFlags(style, exStyle, rec->owner != nullptr);
        QWidget* ownerWidget = nullptr;
        if (!child && rec->owner)
            if (Window* o = Find(rec->owner))
                ownerWidget = o->widget;
        auto* s = new SurfaceWidget(hwnd, child ? parentWidget : ownerWidget, flags);
        // A window owned by a disabled window is not disabled by it (Qt would pass the state down).
        if (!child && !(style & WS_DISABLED))
            s->setEnabled(true);
        rec->surface = s;
        rec->kind = WidgetKind::Surface;
        widget = s;
        if (!child && (exStyle & WS_EX_TOOLWINDOW) == 0 && (style & WS_CAPTION) == WS_CAPTION)
            widget->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    Bind(*rec, widget);
    ConfigureWidget(*rec);
    if (!child)
        widget->setWindowTitle(FromAnsi(rec->text));

    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 100;
        y = child ? 0 : 100;
    }
    if (cx == CW_USEDEFAULT) {
        cx = 400;
        cy = 300;
    }
    widget->setGeometry(x, y, std::max(cx, 0), std::max(cy, 0));
    NameFromLabel(*rec);
    if (style & WS_DISABLED)
        widget->setEnabled(false);

    CREATESTRUCTA cs{param, instance, menuOrId,    parent,     cy,        cx,
                     y,     x,        LONG(style), windowName, className, exStyle};
    if (!SendMessageA(hwnd, WM_NCCREATE, 0, LPARAM(&cs)) && IsWindow(hwnd)) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (IsWindow(hwnd) && SendMessageA(hwnd, WM_CREATE, 0, LPARAM(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    WindowCreated(*Find(hwnd));
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, child ? SW_SHOWNA : SW_SHOW);
    else if (child)
        Find(hwnd)->widget->hide();
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->destroying)
        return w ? TRUE : FALSE;
    w->destroying = true;
    // Owned windows go first, as their owner's life bounds theirs.
    std::vector<HWND> owned;
    Windows().forEach([&](std::uintptr_t h, const Window& o) {
        if (o.owner == hwnd)
            owned.push_back(win32::ToHandle<HWND>(h));
    });
    for (HWND o : owned)
        DestroyWindow(o);

    w = Find(hwnd);
    QPointer<QWidget> widget = w->widget;
    bool topLevel = !w->parent;
    bool wasActive = topLevel && IsActive(widget);
    HWND owner = w->owner;
    if (widget && topLevel)
        widget->hide();
    SendDestroyMessages(hwnd);
    FreeWindow(hwnd);
    if (widget) {
        widget->hide();
        if (DispatchScope::active())
            widget->deleteLater();
        else
            delete widget.data();
    }
    if (wasActive)
        ReturnActivationTo(owner);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return Find(hwnd) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND hwnd, int cmd)
{
    Window* w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    QPointer<QWidget> widget = w->widget;
    switch (cmd) {
    case SW_HIDE:
        if (wasVisible)
            SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
        if ((w = Find(hwnd))) {
            bool wasActive = !w->parent && IsActive(widget);
            w->style &= ~WS_VISIBLE;
            widget->hide();
            if (wasActive)
                ReturnActivationTo(w->owner);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        w->style |= WS_VISIBLE;
        if (w->parent)
            widget->show();
        else
            widget->showMinimized();
        break;
    case SW_RESTORE:
        w->style |= WS_VISIBLE;
        if (w->parent)
            widget->show();
        else
            widget->showNormal();
        break;
    default: {
        if (!wasVisible)
            SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = Find(hwnd)))
            break;
        w->style |= WS_VISIBLE;
        // A top-level window takes the keyboard when shown, caption or not (a popup palette is
        // driven by keys as soon as it opens).
        bool activate = cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && !w->parent &&
                        (w->exStyle & WS_EX_NOACTIVATE) == 0;
        widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
        widget->show();
        if (activate)
            widget->activateWindow();
        break;
    }
    }
    return wasVisible;
}

namespace win32::user {

bool IsCaptionlessPopup(DWORD style, bool owned)
{
    return owned && (style & WS_CHILD) == 0 && (style & WS_CAPTION) != WS_CAPTION;
}

void ReturnActivationTo(HWND owner)
{
    Window* o = Find(owner);
    if (!o || !o->widget || o->destroying || !IsWindowVisible(owner) || !IsWindowEnabled(owner) || IsIconic(owner))
        return;
    SetActiveWindow(owner);
}

} // namespace win32::user

BOOL IsWindowVisible(HWND hwnd)
{
    for (Window* w = Find(hwnd); w; w = Find(w->parent))
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return Find(hwnd) ? TRUE : FALSE;
}

namespace {

// Owned windows are Qt children of their owner's widget, and Qt disables a widget's child windows
// with it. In Win32 an owned window keeps its own state: a modal dialog stays usable while its
// owner is disabled. Qt lets a window be enabled again under a disabled parent.
void KeepOwnedWindowsEnabled(HWND owner)
{
    Windows().forEach([&](std::uintptr_t, Window& o) {
        if (o.owner == owner && !o.parent && o.widget && !(o.style & WS_DISABLED))
            o.widget->setEnabled(true);
    });
}

// A disabled top-level window takes no input, but in Win32 its controls keep their look: only a
// control disabled itself is drawn grey. Qt draws every widget under a disabled one with the
// palette's disabled colours, so while the window is disabled those are its enabled ones.
void KeepEnabledLook(QWidget& widget, bool disabled)
{
    if (!disabled) {
        widget.setPalette(QPalette());
        return;
    }
    const QPalette current = widget.palette();
    QPalette look;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        if (r == QPalette::NoRole)
            continue;
        look.setBrush(QPalette::Disabled, r, current.brush(QPalette::Active, r));
    }
    widget.setPalette(look);
}

} // namespace

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Find(hwnd);
    if (!w)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (bool(enable) == !wasDisabled)
        return wasDisabled;
    if (!enable)
        SaveDialogFocus(*w);
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (w->widget) {
        w->widget->setEnabled(enable);
        if (!w->parent)
            KeepEnabledLook(*w->widget, !enable);
    }
    if (!enable)
        KeepOwnedWindowsEnabled(hwnd);
    // Enabled again while active (no activation is coming): the dialog's control gets its focus back.
    if (enable && w->widget && QApplication::activeWindow() == w->widget)
        RestoreDialogFocus(*w);
    if (!Find(hwnd))
        return wasDisabled;
    SendMessageA(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = Find(hwnd);
    return w && w->widget && !w->parent && (w->widget->windowState() & Qt::WindowMinimized) ? TRUE : FALSE;
}
