#include "links/link_handler.h"

#include "win32/crt.h"
#include "win32/htm_opener.h"
#include "win32/shell.h"

#include <memory>
#include <optional>
#include <string>

BOOL CLinkHandler::ActivateLink(LPCSTR pszUrl, int nShowCmd, LPARAM lParam)
{
    if (!pszUrl || !*pszUrl)
        return FALSE;

    if (_mbsnbicmp(pszUrl, "APP:", 4) == 0)
        return SendAppCommand(pszUrl + 4, lParam);
    if (_mbsnbicmp(pszUrl, "\"APP:", 5) == 0)
        return SendAppCommand(pszUrl + 5, lParam);

    // The desktop's opener may settle the shell's result only later, from the event loop: the
    // fallback then runs there, with a copy of the target.
    auto pSettled = std::make_shared<std::optional<BOOL>>();
    ShellExecuteThen(nullptr, "open", pszUrl, nullptr, nullptr, nShowCmd,
                     [pSettled, strUrl = std::string(pszUrl), nShowCmd](HINSTANCE hResult) {
                         if (reinterpret_cast<std::intptr_t>(hResult) > 32) {
                             *pSettled = TRUE;
                             return;
                         }
                         // A registry or argument failure answers 0, which is no success either.
                         // The look-up may ask the desktop (xdg-mime), from the event loop.
                         win32::RunHtmOpenerThen(strUrl.c_str(), nShowCmd, 0,
                                                 [pSettled](UINT uResult) { *pSettled = uResult > 32; });
                     });
    // Not settled yet: the opener or the look-up runs, which is a program started.
    return pSettled->value_or(TRUE);
}

LONG CLinkHandler::ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut)
{
    return win32::ReadRegistryDefault(hRoot, pszSubKey, pszOut);
}
