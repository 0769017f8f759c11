/*
 * Manages what the handler owns, a cursor handle and a heap array of commands with duplicated
 * names, and finds commands by name. The constructor tries to load the cursor, SetAppCommands
 * fills the array, and the destructor releases both. The count is raised only once the array is
 * completely filled, so a lookup sees finished entries only.
 */
#include "links/link_handler.h"

#include "renderer/string_helpers.h"
#include "win32/crt.h"
#include "win32/cursor.h"
#include "win32/shell.h"
#include "win32/user.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr char kHelpProgram[] = "\\winhlp32.exe";
constexpr WORD kHelpHandCursor = 106;

} // namespace

CLinkHandler::CLinkHandler() : m_hLinkCursor(nullptr), m_nAppCommands(0), m_pAppCommands(nullptr)
{
    LoadHandCursor();
}

CLinkHandler::~CLinkHandler()
{
    EmptyAppCommands();
    if (m_hLinkCursor) {
        DestroyCursor(m_hLinkCursor);
        m_hLinkCursor = nullptr;
    }
}

void CLinkHandler::LoadHandCursor()
{
    if (m_hLinkCursor)
        return;

    m_hLinkCursor = LoadCursor(nullptr, IDC_HAND);
    if (m_hLinkCursor)
        return;

    char szPath[520] = {};
    UINT nLength = GetWindowsDirectoryA(szPath, 518);
    // A directory of up to 517 characters fits the call, but then the program's name may not:
    // such a path is refused rather than written past the buffer.
    if (nLength == 0 || nLength >= 518 || std::strlen(szPath) + sizeof kHelpProgram > sizeof szPath)
        return;
    // kHelpProgram takes 14 bytes with its NUL, so the longest directory that gets this far has
    // 506 characters and fills the 520 bytes exactly.
    std::strcat(szPath, kHelpProgram);

    HMODULE hModule = LoadLibraryA(szPath);
    if (!hModule)
        return;
    HCURSOR hCursor = LoadCursorA(hModule, MAKEINTRESOURCE(kHelpHandCursor));
    if (hCursor)
        m_hLinkCursor = CopyIcon(hCursor); // the copy outlives the module
    FreeLibrary(hModule);
}

BOOL CLinkHandler::SetLinkCursor()
{
    if (!m_hLinkCursor)
        return FALSE;
    SetCursor(m_hLinkCursor);
    return TRUE;
}

void CLinkHandler::EmptyAppCommands()
{
    // The names are released with free and the array with delete[]; each must stay paired with the
    // way it was allocated.
    for (int i = 0; i < m_nAppCommands; ++i)
        std::free(const_cast<char*>(m_pAppCommands[i].pszName));
    delete[] m_pAppCommands;
    m_pAppCommands = nullptr;
    m_nAppCommands = 0;
}

void CLinkHandler::SetAppCommands(const APP_COMMAND* pCommands, int nCount)
{
    // The old table is freed before `pCommands` is read, so the source must not be the handler's
    // own AppCommands().
    EmptyAppCommands();
    if (!pCommands || nCount <= 0)
        return;

    // A count no allocation can satisfy leaves the table empty rather than throwing.
    m_pAppCommands = new (std::nothrow) APP_COMMAND[std::size_t(nCount)]();
    if (!m_pAppCommands)
        return;
    for (int i = 0; i < nCount; ++i) {
        m_pAppCommands[i].hWnd = pCommands[i].hWnd;
        m_pAppCommands[i].uMsg = pCommands[i].uMsg;
        m_pAppCommands[i].wParam = pCommands[i].wParam;
        m_pAppCommands[i].pszName = pCommands[i].pszName ? DupString(pCommands[i].pszName) : nullptr;
    }
    m_nAppCommands = nCount;
}

BOOL CLinkHandler::SendAppCommand(LPCSTR pszName, LPARAM lParam)
{
    if (!pszName)
        return FALSE;

    std::size_t nLength = std::strlen(pszName);
    // Working on a copy lets the closing quote be cut without touching the caller's text. The
    // zeroed bytes from calloc terminate it.
    char* pszCopy = static_cast<char*>(std::calloc(nLength + 2, 1));
    if (!pszCopy)
        return FALSE;
    std::memcpy(pszCopy, pszName, nLength);

    char* pszCommand = pszCopy;
    if (*pszCommand == '"')
        ++pszCommand;
    BOOL bSent = FALSE;
    if (*pszCommand) {
        // The text is not empty here, so the index of its last byte cannot fall below zero.
        // `Zoom"` becomes `Zoom`.
        std::size_t nCommand = std::strlen(pszCommand);
        if (pszCommand[nCommand - 1] == '"')
            pszCommand[nCommand - 1] = '\0';

        for (int i = 0; i < m_nAppCommands; ++i) {
            const APP_COMMAND& command = m_pAppCommands[i];
            if (!command.pszName || _mbsicmp(command.pszName, pszCommand) != 0)
                continue;
            // A name whose window is gone is passed over for a later entry of the same name.
            if (!command.hWnd || !IsWindow(command.hWnd))
                continue;
            // The receiver runs during this call and might replace the table, so `command` must
            // not be used after it.
            SendMessageA(command.hWnd, command.uMsg, command.wParam, lParam);
            bSent = TRUE;
            break;
        }
    }
    std::free(pszCopy);
    return bSent;
}
