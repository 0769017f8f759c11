// A MarkupLabel as a screen reader sees it: a text object whose text is the line's words (tags
// gone, entities as their characters), with the link the last paint drew as a child of role link,
// named by its words, described by its target, whose action does what a click does.

#include "markup_label_private.h"

#include "win32/link_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>

namespace {

MarkupLabelPrivate* PrivateOf(MarkupLabel* label)
{
    return MarkupLabelPrivate::of(label);
}

// Holds no copy of the link but asks the label on each call, so one object serves whatever link
// the label has at that moment. The QPointer turns null when the widget is destroyed, and the
// methods check it before they use it.
class LabelLinkAccessible : public win32::LinkAccessible
{
public:
    LabelLinkAccessible(QAccessibleInterface* label, MarkupLabel* widget)
        : win32::LinkAccessible(label), m_widget(widget)
    {
    }

    bool isValid() const override { return m_widget && m_widget->hasLink(); }
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_widget->linkRect();
        // linkRect() is in the label's own coordinates, while accessibility rectangles are in
        // screen coordinates. Only the corner is mapped; the size carries over. A 40 by 12 link at
        // (10, 2) in a label whose corner is at (100, 200) on screen gives (110, 202), 40 by 12.
        return QRect(m_widget->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.linked = true;
        s.focusable = true;
        // The link is no widget and cannot take Qt focus itself, so the label's focus stands for
        // it.
        s.focused = m_widget && m_widget->hasFocus();
        s.invisible = !isValid();
        return s;
    }
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction() || !m_widget)
            return;
        // A reader's call is answered first; the host's slot runs after, from the event loop.
        QPointer<MarkupLabel> widget = m_widget;
        // The label may be destroyed before the event loop gets to this call, so the lambda
        // carries its own QPointer and tests it again.
        QMetaObject::invokeMethod(
            widget,
            [widget] {
                if (widget)
                    widget->activateLink();
            },
            Qt::QueuedConnection);
    }

    QString anchor() const override
    {
        int start = 0, end = 0;
        // The end is exclusive: in "See the guide now" with start 4 and end 13, mid(4, 9) gives
        // "the guide". With the widget gone, both stay 0 and the result is empty.
        const QString shown = m_widget ? PrivateOf(m_widget)->shownText(&start, &end) : QString();
        return shown.mid(start, end - start);
    }
    QString anchorTarget() const override { return m_widget ? m_widget->linkTarget() : QString(); }
    int startIndex() const override
    {
        int start = 0;
        if (m_widget)
            PrivateOf(m_widget)->shownText(&start, nullptr);
        return start;
    }
    int endIndex() const override
    {
        int end = 0;
        if (m_widget)
            PrivateOf(m_widget)->shownText(nullptr, &end);
        return end;
    }

private:
    QPointer<MarkupLabel> m_widget;
};

// The label's own interface, which is both a widget and a text interface. It owns one
// LabelLinkAccessible for its whole life and shows it as a child only while the label has a link.
class LabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit LabelAccessible(MarkupLabel* label) : QAccessibleWidget(label, QAccessible::StaticText)
    {
        // Registering hands the object to Qt's accessibility cache, so only its id is kept here
        // and child() looks it up by that id.
        m_link = QAccessible::registerAccessibleInterface(new LabelLinkAccessible(this, label));
    }
    // The link was given this object as its label, so it must not outlive it.
    ~LabelAccessible() override { QAccessible::deleteAccessibleInterface(m_link); }

    MarkupLabel* label() const { return static_cast<MarkupLabel*>(widget()); }
    QString shown() const { return PrivateOf(label())->shownText(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? shown() : name;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    // childCount(), child() and indexOfChild() all test hasLink(), so that they agree on whether
    // the child exists. Change them together.
    int childCount() const override { return label()->hasLink() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && label()->hasLink() ? QAccessible::accessibleInterface(m_link) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == QAccessible::accessibleInterface(m_link) && label()->hasLink() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // child(0) is null without a link; otherwise the link's rectangle is in screen
        // coordinates, as x and y are.
        QAccessibleInterface* link = child(0);
        return link && link->rect().contains(x, y) ? link : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is the second base, at another address than the
        // first, and a void pointer loses the type that would correct it later.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the shown words, no caret and no selection.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = offset;
        *end = offset;
        return QString();
    }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QAccessible::Id m_link = 0;
};

QAccessibleInterface* LabelFactory(const QString& className, QObject* object)
{
    // Qt asks for each class of the object's ancestry, its own first: answering only at
    // "MarkupLabel" leaves a subclass with an interface of its own to that interface.
    if (className != QLatin1String("MarkupLabel"))
        return nullptr;
    // Qt takes over the new interface; the null answer below lets it go on to other factories.
    if (auto* label = qobject_cast<MarkupLabel*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

} // namespace

namespace orvane_markup {

void InstallLabelAccessibility()
{
    // The static's initializer runs on the first call only, so later calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&LabelFactory);
        return true;
    }();
    (void)installed;
}

void AnnounceLabelText(MarkupLabel* label)
{
    if (!QAccessible::isActive())
        return;
    // The shown words serve as the accessible name when the host set none, so new words are
    // reported as a changed name.
    QAccessibleEvent e(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
}

} // namespace orvane_markup
