#include "controls/linklabel/open_url.h"

#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <string>

namespace {

constexpr UINT kEmptyTargetResult = 36;
constexpr char kCommandKey[] = "\\shell\\open\\command";

} // namespace

LONG ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut)
{
    HKEY hKey = nullptr;
    LONG lResult = RegOpenKeyExA(hRoot, pszSubKey, 0, KEY_QUERY_VALUE, &hKey);
    *pszOut = '\0';
    if (lResult != ERROR_SUCCESS)
        return lResult;

    char szValue[260] = {};
    LONG cbValue = sizeof szValue;
    lResult = RegQueryValueA(hKey, nullptr, szValue, &cbValue);
    if (lResult == ERROR_SUCCESS) {
        szValue[sizeof szValue - 1] = '\0';
        std::strcpy(pszOut, szValue);
    }
    RegCloseKey(hKey);
    return lResult;
}

UINT OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb)
{
    if (!pszUrl || !*pszUrl)
        return kEmptyTargetResult;

    UINT uShellResult = UINT(reinterpret_cast<std::uintptr_t>(
        ShellExecuteA(nullptr, bNewVerb ? "new" : "open", pszUrl, nullptr, nullptr, nShowCmd)));
    if (uShellResult > 32)
        return uShellResult;

    // Whatever verb the shell was asked for, the fallback is the class's "open" command.
    char szCommand[520] = {};
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", szCommand) != ERROR_SUCCESS)
        return uShellResult;
    std::strcat(szCommand, kCommandKey);
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, szCommand, szCommand) != ERROR_SUCCESS)
        return uShellResult;

    win32::CutAtPlaceholder(szCommand);

    std::string line;
    if (!win32::AppendDocumentArgument(szCommand, pszUrl, line))
        return uShellResult;
    return WinExec(line.c_str(), UINT(nShowCmd));
}
