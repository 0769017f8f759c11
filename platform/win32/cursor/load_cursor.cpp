// LoadCursorA: the shared system cursors and the resource cursors of loaded modules.

#include "cursor_table.h"
#include "win32/cursor.h"

#include <QPixmap>

#include <array>
#include <functional>
#include <set>
#include <vector>

namespace win32::cursor {
namespace {

// Turns a system cursor id or a module's resource name into a handle in the shared cursor table.
// Without a module, LoadCursorA looks the id up in a fixed list of Qt shapes; with one, it loads
// an image from under that module's resource root. Both ways first search the table for an entry
// added earlier, so a repeated load returns the same handle. The unavailable ids and the root
// resolver sit in one static state, and module cursors load only once a resolver has been set.
struct SystemCursor
{
    std::uintptr_t id;
    Qt::CursorShape shape;
};

constexpr std::array kSystemCursors{
    SystemCursor{32512, Qt::ArrowCursor},     SystemCursor{32513, Qt::IBeamCursor},
    SystemCursor{32514, Qt::WaitCursor},      SystemCursor{32515, Qt::CrossCursor},
    SystemCursor{32516, Qt::UpArrowCursor},   SystemCursor{32642, Qt::SizeFDiagCursor},
    SystemCursor{32643, Qt::SizeBDiagCursor}, SystemCursor{32644, Qt::SizeHorCursor},
    SystemCursor{32645, Qt::SizeVerCursor},   SystemCursor{32646, Qt::SizeAllCursor},
    SystemCursor{32648, Qt::ForbiddenCursor}, SystemCursor{32649, Qt::PointingHandCursor},
    SystemCursor{32650, Qt::BusyCursor},      SystemCursor{32651, Qt::WhatsThisCursor},
};

struct LoaderState
{
    std::set<std::uintptr_t> unavailable;
    ModuleResourceRoot resourceRoot = nullptr;
};

LoaderState& State()
{
    static LoaderState state;
    return state;
}

HCURSOR FindLoaded(const std::function<bool(const CursorObject&)>& match)
{
    HCURSOR found = nullptr;
    Table().forEach([&](std::uintptr_t value, const CursorObject& object) {
        // The callback cannot stop the walk, so testing `found` first keeps the first match and
        // spares `match` the remaining entries.
        if (!found && match(object))
            found = ToHandle<HCURSOR>(value);
    });
    return found;
}

HCURSOR LoadSystemCursor(std::uintptr_t id)
{
    // Tested before the table, so an id marked unavailable gives null even when its cursor is
    // already loaded; the loaded entry stays.
    if (State().unavailable.count(id))
        return nullptr;
    for (const SystemCursor& entry : kSystemCursors) {
        if (entry.id != id)
            continue;
        if (HCURSOR loaded = FindLoaded(
                [id](const CursorObject& o) { return o.ownership == Ownership::System && o.systemId == id; }))
            return loaded;
        CursorObject object;
        object.shape = QCursor(entry.shape);
        object.ownership = Ownership::System;
        object.systemId = id;
        return Add(std::move(object));
    }
    return nullptr;
}

// A resource name as it is stored in a module: the number in decimal, or the name as given.
QString ResourceName(LPCSTR name)
{
    // A value with nothing above its low 16 bits is a number, not a pointer, and must not be read
    // as text: 101 becomes "101".
    if ((std::uintptr_t(name) >> 16) == 0)
        return QString::number(unsigned(std::uintptr_t(name)));
    return QString::fromUtf8(name);
}

HCURSOR LoadModuleCursor(HINSTANCE module, LPCSTR name)
{
    // A null name has to stop here, since ResourceName would turn it into "0".
    if (!State().resourceRoot || !name)
        return nullptr;
    QString root = State().resourceRoot(module);
    if (root.isEmpty())
        return nullptr;
    QString resource = ResourceName(name);
    if (HCURSOR loaded = FindLoaded([&](const CursorObject& o) {
            return o.ownership == Ownership::Module && o.module == module && o.resourceName == resource;
        }))
        return loaded;
    QImage image(root + QStringLiteral("/cursors/") + resource);
    // A failed load adds nothing to the table, so a later call tries the image again.
    if (image.isNull())
        return nullptr;
    CursorObject object;
    object.shape = QCursor(QPixmap::fromImage(image));
    object.image = image;
    object.ownership = Ownership::Module;
    object.module = module;
    object.resourceName = resource;
    return Add(std::move(object));
}

} // namespace
} // namespace win32::cursor

using namespace win32::cursor;

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    if (!instance)
        return (std::uintptr_t(name) >> 16) == 0 ? LoadSystemCursor(std::uintptr_t(name)) : nullptr;
    return LoadModuleCursor(instance, name);
}

namespace win32 {

void SetSystemCursorAvailable(LPCSTR id, bool available)
{
    if (available)
        cursor::State().unavailable.erase(std::uintptr_t(id));
    else
        cursor::State().unavailable.insert(std::uintptr_t(id));
}

void SetModuleResourceRoot(ModuleResourceRoot resolver)
{
    cursor::State().resourceRoot = resolver;
}

void ReleaseModuleCursors(HINSTANCE module)
{
    // Handles are gathered first and removed after the walk, so the table does not change under
    // forEach.
    std::vector<std::uintptr_t> doomed;
    cursor::Table().forEach([&](std::uintptr_t value, const cursor::CursorObject& object) {
        if (object.ownership == cursor::Ownership::Module && object.module == module)
            doomed.push_back(value);
    });
    for (std::uintptr_t value : doomed)
        cursor::Table().remove(value);
}

} // namespace win32
