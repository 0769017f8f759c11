// The accessible factory for the layer's windows, the change announcements and posted actions.

#include "accessible_factory.h"

#include "../window_record.h"

#include "win32/accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTimer>

namespace win32::user {

namespace {

// The window a widget stands for: only the widget itself, not Qt's inner parts of a control.
Window* WindowOfWidget(QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    Window* w = Find(HandleOf(object));
    return w && w->widget == object ? w : nullptr;
}

// Set while an object is dropped: Qt's own answer does for the moment.
bool g_forgetting = false;

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    if (object && object == QCoreApplication::instance() && !g_forgetting)
        return NewApplicationAccessible();
    // No message reaches a window before WM_NCCREATE, nor WM_GETOBJECT before it exists.
    Window* w = g_forgetting ? nullptr : WindowOfWidget(object);
    if (!w || w->destroying || !w->created)
        return nullptr;
    const HWND hwnd = w->hwnd;
    if (LRESULT answer = SendMessageA(hwnd, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT)))
        return reinterpret_cast<QAccessibleInterface*>(answer);
    w = Find(hwnd);
    if (!w || !w->widget)
        return nullptr;
    // The controls get the layer's objects, which know their place among group boxes (Qt's answer
    // the widget's parent); besides, Qt's radio button object reads a button that is not
    // auto-exclusive as a check box, and its push button object knows no default button outside
    // a QDialog.
    switch (w->kind) {
    case WidgetKind::Surface:
    case WidgetKind::GroupBox:
    case WidgetKind::RadioButton:
    case WidgetKind::PushButton:
    case WidgetKind::CheckBox:
        return new WindowAccessible(w->widget, hwnd);
    case WidgetKind::LineEdit:
        return NewLineEditAccessible(w->widget, hwnd);
    case WidgetKind::TextEdit:
        return nullptr;
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        // A reader may have asked for the application before the first window.
        ForgetAccessible(QCoreApplication::instance());
        return true;
    }();
    (void)installed;
}

void NameFromLabel(Window& w)
{
    if ((w.kind != WidgetKind::LineEdit && w.kind != WidgetKind::TextEdit) || !w.widget ||
        !w.widget->accessibleName().isEmpty())
        return;
    QString name = AccessibleLabel(w.hwnd);
    if (name.isEmpty())
        name = AccessibleText(GetAncestorTopLevel(w.hwnd));
    w.widget->setAccessibleName(name);
}

void ForgetAccessible(QObject* widget)
{
    // Qt may have made an object for the widget before it was bound to its window (a control's
    // constructor already announces its text), or before the window was subclassed; the next
    // question then reaches the factory again.
    if (!widget)
        return;
    g_forgetting = true;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    g_forgetting = false;
    if (iface)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void WindowCreated(Window& w)
{
    w.created = true;
    ForgetAccessible(w.widget);
}

} // namespace win32::user

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild)
{
    using namespace win32::user;
    Window* w = Find(hwnd);
    if (!w || !w->widget || w->destroying)
        return;
    if (idObject != OBJID_CLIENT && idObject != OBJID_WINDOW)
        return;
    QObject* object = w->widget;
    const int child = idChild > 0 ? int(idChild) - 1 : -1;
    switch (event) {
    case EVENT_OBJECT_FOCUS: {
        QAccessibleEvent e(object, QAccessible::Focus);
        e.setChild(child);
        QAccessible::updateAccessibility(&e);
        break;
    }
    case EVENT_OBJECT_SELECTION: {
        QAccessibleEvent e(object, QAccessible::Selection);
        e.setChild(child);
        QAccessible::updateAccessibility(&e);
        break;
    }
    case EVENT_OBJECT_NAMECHANGE: {
        QAccessibleEvent e(object, QAccessible::NameChanged);
        e.setChild(child);
        QAccessible::updateAccessibility(&e);
        break;
    }
    case EVENT_OBJECT_STATECHANGE: {
        QAccessible::State changed;
        changed.checked = true;
        changed.pressed = true;
        changed.expanded = true;
        changed.collapsed = true;
        changed.traversed = true;
        changed.focused = true;
        QAccessibleStateChangeEvent e(object, changed);
        e.setChild(child);
        QAccessible::updateAccessibility(&e);
        break;
    }
    case EVENT_OBJECT_VALUECHANGE: {
        QAccessibleEvent e(object, QAccessible::VisibleDataChanged);
        e.setChild(child);
        QAccessible::updateAccessibility(&e);
        break;
    }
    default:
        break;
    }
}

void win32::PostAccessibleAction(HWND hwnd, std::function<void()> action)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [hwnd, action = std::move(action)] {
        if (IsWindow(hwnd))
            action();
    });
}
