#include "links/link_handler.h"

#include "win32/crt.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <string>

namespace {

constexpr char kCommandKey[] = "\\shell\\open\\command";

} // namespace

BOOL CLinkHandler::ActivateLink(LPCSTR pszUrl, int nShowCmd, LPARAM lParam)
{
    if (!pszUrl || !*pszUrl)
        return FALSE;

    if (_mbsnbicmp(pszUrl, "APP:", 4) == 0)
        return SendAppCommand(pszUrl + 4, lParam);
    if (_mbsnbicmp(pszUrl, "\"APP:", 5) == 0)
        return SendAppCommand(pszUrl + 5, lParam);

    HINSTANCE hResult = ShellExecuteA(nullptr, "open", pszUrl, nullptr, nullptr, nShowCmd);
    if (reinterpret_cast<std::intptr_t>(hResult) > 32)
        return TRUE;

    return OpenWithHtmOpener(pszUrl, nShowCmd);
}

BOOL CLinkHandler::OpenWithHtmOpener(LPCSTR pszUrl, int nShowCmd)
{
    char szCommand[520] = {};
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", szCommand) != ERROR_SUCCESS)
        return FALSE;
    // At most 259 characters came from the registry, so the key's name fits.
    std::strcat(szCommand, kCommandKey);
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, szCommand, szCommand) != ERROR_SUCCESS)
        return FALSE;

    win32::CutAtPlaceholder(szCommand);

    // A target that could not arrive as exactly one plain argument is not run.
    std::string line;
    if (!win32::AppendDocumentArgument(szCommand, pszUrl, line))
        return FALSE;
    return WinExec(line.c_str(), UINT(nShowCmd)) > 32;
}
