// The hyperlink label for screen readers: a link named by its text, described by its target, that
// says whether it was visited, and whose press does what a click does.

#include "controls/linklabel/link_label.h"

#include "win32/accessibility.h"
#include "win32/text.h"

#include <QAccessibleActionInterface>

// Presents the label to Qt's accessibility layer as a single link. OnGetObject creates the object
// over the label's widget, and the queries then read the label's text, target and hot and visited
// flags at the time of each call. The object stores no label pointer: Label() finds it again from
// the window handle, and callers handle null.
class CLinkLabelAccessible : public win32::WindowAccessible, public QAccessibleHyperlinkInterface
{
public:
    CLinkLabelAccessible(QWidget* pWidget, CLinkLabel* pLabel)
        : WindowAccessible(pWidget, pLabel->GetSafeHwnd())
    {
    }

    QAccessible::Role role() const override { return QAccessible::Link; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return anchorTarget();
        return WindowAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = WindowAccessible::state();
        s.linked = true;
        if (const CLinkLabel* p = Label()) {
            s.traversed = p->m_bVisited != FALSE;
            s.hotTracked = p->m_bHot != FALSE;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters because the result is a void pointer: it must point at the hyperlink
        // base, which is not the first base, so plain `this` would be wrong.
        if (type == QAccessible::HyperlinkInterface)
            return static_cast<QAccessibleHyperlinkInterface*>(this);
        return WindowAccessible::interface_cast(type);
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    // A click reaches the label as the static's STN_CLICKED, reflected from its parent.
    void doAction(const QString& actionName) override
    {
        if (actionName != QAccessibleActionInterface::pressAction())
            return;
        // The lambda copies the handle, so it never touches this object when it runs.
        HWND hWnd = hwnd();
        win32::PostAccessibleAction(hWnd, [hWnd] {
            if (HWND hParent = ::GetParent(hWnd))
                ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(WORD(::GetDlgCtrlID(hWnd)), STN_CLICKED),
                               LPARAM(hWnd));
        });
    }

    QString anchor() const override { return text(QAccessible::Name); }
    QString anchorTarget() const override
    {
        const CLinkLabel* p = Label();
        return p ? win32::DecodeAnsi(static_cast<LPCTSTR>(p->m_strUrl), -1) : QString();
    }
    int startIndex() const override { return 0; }
    // The whole text is the link: "Home" spans 0 to 4.
    int endIndex() const override { return int(anchor().size()); }
    bool isValid() const override { return WindowAccessible::isValid() && Label(); }

private:
    const CLinkLabel* Label() const
    {
        // Null once the handle is no longer attached to a CWnd, or belongs to another class.
        return dynamic_cast<const CLinkLabel*>(CWnd::FromHandlePermanent(hwnd()));
    }
};

LRESULT CLinkLabel::OnGetObject(WPARAM, LPARAM lParam)
{
    auto* pWidget = static_cast<QWidget*>(win32::WidgetOfWindow(m_hWnd));
    // Object ids are negative 32-bit values: narrowing makes 0xFFFFFFFC and its sign-extended form
    // both compare as -4.
    if (LONG(lParam) != OBJID_CLIENT || !pWidget)
        return Default();
    return LRESULT(new CLinkLabelAccessible(pWidget, this));
}
