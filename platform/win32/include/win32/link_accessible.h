#pragma once

// A link inside a line of text as a screen reader sees it: a childless object of role link, named
// by its words and described by its target, with one action, a press, that does what a click does.
// A drawn line's accessible object makes one its child; the line says where the link is, whether it
// is there at all and what its press does.

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace win32 {

class LinkAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleHyperlinkInterface
{
public:
    explicit LinkAccessible(QAccessibleInterface* line) : m_line(line) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_line->window(); }
    QAccessibleInterface* parent() const override { return m_line; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return anchor();
        if (t == QAccessible::Description)
            return anchorTarget();
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::HyperlinkInterface)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        return nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAccessibleInterface* m_line;
};

} // namespace win32
