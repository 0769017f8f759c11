#include "win32/htm_opener.h"

#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <string>

namespace {

constexpr char kCommandKey[] = "\\shell\\open\\command";

} // namespace

LONG win32::ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut)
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
        // The read stops at 260 bytes, but a value may hold no NUL of its own within them.
        szValue[sizeof szValue - 1] = '\0';
        std::strcpy(pszOut, szValue);
    }
    RegCloseKey(hKey);
    return lResult;
}

UINT win32::RunHtmOpener(LPCSTR pszTarget, int nShowCmd, UINT uFailure)
{
    char szCommand[520] = {};
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", szCommand) != ERROR_SUCCESS)
        return uFailure;
    // At most 259 characters came from the registry, so the key's name fits.
    std::strcat(szCommand, kCommandKey);
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, szCommand, szCommand) != ERROR_SUCCESS)
        return uFailure;

    const PlaceholderCut cut = CutAtPlaceholder(szCommand);

    // A target that could not arrive as exactly one plain argument (or the end of one) is not run.
    std::string line;
    if (!AppendDocumentArgument(szCommand, pszTarget, cut, line))
        return uFailure;
    return WinExec(line.c_str(), UINT(nShowCmd));
}
