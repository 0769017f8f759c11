#pragma once

// What screen readers see of the windows. Every window has an accessible object in Qt's
// accessibility framework, which carries it to the desktop's bus (AT-SPI on Linux):
//
// - A window supplies its own object by answering WM_GETOBJECT (lParam OBJID_CLIENT) with a
//   QAccessibleInterface* made with new; Qt's accessibility then owns it. The answer is asked for
//   once per widget, again after the window is subclassed (its procedure changes).
// - A window that does not answer gets the layer's object: its role from its class and style, its
//   name from its window text or its label (see AccessibleLabel), its state from the control.
//   Qt's own controls (check boxes, push buttons, edits) keep Qt's objects, named by the label
//   where they have no text of their own.
// - NotifyWinEvent announces changes: focus moving to a window or to one of its children (idChild
//   1-based, as Win32 counts them), a name, state or value change. DefWindowProc's WM_SETTEXT
//   announces the name change itself.

#include "win32/user.h"

#include <QAccessibleWidget>
#include <QString>

#include <functional>

constexpr UINT WM_GETOBJECT = 0x003D;

constexpr LONG OBJID_WINDOW = 0;
constexpr LONG OBJID_CLIENT = -4;
constexpr LONG CHILDID_SELF = 0;

constexpr DWORD EVENT_OBJECT_FOCUS = 0x8005;
constexpr DWORD EVENT_OBJECT_SELECTION = 0x8006;
constexpr DWORD EVENT_OBJECT_STATECHANGE = 0x800A;
constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

namespace win32 {

// The label a screen reader names a control by when it has no text of its own: the static text
// just before it among its siblings (in template order), else the caption of the group box that
// encloses it; mnemonic '&' removed. Empty when there is neither.
QString AccessibleLabel(HWND hwnd);

// A window's text as a screen reader reads it: '&' mnemonics removed (unless the static has
// SS_NOPREFIX), line breaks as "\n".
QString AccessibleText(HWND hwnd);

// Gives a window a name of its own, for controls whose text does not say what they do (a glyph
// button showing "+"). Kept by the window's widget; an empty name gives back the default.
void SetAccessibleName(HWND hwnd, const QString& name);

// The layer's own accessible object for a window. A window class that wants the default with a few
// answers changed derives from it and returns one from its WM_GETOBJECT handler. It reads the
// window at every call, so style, text and state changes show at once. Push buttons press, check
// boxes and radio buttons toggle, through BM_CLICK posted as a click would be.
//
// Its place in the tree: a group box holds the controls it encloses (the nearest group box before
// a control among its siblings whose rectangle contains the control's), a dialog the rest; hit
// tests answer the child under the point, a control before the group box whose edge it sits on.
// Qt's own object of a multi-line edit keeps the widget's parent: such a control is never put in a
// group box.
class WindowAccessible : public QAccessibleWidget
{
public:
    WindowAccessible(QWidget* widget, HWND hwnd);

    HWND hwnd() const { return m_hwnd; }

    QAccessibleInterface* parent() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    // Whether the children come from the window table (a group box, a window with child windows)
    // rather than from Qt's widgets.
    bool usesWindowTree() const;

    HWND m_hwnd;
};

// Runs `action` from the event loop, not inside the screen reader's call, as Win32 posts a default
// action: an action that opens a modal loop must not hold up the reader's request. Dropped when
// `hwnd` is gone by then.
void PostAccessibleAction(HWND hwnd, std::function<void()> action);

} // namespace win32
