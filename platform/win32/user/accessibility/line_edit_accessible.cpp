// The single-line edit control's accessible object: Qt's line edit as readers know it (text,
// caret, selection, editing), in its place in the window tree.

#include "accessible_factory.h"

#include "../line_edit.h"

#include "win32/accessibility.h"

#include <QAccessibleEditableTextInterface>
#include <QFontMetrics>

namespace win32::user {

namespace {

// Presents a single-line edit to screen readers as editable text, on top of the general window
// object, which still answers for the name and the place in the tree. Readers get at the text and
// editing methods through interface_cast. What they read comes from shown(), which hides a
// password, while edits work on the real text. Inserting and deleting are both replacements, and a
// replacement leaves a read-only field alone. Ranges run from start up to, but not including, end.
class LineEditAccessible : public WindowAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    LineEditAccessible(LineEdit* edit, HWND hwnd) : WindowAccessible(edit, hwnd) {}

    // The static cast holds because the constructor accepts nothing but a LineEdit.
    LineEdit* edit() const { return static_cast<LineEdit*>(widget()); }

    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s = WindowAccessible::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.multiLine = false;
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return WindowAccessible::text(t);
    }
    // A value for a writable field replaces its whole text; everything else, a value for a
    // read-only field included, goes to the base class.
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setText(text);
        else
            WindowAccessible::setText(t, text);
    }
    // Each interface is a separate base with its own address inside the object. The cast must come
    // before the conversion to void*, or the caller would use the wrong virtual table.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return WindowAccessible::interface_cast(type);
    }

    // Text.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // A line edit has at most one selection, so any index but 0 reports the empty range 0, 0.
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    // QLineEdit wants a length, not an end: the range 2 to 5 becomes start 2, length 3.
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QString s = shown();
        if (offset < 0 || offset >= s.size())
            return QRect();
        // The caret's place tells how far the text is scrolled; cursorRect() is a box reaching 5
        // pixels to the caret's left (Qt's line control).
        const QFontMetrics fm(edit()->font());
        const int caretX = edit()->caretRect().left() + 5;
        // Measures from the caret, so scrolling is already accounted for. With 8-pixel characters
        // and the caret at offset 3 and x = 40, offset 5 lies at 40 + 40 - 24 = 56.
        const int x = caretX + fm.horizontalAdvance(s.left(offset)) -
                      fm.horizontalAdvance(s.left(edit()->cursorPosition()));
        const int width = fm.horizontalAdvance(s.mid(offset, 1));
        const QRect line = edit()->caretRect();
        // Accessible rectangles are in screen coordinates, hence the mapping.
        return QRect(edit()->mapToGlobal(QPoint(x, line.top())), QSize(width, line.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->mapFromGlobal(point);
        return edit()->rect().contains(local) ? edit()->cursorPositionAt(local) : -1;
    }
    // A line edit scrolls to keep its caret in view, so moving the caret does the scrolling, and
    // the caret stays there.
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    // Plain text: one run without attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }

    // Editing.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        if (edit()->isReadOnly())
            return;
        // Starts from the real text, since writing back shown() would turn a password into its
        // dots.
        QString s = edit()->text();
        // Replacing 1 to 3 of "abcdef" with "X" gives "aXdef" and puts the caret at 2.
        s.replace(start, end - start, text);
        edit()->setText(s);
        // Must follow setText, which moves the caret to the end.
        edit()->setCursorPosition(start + int(text.size()));
    }

private:
    // What the reader is given: a password field's dots, not its characters.
    QString shown() const
    {
        return edit()->echoMode() == QLineEdit::Normal ? edit()->text() : edit()->displayText();
    }
};

} // namespace

QAccessibleInterface* NewLineEditAccessible(QWidget* widget, HWND hwnd)
{
    auto* edit = dynamic_cast<LineEdit*>(widget);
    return edit ? new LineEditAccessible(edit, hwnd) : nullptr;
}

} // namespace win32::user
