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

// The captionless popup holding the capture that `hwnd` owns, directly or through its owners.
QWidget* CapturingPopupOf(HWND hwnd)
{
    const Window* p = Find(GetCapture());
    if (!p || p->parent || !p->widget || !p->widget->isVisible() || (p->style & WS_DISABLED) ||
        !IsCaptionlessPopup(p->style, p->owner != nullptr))
        return nullptr;
    int depth = 0;
    for (const Window* o = Find(p->owner); o && depth < 64; o = Find(o->owner), ++depth)
        if (o->hwnd == hwnd)
            return p->widget;
    return nullptr;
}

// Not from inside Qt's activation of the window that had it, which would undo it.
void HandActivationTo(QWidget* target)
{
    QTimer::singleShot(0, target, [target = QPointer<QWidget>(target)] {
        if (target && target->isVisible()) {
            target->raise();
            target->activateWindow();
        }
    });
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
        QWidget* target = ActivationTarget(hwnd);
        if (target && target != w->widget)
            HandActivationTo(target);
        return;
    }
    RestoreDialogFocus(*w);
    // The focus messages run the program's handlers, which may have closed the window.
    if (w = Find(hwnd); !w || !w->widget)
        return;
    // Without a control to restore, the window itself has the keyboard, as DefWindowProc gives it
    // on activation (Qt forgot the focus of a window that was disabled, a palette under a modal
    // dialog for one, and would give it to nothing).
    if (!w->dialog && !w->widget->focusWidget())
        w->widget->setFocus(Qt::ActiveWindowFocusReason);
    // A popup holding the capture keeps the activation. A window manager knows nothing of an
    // override-redirect popup and hands the activation to the owner when a window above the popup
    // (its colour dialog) closes; the owner has had its focus back and remembers it still.
    if (QWidget* popup = CapturingPopupOf(hwnd))
        HandActivationTo(popup);
}

void WindowDeactivated(HWND hwnd)
{
    if (Window* w = Find(hwnd); w && !w->destroying)
        SaveDialogFocus(*w);
}

} // namespace win32::user
