// The system menu of dialogs: Minimize and Close, then what the program appends; shown as a Qt
// popup menu by Alt+Space or a right click on the dialog's background, sending WM_SYSCOMMAND.

#include "system_menu.h"
#include "window_record.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace win32::user {

namespace {

// Keeps each menu as a plain list of items in a handle table and builds a Qt popup from that list
// every time the menu is shown. A window's menu is made on first need, by GetSystemMenu or
// ShowSystemMenu, and its handle is stored in the window's sysMenu. AppendMenuA and EnableMenuItem
// change the list, so their effect appears at the next showing. The chosen item's id goes back to
// the window as a WM_SYSCOMMAND.
HandleTable<Menu>& Menus()
{
    static HandleTable<Menu> table(HandleKind::Menu);
    return table;
}

QString MenuText(const std::string& s)
{
    // Win32 menus put the accelerator after a tab; Qt shows only the text here.
    QString t = FromAnsi(s);
    // The text "&Close\tAlt+F4" comes out as "&Close"; one without a tab is unchanged.
    int tab = int(t.indexOf(QLatin1Char('\t')));
    return tab >= 0 ? t.left(tab) : t;
}

} // namespace

Menu* FindMenu(HMENU menu)
{
    return Menus().find(menu);
}

HMENU CreateSystemMenuFor(HWND hwnd)
{
    auto m = std::make_unique<Menu>();
    m->owner = hwnd;
    Window* w = Find(hwnd);
    if (w && (w->style & WS_MINIMIZEBOX))
        m->items.push_back(MenuItem{MF_STRING, SC_MINIMIZE, "Mi&nimize"});
    m->items.push_back(MenuItem{MF_STRING, SC_CLOSE, "&Close\tAlt+F4"});
    // The table owns the menu from here on, and the handle stays good until DestroyMenuOf removes
    // it.
    return win32::ToHandle<HMENU>(Menus().add(std::move(m)));
}

void DestroyMenuOf(HMENU menu)
{
    Menus().remove(menu);
}

void ShowSystemMenu(HWND hwnd, QPoint global)
{
    Window* w = Find(hwnd);
    if (!w || !(w->style & WS_SYSMENU) || !w->widget)
        return;
    if (!w->sysMenu)
        w->sysMenu = CreateSystemMenuFor(hwnd);
    Menu* m = FindMenu(w->sysMenu);
    if (!m)
        return;
    QMenu popup(w->widget);
    popup.setObjectName(QStringLiteral("win32_system_menu"));
    // A reader says "System menu", as for the window manager's own.
    popup.setAccessibleName(QStringLiteral("System"));
    for (const MenuItem& item : m->items) {
        if (item.flags & MF_SEPARATOR) {
            popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(MenuText(item.text));
        a->setData(QVariant::fromValue(quint64(item.id)));
        a->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
        if (item.id == SC_MINIMIZE && IsIconic(hwnd))
            a->setEnabled(false);
    }
    // The action that was triggered, however the menu was left (exec answers only a click's).
    QPointer<QAction> chosen;
    QObject::connect(&popup, &QMenu::triggered, &popup, [&chosen](QAction* a) { chosen = a; });
    // The menu opens on its first item, as Win32's does, so a reader hears where the keys start;
    // set from the menu's own loop, once it is up.
    QTimer::singleShot(0, &popup, [&popup] {
        if (popup.activeAction())
            return;
        for (QAction* a : popup.actions())
            if (a->isEnabled() && !a->isSeparator()) {
                popup.setActiveAction(a);
                break;
            }
    });
    QAction* clicked = popup.exec(global);
    if (!chosen)
        chosen = clicked;
    if (chosen && IsWindow(hwnd))
        SendMessageA(hwnd, WM_SYSCOMMAND, WPARAM(chosen->data().toULongLong()), 0);
}

} // namespace win32::user

using namespace win32::user;

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = Find(hwnd);
    if (!w || w->parent || !(w->style & WS_SYSMENU))
        return nullptr;
    // Reverting drops the menu with all the program added; the next call without revert builds a
    // fresh default one.
    if (revert) {
        if (w->sysMenu)
            DestroyMenuOf(w->sysMenu);
        w->sysMenu = nullptr;
        return nullptr;
    }
    if (!w->sysMenu)
        w->sysMenu = CreateSystemMenuFor(hwnd);
    return w->sysMenu;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    if (!(flags & MF_SEPARATOR) && !text)
        return FALSE;
    m->items.push_back(MenuItem{flags, id, (flags & MF_SEPARATOR) ? std::string() : std::string(text)});
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = FindMenu(menu);
    return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos)
{
    Menu* m = FindMenu(menu);
    if (!m || pos < 0 || pos >= int(m->items.size()))
        return UINT(-1);
    const MenuItem& item = m->items[size_t(pos)];
    return (item.flags & MF_SEPARATOR) ? 0 : UINT(item.id);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int maxCount, UINT flags)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return 0;
    const MenuItem* found = nullptr;
    if (flags & MF_BYPOSITION) {
        if (item < m->items.size())
            found = &m->items[item];
    } else {
        for (const MenuItem& i : m->items)
            if (!(i.flags & MF_SEPARATOR) && i.id == item) {
                found = &i;
                break;
            }
    }
    if (!found)
        return 0;
    // Without a buffer the full length is returned, not counting the terminator.
    if (!text || maxCount <= 0)
        return int(found->text.size());
    // maxCount includes the terminator: with 5, "&Close" is cut to "&Clo" and 4 is returned.
    int n = std::min(int(found->text.size()), maxCount - 1);
    std::memcpy(text, found->text.data(), size_t(n));
    text[n] = 0;
    return n;
}

// Returns the earlier greyed and disabled bits, or -1 when the menu or item is not found, so 0
// means the item was enabled.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& mi = m->items[i];
        // A position counts separators too, while a search by id skips them, so an id of 0 cannot
        // hit one.
        bool match = (enable & MF_BYPOSITION) ? i == item : (!(mi.flags & MF_SEPARATOR) && mi.id == item);
        if (match) {
            UINT old = mi.flags & (MF_GRAYED | MF_DISABLED);
            mi.flags = (mi.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
            return BOOL(old);
        }
    }
    return -1;
}
