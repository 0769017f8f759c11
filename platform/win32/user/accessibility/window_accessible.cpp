// The layer's accessible object of a window: role from class and style, name from text or label,
// state from the control.

#include "accessible_tree.h"

#include "../dialog_state.h"
#include "../window_record.h"

#include "win32/accessibility.h"

#include <QAccessibleActionInterface>

#include <algorithm>
#include <vector>

namespace win32 {

namespace {

using user::Find;
using user::IsClass;
using user::Window;

// Answers a screen reader's questions about one of the layer's windows. The window is looked up by
// its handle again for each answer, so one that has gone yields a neutral reply or Qt's own. Class
// and style decide the role, the states and the offered actions. Parent and children follow the
// accessible tree, in which a group box holds the controls it frames, and Qt's widget tree serves
// where that one does not apply. Presses and toggles are posted as button clicks.
DWORD ButtonType(const Window& w)
{
    return w.style & BS_TYPEMASK;
}

// Button types are numbers, not flags, so they are compared whole: BS_AUTOCHECKBOX is 3, which has
// the bits of both BS_DEFPUSHBUTTON (1) and BS_CHECKBOX (2). The class is checked too, as other
// classes use these style bits for other things.
bool IsCheckBox(const Window& w)
{
    const DWORD t = ButtonType(w);
    return IsClass(w, "BUTTON") &&
           (t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE);
}

bool IsRadioButton(const Window& w)
{
    const DWORD t = ButtonType(w);
    return IsClass(w, "BUTTON") && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON);
}

bool IsPushButton(const Window& w)
{
    const DWORD t = ButtonType(w);
    return IsClass(w, "BUTTON") && (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW);
}

// An icon static's text names its resource ("#128"), and no label names an image: an image is
// named only when it is given a name.
bool IsImage(const Window& w)
{
    return IsClass(w, "STATIC") && (w.style & SS_TYPEMASK) == SS_ICON;
}

// Asking Qt, not creating an object here, gives the one it already holds for the widget, or lets
// the factory make it.
QAccessibleInterface* ObjectOfWindow(HWND hwnd)
{
    const Window* w = Find(hwnd);
    return w && w->widget ? QAccessible::queryAccessibleInterface(w->widget.data()) : nullptr;
}

} // namespace

WindowAccessible::WindowAccessible(QWidget* widget, HWND hwnd) : QAccessibleWidget(widget), m_hwnd(hwnd) {}

// A group box counts even without child windows, since the controls it holds are its siblings. The
// child methods all ask this first and so agree on which tree they describe.
bool WindowAccessible::usesWindowTree() const
{
    const Window* w = Find(m_hwnd);
    return w && (user::IsAccessibleGroup(m_hwnd) || !w->children.empty());
}

QAccessibleInterface* WindowAccessible::parent() const
{
    if (HWND p = user::AccessibleParentOf(m_hwnd))
        if (QAccessibleInterface* iface = ObjectOfWindow(p))
            return iface;
    // A top-level window has no parent in the window tree; Qt's answer serves there.
    return QAccessibleWidget::parent();
}

int WindowAccessible::childCount() const
{
    return usesWindowTree() ? int(user::AccessibleChildrenOf(m_hwnd).size())
                            : QAccessibleWidget::childCount();
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    if (!usesWindowTree())
        return QAccessibleWidget::child(index);
    // The list is built anew on each call, so an index is good only until the windows change.
    const std::vector<HWND> children = user::AccessibleChildrenOf(m_hwnd);
    return index >= 0 && index < int(children.size()) ? ObjectOfWindow(children[std::size_t(index)])
                                                      : nullptr;
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!usesWindowTree())
        return QAccessibleWidget::indexOfChild(child);
    if (!child || !child->object())
        return -1;
    const std::vector<HWND> children = user::AccessibleChildrenOf(m_hwnd);
    // Searches the same list that child() indexes, so the two are inverses while the windows stay
    // as they are.
    const auto it = std::find(children.begin(), children.end(), user::HandleOf(child->object()));
    return it == children.end() ? -1 : int(it - children.begin());
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    if (!usesWindowTree())
        return QAccessibleWidget::childAt(x, y);
    // A control on a group box's edge is the one pointed at, not the group beside it.
    QAccessibleInterface* group = nullptr;
    // The first visible control containing the point wins; a group box is only remembered until
    // the others have been tried. Controls inside a group are not in this list, so the reader
    // finds them by asking the returned group in turn.
    for (HWND c : user::AccessibleChildrenOf(m_hwnd)) {
        const Window* cw = Find(c);
        if (!cw || !cw->widget || !cw->widget->isVisible())
            continue;
        QAccessibleInterface* iface = ObjectOfWindow(c);
        if (!iface || !iface->rect().contains(x, y))
            continue;
        if (!user::IsAccessibleGroup(c))
            return iface;
        if (!group)
            group = iface;
    }
    return group;
}

QAccessible::Role WindowAccessible::role() const
{
    const Window* w = Find(m_hwnd);
    if (!w)
        return QAccessible::NoRole;
    // Comes before the class tests: a window without a parent is a dialog or a plain window
    // whatever its class.
    if (!w->parent)
        return user::IsDialog(*w) ? QAccessible::Dialog : QAccessible::Window;
    if (IsClass(*w, "BUTTON")) {
        if (ButtonType(*w) == BS_GROUPBOX)
            return QAccessible::Grouping;
        if (IsCheckBox(*w))
            return QAccessible::CheckBox;
        if (IsRadioButton(*w))
            return QAccessible::RadioButton;
        return QAccessible::Button;
    }
    if (IsClass(*w, "STATIC"))
        return IsImage(*w) ? QAccessible::Graphic : QAccessible::StaticText;
    if (IsClass(*w, "EDIT"))
        return QAccessible::EditableText;
    return QAccessible::Client;
}

QString WindowAccessible::text(QAccessible::Text t) const
{
    const Window* w = Find(m_hwnd);
    if (!w)
        return QString();
    switch (t) {
    case QAccessible::Name: {
        // A name set on the widget wins over everything, and is the only way an image gets one.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (IsImage(*w))
            return QString();
        QString own = AccessibleText(m_hwnd);
        // Only a child window with no text of its own goes on to look for a label.
        if (!own.isEmpty() || !w->parent)
            return own;
        return AccessibleLabel(m_hwnd);
    }
    case QAccessible::Description:
        return widget()->accessibleDescription();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State WindowAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const Window* w = Find(m_hwnd);
    if (!w)
        return s;
    if (IsCheckBox(*w) || IsRadioButton(*w)) {
        s.checkable = true;
        s.checked = SendMessageA(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    if (IsPushButton(*w)) {
        s.defaultButton = ButtonType(*w) == BS_DEFPUSHBUTTON;
        // BM_GETSTATE returns several bits at once, hence the mask: a pushed button with the focus
        // gives 4 + 8 = 12, and 12 & 4 is not zero.
        s.pressed = (SendMessageA(m_hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
    }
    if (!w->parent && w->dialog && w->dialog->modal)
        s.modal = true;
    // Labels and frames take no keyboard focus, whatever Qt reported for the widget above.
    if (IsClass(*w, "STATIC") || (IsClass(*w, "BUTTON") && ButtonType(*w) == BS_GROUPBOX))
        s.focusable = false;
    return s;
}

QStringList WindowAccessible::actionNames() const
{
    // The control's own action first (a reader's default), then Qt's (the focus).
    const Window* w = Find(m_hwnd);
    if (w && IsPushButton(*w))
        return QStringList{QAccessibleActionInterface::pressAction()} + QAccessibleWidget::actionNames();
    if (w && (IsCheckBox(*w) || IsRadioButton(*w)))
        return QStringList{QAccessibleActionInterface::toggleAction()} + QAccessibleWidget::actionNames();
    return QAccessibleWidget::actionNames();
}

void WindowAccessible::doAction(const QString& actionName)
{
    if (actionName == QAccessibleActionInterface::pressAction() ||
        actionName == QAccessibleActionInterface::toggleAction()) {
        // The lambda keeps the handle and not this object, which may be deleted before the posted
        // action runs.
        HWND hwnd = m_hwnd;
        // BM_CLICK has the control act as if clicked, so its parent is notified as well. Posting
        // it lets the reader's call return first, even if the click opens a modal dialog.
        PostAccessibleAction(hwnd, [hwnd] { SendMessageA(hwnd, BM_CLICK, 0, 0); });
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

} // namespace win32
