#pragma once

// The single-line edit control's widget. An edit control takes Ctrl+Home and Ctrl+End (with Shift,
// selecting) to its text's start and end, as a one-line entry does on the Linux desktops; Qt's own
// line edit leaves those keys unused.

#include <QKeyEvent>
#include <QLineEdit>

namespace win32::user {

class LineEdit : public QLineEdit
{
public:
    LineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

    // The caret's box, for the screen reader's character positions.
    QRect caretRect() const { return cursorRect(); }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
        if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) &&
            (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
            const bool mark = mods & Qt::ShiftModifier;
            if (e->key() == Qt::Key_Home)
                home(mark);
            else
                end(mark);
            e->accept();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};

} // namespace win32::user
