// The EDIT class: a QLineEdit, or with ES_MULTILINE a wrapping plain-text editor. Positions at the
// interface are byte offsets in the program's strings, as for an ANSI edit control.

#include "plain_text_edit.h"
#include "window_record.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <cstring>

namespace win32::user {

namespace {

// Gives the text as the program sees it: the editor's "a\nb" comes out as "a\r\nb", four
// characters instead of three.
QString TextOf(QWidget* widget)
{
    if (auto* l = qobject_cast<QLineEdit*>(widget))
        return l->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(widget))
        return t->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return {};
}

// Multi-line text keeps "\r\n" line ends at the interface and '\n' inside the editor.
QString EditorText(const QString& s)
{
    return QString(s).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Adds up the ANSI size of each character until the offset is reached. An offset inside a
// multi-byte character moves on to the next one: if the first takes two bytes, offset 1 gives
// index 1. Negative offsets, and those past the end, give the text's length.
int ByteToChar(const QString& text, int bytes)
{
    if (bytes < 0)
        return int(text.size());
    int used = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (used >= bytes)
            return i;
        // A surrogate pair is converted as a unit and then stepped over whole, since half a pair
        // is no character and the result must not fall between the halves.
        used += int(ToAnsi(text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1)).size());
        if (text.at(i).isHighSurrogate())
            ++i;
    }
    return int(text.size());
}

// The way back from ByteToChar: the ANSI size of everything before the position.
int CharToByte(const QString& text, int chars)
{
    return int(ToAnsi(text.left(chars)).size());
}

// Positions are in Qt characters, with start never after end. Without a selection both are the
// caret, so callers need no separate case.
void GetSelection(QWidget* widget, int& start, int& end)
{
    start = end = 0;
    if (auto* l = qobject_cast<QLineEdit*>(widget)) {
        if (l->hasSelectedText()) {
            start = l->selectionStart();
            end = start + int(l->selectedText().size());
        } else {
            start = end = l->cursorPosition();
        }
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor c = t->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    }
}

void SetSelection(QWidget* widget, int start, int end)
{
    if (auto* l = qobject_cast<QLineEdit*>(widget)) {
        // An empty selection needs the explicit caret move below; otherwise the caret ends up at
        // the selection's end.
        l->setSelection(start, end - start);
        if (start == end)
            l->setCursorPosition(start);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(widget)) {
        QTextCursor c = t->textCursor();
        c.setPosition(start);
        // The first setPosition drops the anchor at start; KeepAnchor then moves only the caret
        // and so spans the selection.
        c.setPosition(end, QTextCursor::KeepAnchor);
        t->setTextCursor(c);
    }
}

} // namespace

// Reads take the live text from the widget, because typing changes it there; offsets are converted
// between bytes and Qt characters on the way in and out.
LRESULT EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Window* w = Find(hwnd);
    if (!w)
        return 0;
    QWidget* widget = w->widget;
    auto* line = qobject_cast<QLineEdit*>(widget);
    auto* multi = qobject_cast<QPlainTextEdit*>(widget);
    switch (msg) {
    case WM_SETTEXT: {
        QString text = FromAnsi(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        // Stored before the widget changes: a changed text fires textChanged at once, and the
        // parent may handle EN_UPDATE and EN_CHANGE before setText returns. A null pointer counts
        // as empty text.
        w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        if (line) {
            // A new text shows from its start, caret there and nothing selected; Qt leaves the
            // caret at the end.
            line->setText(text);
            line->setCursorPosition(0);
        } else if (multi) {
            multi->setPlainText(EditorText(text));
        }
        return TRUE;
    }
    case WM_GETTEXT: {
        std::string text = ToAnsi(TextOf(widget));
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0)
            return 0;
        // wParam counts the terminating zero. With a buffer of 5, "abcdefg" is cut to "abcd" plus
        // the zero, and 4 is returned. The zero size refused above would otherwise wrap around
        // here.
        size_t n = std::min<size_t>(text.size(), size_t(wParam) - 1);
        std::memcpy(out, text.data(), n);
        out[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        // Counted in ANSI bytes with "\r\n" line ends and without the terminating zero, so a
        // buffer for WM_GETTEXT needs one byte more.
        return LRESULT(ToAnsi(TextOf(widget)).size());
    case EM_GETSEL: {
        int s, e;
        GetSelection(widget, s, e);
        QString text = line ? line->text() : multi ? multi->toPlainText() : QString();
        DWORD bs = DWORD(CharToByte(text, s)), be = DWORD(CharToByte(text, e));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = bs;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = be;
        // The packed result keeps only 16 bits of each offset; larger ones come back whole only
        // through the pointers, either of which may be null.
        return MAKELONG(WORD(bs), WORD(be));
    }
    case EM_SETSEL: {
        QString text = line ? line->text() : multi ? multi->toPlainText() : QString();
        int start = int(std::intptr_t(wParam)), end = int(lParam);
        if (start == -1) {
            // -1 as the start removes the selection and keeps the caret.
            int s, e;
            GetSelection(widget, s, e);
            SetSelection(widget, e, e);
            return 0;
        }
        int cs = ByteToChar(text, start), ce = ByteToChar(text, end);
        // The ends may arrive in either order and are sorted. An end of -1 becomes the text's
        // length, so 0 and -1 select everything.
        SetSelection(widget, std::min(cs, ce), std::max(cs, ce));
        return 0;
    }
    case EM_REPLACESEL: {
        QString text = FromAnsi(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
        if (line)
            line->insert(text);
        else if (multi)
            multi->insertPlainText(EditorText(text));
        return 0;
    }
    case EM_SETREADONLY:
        if (line)
            line->setReadOnly(wParam != 0);
        if (multi)
            multi->setReadOnly(wParam != 0);
        // The record's style follows the widget, so code that reads ES_READONLY from it sees the
        // current state.
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
        return TRUE;
    case EM_SETMARGINS: {
        // -1 marks a side the caller did not name. With EC_LEFTMARGIN alone and lParam MAKELONG(4,
        // 9), left is 4 and the 9 is ignored, so a single-line field keeps its right margin.
        int left = (wParam & EC_LEFTMARGIN) ? LOWORD(lParam) : -1;
        int right = (wParam & EC_RIGHTMARGIN) ? HIWORD(lParam) : -1;
        if (line) {
            QMargins m = line->textMargins();
            line->setTextMargins(left >= 0 ? left : m.left(), m.top(), right >= 0 ? right : m.right(),
                                 m.bottom());
        } else if (auto* t = dynamic_cast<PlainTextEdit*>(widget)) {
            t->setSideMargins(left, right);
        }
        return 0;
    }
    case EM_LIMITTEXT:
        // Zero asks for the default limit, which is also QLineEdit's own.
        if (line)
            line->setMaxLength(wParam ? int(wParam) : 32767);
        return 0;
    case WM_COPY:
        if (line)
            line->copy();
        if (multi)
            multi->copy();
        return 0;
    case WM_PASTE:
        if (line)
            line->paste();
        if (multi)
            multi->paste();
        return 0;
    case WM_CLEAR:
        // Without a selection del() would delete the character after the caret, while WM_CLEAR
        // must then do nothing. removeSelectedText below already does nothing in that case.
        if (line && line->hasSelectedText())
            line->del();
        if (multi)
            multi->textCursor().removeSelectedText();
        return 0;
    case WM_GETDLGCODE:
        // DLGC_WANTARROWS keeps the dialog from using arrows to change focus. A multi-line editor
        // with ES_WANTRETURN claims all keys, so Enter starts a new line; without that style Enter
        // goes to the dialog's default button.
        return DLGC_WANTCHARS | DLGC_WANTARROWS |
               (multi && (w->style & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
    default:
        break;
    }
    if (IsControlInput(msg))
        return ControlInputDefault(hwnd, msg, wParam, lParam);
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

} // namespace win32::user
