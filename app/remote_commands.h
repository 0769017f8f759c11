#pragma once

// CRemoteCommands: lets another program of the same user send the main dialog a command (on
// Win32 any program may send it WM_COMMAND; command 1021 exists only for that). While the object
// lives, the session bus carries, under the service name kServiceName, the object kObjectPath with
// the method kInterfaceName.SendCommand(int32 id), which sends the window a WM_COMMAND with that
// id; any id but 1021 is answered with an error and sends nothing. The bus is used only when its
// address is known (DBUS_SESSION_BUS_ADDRESS, or the socket $XDG_RUNTIME_DIR/bus): no bus is ever
// started. Without one, or with the name taken by another running copy, nothing is exported and
// IsExported answers FALSE.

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

    BOOL IsExported() const;

private:
    class Object;
    std::unique_ptr<Object> m_pObject;
    bool m_bServiceOwned = false;
};
