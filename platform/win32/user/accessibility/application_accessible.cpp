// The application's accessible object, the root a screen reader starts from. Qt's own leaves
// popup windows out of it; the system menu is one, and a reader must find the open menu there.

#include "accessible_factory.h"

#include <QAccessibleObject>
#include <QGuiApplication>
#include <QWindow>

namespace win32::user {

namespace {

// The top-level windows' objects in Qt's order; a popup only while it is shown.
QObjectList TopLevelObjects()
{
    QObjectList list;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->type() == Qt::Desktop || (w->type() == Qt::Popup && !w->isVisible()))
            continue;
        if (QAccessibleInterface* root = w->accessibleRoot())
            if (root->object())
                list.append(root->object());
    }
    return list;
}

class ApplicationAccessible : public QAccessibleObject
{
public:
    ApplicationAccessible() : QAccessibleObject(qApp) {}

    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return int(TopLevelObjects().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QObjectList list = TopLevelObjects();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index))
                                                 : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(TopLevelObjects().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        QWindow* w = QGuiApplication::focusWindow();
        return w ? w->accessibleRoot() : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QGuiApplication::applicationName();
        if (t == QAccessible::Description)
            return QGuiApplication::applicationFilePath();
        return QString();
    }
    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return QAccessible::State(); }
};

} // namespace

QAccessibleInterface* NewApplicationAccessible()
{
    return new ApplicationAccessible;
}

} // namespace win32::user
