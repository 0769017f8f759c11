/*
 * Opens a target by the first route that works: a command message, the shell, then the registered
 * opener. An app target stops at the first route, even when no message could be sent.
 */
#include "links/link_handler.h"

#include "win32/crt.h"
#include "win32/htm_opener.h"
#include "win32/shell.h"

BOOL CLinkHandler::ActivateLink(LPCSTR pszUrl, int nShowCmd, LPARAM lParam)
{
    if (!pszUrl || !*pszUrl)
        return FALSE;

    if (_mbsnbicmp(pszUrl, "APP:", 4) == 0)
        return SendAppCommand(pszUrl + 4, lParam);
    // Five bytes are skipped, so `"APP:Zoom"` passes on `Zoom"`; SendAppCommand drops the closing
    // quote.
    if (_mbsnbicmp(pszUrl, "\"APP:", 5) == 0)
        return SendAppCommand(pszUrl + 5, lParam);

    HINSTANCE hResult = ShellExecuteA(nullptr, "open", pszUrl, nullptr, nullptr, nShowCmd);
    // ShellExecuteA signals success only by a value above 32.
    if (reinterpret_cast<std::intptr_t>(hResult) > 32)
        return TRUE;

    return OpenWithHtmOpener(pszUrl, nShowCmd);
}

BOOL CLinkHandler::OpenWithHtmOpener(LPCSTR pszUrl, int nShowCmd)
{
    // A registry or argument failure answers 0, which is no success either.
    return win32::RunHtmOpener(pszUrl, nShowCmd, 0) > 32;
}

LONG CLinkHandler::ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut)
{
    return win32::ReadRegistryDefault(hRoot, pszSubKey, pszOut);
}
