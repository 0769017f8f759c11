#include "links/link_handler.h"

#include "win32/registry.h"

#include <cstring>

LONG CLinkHandler::ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut)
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
