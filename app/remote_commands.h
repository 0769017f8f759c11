#pragma once

// CRemoteCommands: lets another program of the same user send the main dialog a command (on
// Win32 any program may send it WM_COMMAND; command 1021 exists only for that). While the object
// lives, the session bus carries, under the service name kServiceName, the object kObjectPath with
// the method kInterfaceName.SendCommand(int32 id), which sends the window a WM_COMMAND with that
// id; any id but 1021 is answered with an error and sends nothing. The bus is used only when its
// address is known (DBUS_SESSION_BUS_ADDRESS, or the socket $XDG_RUNTIME_DIR/bus): no bus is ever
// started. Without one, or with the name taken by another running copy, nothing is exported and
// IsExported answers FALSE. Any message the bus delivers is answered (a call of another method, of
// other arguments or of any size with an error) and the next call is answered as well. When the
// bus goes away the object tries again every second, and comes back once a bus answers at the same
// address. The connection is served by a thread of its own; the command reaches the window on the
// UI thread.

#include "afx/afxwin.h"

#include <memory>

class CRemoteCommands
{
public:
    static constexpr const char* kServiceName = "org.example.OrvaneTest";
    static constexpr const char* kObjectPath = "/MainDialog";
    static constexpr const char* kInterfaceName = "org.example.OrvaneTest.MainDialog";

    // The window is read at each call, so the object may be made before the dialog has one.
    explicit CRemoteCommands(CWnd* pWnd);
    ~CRemoteCommands();

    CRemoteCommands(const CRemoteCommands&) = delete;
    CRemoteCommands& operator=(const CRemoteCommands&) = delete;

    // Whether the name and the object are on the bus now.
    BOOL IsExported() const;

private:
    class Link;
    std::unique_ptr<Link> m_pLink;
};
