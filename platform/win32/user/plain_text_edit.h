#pragma once

// The multi-line edit control's widget: a plain-text editor whose side margins can be set apart
// (EM_SETMARGINS), as a Win32 edit control's can.

#include <QPlainTextEdit>

namespace win32::user {

class PlainTextEdit : public QPlainTextEdit
{
public:
    explicit PlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) { document()->setDocumentMargin(1); }

    // A negative value keeps that side as it is.
    void setSideMargins(int left, int right)
    {
        QMargins m = viewportMargins();
        setViewportMargins(left >= 0 ? left : m.left(), 0, right >= 0 ? right : m.right(), 0);
    }
};

} // namespace win32::user
