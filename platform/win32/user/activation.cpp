// Activation as the Win32 window manager and dialog manager keep it: the modal window keeps the
// activation while its owner is disabled, and a dialog remembers its focused control.

#include "dialog_state.h"
#include "window_record.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace win32::user {

namespace {

// The window a click on a disabled window activates instead: the innermost modal window, else a
// visible enabled window it owns.
QWidget* ActivationTarget(HWND disabled)
{
    auto* modal = static_cast<QWidget*>(win32::InnermostModalWidget());
    if (modal && modal->isVisible())
        return modal;
    QWidget* found = nullptr;
    Windows().forEach([&](std::uintptr_t, const Window& o) {
        if (!found && o.owner == disabled && !o.parent && o.widget && o.widget->isVisible() &&
            !(o.style & WS_DISABLED))
            found = o.widget;
    });
    return found;
}

bool CanTakeFocus(HWND dialog, HWND control)
{
    const Window* c = Find(control);
    return c && c->widget && IsChild(dialog, control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

} // namespace

void SaveDialogFocus(Window& w)
{
    if (!w.dialog || !w.widget)
        return;
    // The window keeps its focus child while another window is active; Qt forgets it when the
    // window is disabled, which is why this is asked before.
    const HWND focus = HandleOf(w.widget->focusWidget());
    if (focus && IsChild(w.hwnd, focus))
        w.dialog->focus = focus;
}

void RestoreDialogFocus(Window& w)
{
    if (!w.dialog || !w.widget || !CanTakeFocus(w.hwnd, w.dialog->focus))
        return;
    // A focus child Qt kept is the user's latest: a click that activated the window has already
    // given the focus to the control clicked (X reports the activation after the click).
    if (CanTakeFocus(w.hwnd, HandleOf(w.widget->focusWidget())))
        return;
    if (Window* c = Find(w.dialog->focus); c && !c->widget->hasFocus())
        c->widget->setFocus(Qt::ActiveWindowFocusReason);
}

void WindowActivated(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w || w->destroying)
        return;
    if (w->style & WS_DISABLED) {
        QPointer<QWidget> target = ActivationTarget(hwnd);
        if (!target || target == w->widget)
            return;
        // Not from inside Qt's activation of this window, which would undo it.
        QTimer::singleShot(0, target, [target] {
            if (target && target->isVisible()) {
                target->raise();
                target->activateWindow();
            }
        });
        return;
    }
    RestoreDialogFocus(*w);
}

void WindowDeactivated(HWND hwnd)
{
    if (Window* w = Find(hwnd); w && !w->destroying)
        SaveDialogFocus(*w);
}

} // namespace win32::user
