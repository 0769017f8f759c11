// Names for screen readers: a window's own text, or the label that stands for it.

#include "../window_record.h"

#include "win32/accessibility.h"

#include <algorithm>

namespace win32 {

namespace {

using user::Find;
using user::IsClass;
using user::Window;

// Only statics that draw text can name a neighbour, so an icon or a frame placed just before a
// control is not taken for its label. The mask removes flags such as SS_NOTIFY before the type is
// compared.
bool IsTextStatic(const Window& w)
{
    if (!IsClass(w, "STATIC"))
        return false;
    const DWORD type = w.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

bool IsGroupBox(const Window& w)
{
    return IsClass(w, "BUTTON") && (w.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// "&&" stands for one '&'; a single '&' marks the mnemonic and is not read.
QString StripMnemonic(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // At a '&' with a character after it the index steps on and that character is added whatever
    // it is, so "Save && E&xit" gives "Save & Exit". A '&' at the very end is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

QRect GeometryOf(const Window& w)
{
    return w.widget ? w.widget->geometry() : QRect();
}

} // namespace

QString AccessibleText(HWND hwnd)
{
    const Window* w = Find(hwnd);
    if (!w)
        return QString();
    QString text = user::FromAnsi(w->text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // SS_NOPREFIX is tested only for a static, because the same bit has another meaning in a
    // button's style.
    const bool noPrefix = IsClass(*w, "STATIC") && (w->style & SS_NOPREFIX);
    const bool ownText = IsClass(*w, "BUTTON") || IsClass(*w, "STATIC");
    return ownText && !noPrefix ? StripMnemonic(text) : text;
}

QString AccessibleLabel(HWND hwnd)
{
    const Window* w = Find(hwnd);
    const Window* p = w ? Find(w->parent) : nullptr;
    if (!p)
        return QString();
    const auto& siblings = p->children;
    const auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    if (it == siblings.end())
        return QString();
    // The window directly before wins, even when its text is empty; the group box search then does
    // not run.
    if (it != siblings.begin())
        if (const Window* before = Find(*(it - 1)); before && IsTextStatic(*before))
            return AccessibleText(before->hwnd);
    // No static just before it: the nearest group box before it that encloses it.
    const QRect rc = GeometryOf(*w);
    // The step back comes before the read, so the first sibling is still tested and the window
    // itself is not. Siblings share their parent's coordinates, so the rectangles compare
    // directly; a window without a widget has a null rectangle, which neither contains nor is
    // contained.
    for (auto i = it; i != siblings.begin();) {
        --i;
        const Window* s = Find(*i);
        if (s && IsGroupBox(*s) && GeometryOf(*s).contains(rc))
            return AccessibleText(s->hwnd);
    }
    return QString();
}

void SetAccessibleName(HWND hwnd, const QString& name)
{
    if (Window* w = Find(hwnd); w && w->widget)
        w->widget->setAccessibleName(name);
}

} // namespace win32
