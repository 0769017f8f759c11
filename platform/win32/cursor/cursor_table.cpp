/*
 * Holds the process-wide cursor table, built on first use, and moves new objects into it.
 */
#include "cursor_table.h"

namespace win32::cursor {

HandleTable<CursorObject>& Table()
{
    static HandleTable<CursorObject> table(HandleKind::Cursor);
    return table;
}

HCURSOR Add(CursorObject object)
{
    return ToHandle<HCURSOR>(Table().add(std::make_unique<CursorObject>(std::move(object))));
}

} // namespace win32::cursor
