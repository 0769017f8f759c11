#pragma once

// Cursors and icons. HCURSOR and HICON are one kind of handle in one table. System cursors
// (LoadCursorA with no module) are shared: loading one twice gives the same handle, destroying one
// does nothing, and they are not counted. A module's resource cursors are shared too and go away
// with the module (FreeLibrary). Copies (CopyIcon) and icons made from images are owned by the
// caller, counted, and released with DestroyCursor / DestroyIcon.

#include "win32/types.h"

class QCursor;
class QImage;
class QString;

// The system cursors, named by number as Win32 names them.
#define ORVANE_SYSTEM_CURSOR(n) (reinterpret_cast<LPCSTR>(std::uintptr_t(n)))
#define IDC_ARROW ORVANE_SYSTEM_CURSOR(32512)
#define IDC_IBEAM ORVANE_SYSTEM_CURSOR(32513)
#define IDC_WAIT ORVANE_SYSTEM_CURSOR(32514)
#define IDC_CROSS ORVANE_SYSTEM_CURSOR(32515)
#define IDC_UPARROW ORVANE_SYSTEM_CURSOR(32516)
#define IDC_SIZENWSE ORVANE_SYSTEM_CURSOR(32642)
#define IDC_SIZENESW ORVANE_SYSTEM_CURSOR(32643)
#define IDC_SIZEWE ORVANE_SYSTEM_CURSOR(32644)
#define IDC_SIZENS ORVANE_SYSTEM_CURSOR(32645)
#define IDC_SIZEALL ORVANE_SYSTEM_CURSOR(32646)
#define IDC_NO ORVANE_SYSTEM_CURSOR(32648)
#define IDC_HAND ORVANE_SYSTEM_CURSOR(32649)
#define IDC_APPSTARTING ORVANE_SYSTEM_CURSOR(32650)
#define IDC_HELP ORVANE_SYSTEM_CURSOR(32651)

// With a null instance, a system cursor (IDC_*); with a loaded module (LoadLibraryA), the module's
// cursor resource named by number (MAKEINTRESOURCE) or by name. NULL when there is none.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Makes `cursor` the current cursor (NULL hides it) and returns the previous one. A stale handle
// is refused: the current cursor stays and NULL is returned.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// A private copy, owned by the caller, that outlives the original (and its module).
HICON CopyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);
BOOL DestroyIcon(HICON icon);
// The mouse position in screen coordinates (the virtual cursor on Qt's offscreen platform).
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

#define LoadCursor LoadCursorA
#define CopyCursor(c) CopyIcon(c)

namespace win32 {

// The window layer shows the current cursor: SetCursor calls the sink on every call (also when the
// cursor is unchanged, since the window under the mouse may be another one) with the handle and
// its shape, nullptr for NULL.
using CursorSink = void (*)(HCURSOR cursor, const QCursor* shape);
void SetCursorSink(CursorSink sink);

// The shape of a live cursor or icon; nullptr for a null or stale handle.
const QCursor* CursorShape(HCURSOR cursor);

// An icon made from an image, owned by the caller (DestroyIcon) unless `shared` says it lives as
// long as the process (the window layer's LoadIcon). NULL for a null image.
HICON CreateIconFromImage(const QImage& image, bool shared = false);
// The image of a live icon or cursor made from one; nullptr for a system cursor or a stale handle.
const QImage* IconImage(HICON icon);

// Live cursors and icons the caller owns (copies, icons made from images), for leak checks.
int LiveCursorCount();

// Test hook: makes a system cursor unavailable, so LoadCursorA(NULL, id) answers NULL.
void SetSystemCursorAvailable(LPCSTR id, bool available);

// The seam to the module table (LoadLibraryA lives with the shell): where a loaded module's
// resources are found (a Qt resource path such as ":/module/3", empty when the module is not
// loaded), and the release of its cursors when it is unloaded.
using ModuleResourceRoot = QString (*)(HINSTANCE module);
void SetModuleResourceRoot(ModuleResourceRoot resolver);
void ReleaseModuleCursors(HINSTANCE module);

} // namespace win32
