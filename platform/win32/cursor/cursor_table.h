#pragma once

// The table behind HCURSOR / HICON values.

#include "win32/handle_table.h"

#include <QCursor>
#include <QImage>
#include <QString>

#include <optional>

namespace win32::cursor {

enum class Ownership
{
    System, // a shared system cursor: lives as long as the process
    Module, // a shared resource cursor of a loaded module: lives until the module is unloaded
    Owned,  // a copy or an icon made from an image: the caller destroys it; counted
};

struct CursorObject
{
    QCursor shape;
    std::optional<QImage> image;
    Ownership ownership = Ownership::Owned;
    std::uintptr_t systemId = 0; // the IDC_ number of a system cursor
    HINSTANCE module = nullptr;  // the module of a resource cursor
    QString resourceName;        // its resource name within the module
};

HandleTable<CursorObject>& Table();

inline CursorObject* Find(HCURSOR cursor)
{
    return Table().find(cursor);
}

HCURSOR Add(CursorObject object);

} // namespace win32::cursor
