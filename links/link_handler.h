#pragma once

// The link support of a window that shows drawings: the hand cursor shown over links, and the
// activation of a clicked link. An "APP:" target sends the message that the app-command table holds
// for its name; any other target is opened by the shell, or else by the registered opener of ".htm"
// files. The host owns one handler; the handler owns its cursor and copies of the table and names.

#include "links/app_command.h"
#include "win32/types.h"

class CLinkHandler
{
public:
    // Loads the hand cursor (LoadHandCursor); the table starts empty.
    CLinkHandler();
    // Empties the table and releases the cursor.
    virtual ~CLinkHandler();

    CLinkHandler(const CLinkHandler&) = delete;
    CLinkHandler& operator=(const CLinkHandler&) = delete;

    // Loads the system hand cursor, or else a copy of the help program's hand cursor; does nothing
    // when a cursor is already loaded. Without either, the handler has no cursor.
    void LoadHandCursor();
    // Makes the hand cursor current and answers TRUE; FALSE, leaving the cursor alone, without one.
    BOOL SetLinkCursor();

    // Replaces the table by copies of `pCommands` (none for a null pointer or a count of 0 or less).
    void SetAppCommands(const APP_COMMAND* pCommands, int nCount);

    // Sends the app command of an "APP:" (or "\"APP:") target, with `lParam`; opens any other
    // target with the shell, or else with the ".htm" opener started with `nShowCmd`. TRUE when a
    // message was sent or a program was started. The desktop's opener may find only after this
    // returns (TRUE) that it cannot open the target: the ".htm" opener is then started from the
    // event loop (ShellExecuteThen), whether or not the handler still exists; so it is when finding
    // that opener waits for the desktop's answer (xdg-mime).
    BOOL ActivateLink(LPCSTR pszUrl, int nShowCmd, LPARAM lParam);
    // Sends the message of the first entry whose name matches `pszName` (optionally in double quotes,
    // any case) and whose window still exists. TRUE when a message was sent.
    BOOL SendAppCommand(LPCSTR pszName, LPARAM lParam);

    // The default value of `pszSubKey` under `hRoot` into `pszOut` (at least 260 bytes; emptied
    // first, filled only on success). Returns the Win32 error code, 0 on success.
    static LONG ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut);

    HCURSOR LinkCursor() const { return m_hLinkCursor; }
    int AppCommandCount() const { return m_nAppCommands; }
    const APP_COMMAND* AppCommands() const { return m_pAppCommands; }

private:
    void EmptyAppCommands();

    HCURSOR m_hLinkCursor;
    int m_nAppCommands;
    APP_COMMAND* m_pAppCommands;
};
