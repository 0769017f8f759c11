// Where a window stands in the tree a screen reader walks: a group box holds the controls it
// encloses, as a frame does in the other toolkits, though Win32 makes them its siblings.

#include "accessible_tree.h"

#include "../window_record.h"

#include <algorithm>

namespace win32::user {

namespace {

bool IsGroupBoxWindow(const Window& w)
{
    return IsClass(w, "BUTTON") && (w.style & BS_TYPEMASK) == BS_GROUPBOX;
}

QRect GeometryOf(const Window& w)
{
    return w.widget ? w.widget->geometry() : QRect();
}

} // namespace

bool IsAccessibleGroup(HWND hwnd)
{
    const Window* w = Find(hwnd);
    return w && w->parent && IsGroupBoxWindow(*w);
}

HWND AccessibleGroupOf(HWND hwnd)
{
    const Window* w = Find(hwnd);
    const Window* p = w ? Find(w->parent) : nullptr;
    // Qt's own object of a multi-line edit answers the widget's parent, and the tree must agree.
    if (!p || w->kind == WidgetKind::TextEdit)
        return nullptr;
    const auto& siblings = p->children;
    const auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    const QRect rc = GeometryOf(*w);
    if (rc.isEmpty())
        return nullptr;
    // The nearest group box before it that encloses it is the innermost one: a template lists a
    // group box before what it holds.
    for (auto i = it; i != siblings.begin();) {
        --i;
        const Window* s = Find(*i);
        if (s && IsGroupBoxWindow(*s) && GeometryOf(*s).contains(rc))
            return s->hwnd;
    }
    return nullptr;
}

HWND AccessibleParentOf(HWND hwnd)
{
    const Window* w = Find(hwnd);
    if (!w || !w->parent)
        return nullptr;
    HWND group = AccessibleGroupOf(hwnd);
    return group ? group : w->parent;
}

std::vector<HWND> AccessibleChildrenOf(HWND hwnd)
{
    std::vector<HWND> out;
    const Window* w = Find(hwnd);
    if (!w)
        return out;
    // A group box's children are its siblings that it encloses; a window's, its own children that
    // no group box holds.
    const Window* holder = IsAccessibleGroup(hwnd) ? Find(w->parent) : w;
    if (!holder)
        return out;
    for (HWND c : holder->children) {
        const Window* cw = Find(c);
        if (cw && cw->widget && !cw->destroying && AccessibleParentOf(c) == hwnd)
            out.push_back(c);
    }
    return out;
}

} // namespace win32::user
