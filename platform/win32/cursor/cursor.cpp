// The current cursor, copies and destruction, icons made from images, and the mouse position.

#include "win32/cursor.h"
#include "cursor_table.h"

#include <QPixmap>

namespace win32::cursor {
namespace {

// `current` is a plain handle that does not keep its table entry alive; `sink` may be null.
struct CurrentState
{
    HCURSOR current = nullptr;
    CursorSink sink = nullptr;
};

CurrentState& Current()
{
    static CurrentState state;
    return state;
}

// FALSE is returned only for an unknown handle. The ownership test must come before the removal,
// since `object` points into the table entry.
BOOL Destroy(HCURSOR handle)
{
    CursorObject* object = Find(handle);
    if (!object)
        return FALSE;
    // Shared cursors belong to the system or to their module; destroying one is harmless.
    if (object->ownership != Ownership::Owned)
        return TRUE;
    Table().remove(handle);
    if (Current().current == handle)
        Current().current = nullptr;
    return TRUE;
}

} // namespace
} // namespace win32::cursor

using namespace win32::cursor;

// An unknown handle changes nothing and returns null, whereas a null cursor is accepted and
// becomes current. The new value is stored before the sink runs, so a sink that calls GetCursor
// sees it.
HCURSOR SetCursor(HCURSOR cursor)
{
    if (cursor && !Find(cursor))
        return nullptr;
    HCURSOR previous = Current().current;
    Current().current = cursor;
    if (Current().sink)
        Current().sink(cursor, win32::CursorShape(cursor));
    return previous;
}

HCURSOR GetCursor()
{
    // A cursor destroyed while current is no longer reported.
    return Find(Current().current) ? Current().current : nullptr;
}

// The copy is Owned even when the original is shared, so the caller must destroy it. The system
// id, module and resource name keep their defaults.
HICON CopyIcon(HICON icon)
{
    const CursorObject* original = Find(icon);
    if (!original)
        return nullptr;
    CursorObject copy;
    copy.shape = original->shape;
    copy.image = original->image;
    copy.ownership = Ownership::Owned;
    return Add(std::move(copy));
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return Destroy(cursor);
}

BOOL DestroyIcon(HICON icon)
{
    return Destroy(icon);
}

BOOL GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    QPoint pos = QCursor::pos();
    point->x = pos.x();
    point->y = pos.y();
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    QCursor::setPos(x, y);
    return TRUE;
}

namespace win32 {

void SetCursorSink(CursorSink sink)
{
    cursor::Current().sink = sink;
}

// The pointer refers to the table's own object, so it must not be used after the handle is
// destroyed.
const QCursor* CursorShape(HCURSOR handle)
{
    const cursor::CursorObject* object = cursor::Find(handle);
    return object ? &object->shape : nullptr;
}

HICON CreateIconFromImage(const QImage& image, bool shared)
{
    if (image.isNull())
        return nullptr;
    cursor::CursorObject object;
    object.shape = QCursor(QPixmap::fromImage(image));
    object.image = image;
    // A shared icon is marked System: DestroyIcon then reports success but leaves it in the table,
    // and LiveCursorCount skips it.
    object.ownership = shared ? cursor::Ownership::System : cursor::Ownership::Owned;
    return cursor::Add(std::move(object));
}

// Null means either an unknown handle or a cursor that carries no image.
const QImage* IconImage(HICON icon)
{
    const cursor::CursorObject* object = cursor::Find(icon);
    return object && object->image ? &*object->image : nullptr;
}

// Counts the entries that a caller still has to destroy; shared ones are left out.
int LiveCursorCount()
{
    int count = 0;
    cursor::Table().forEach([&](std::uintptr_t, const cursor::CursorObject& object) {
        if (object.ownership == cursor::Ownership::Owned)
            ++count;
    });
    return count;
}

} // namespace win32
