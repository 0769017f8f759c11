#include "controls/linklabel/open_url.h"

#include "win32/crt.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kEmptyTargetResult = 36;
constexpr char kCommandKey[] = "\\shell\\open\\command";

// The opener's command line with the target as its last, double-quoted argument; false when the
// target cannot be carried as exactly one argument (a double quote in it, a leading dash that would
// read as an option, a command line that ends inside quotes). The line grows with the target, so a
// long target is never cut or written past a buffer.
bool BuildOpenerLine(const char* pszCommand, const char* pszTarget, std::string& line)
{
    if (std::strchr(pszTarget, '"') || *pszTarget == '-')
        return false;
    line = pszCommand;
    line += " \"";
    line += pszTarget;
    // Trailing backslashes would escape the closing quote; doubled, they stay what they are.
    for (std::size_t i = std::strlen(pszTarget); i > 0 && pszTarget[i - 1] == '\\'; --i)
        line += '\\';
    line += '"';

    std::vector<std::string> expected = win32::SplitCommandLine(pszCommand);
    expected.emplace_back(pszTarget);
    return win32::SplitCommandLine(line.c_str()) == expected;
}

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

    char* pszPlaceholder = _mbsstr(szCommand, "\"%1\"");
    if (!pszPlaceholder)
        pszPlaceholder = _mbsstr(szCommand, "%1");
    if (pszPlaceholder)
        *pszPlaceholder = '\0';

    std::string line;
    if (!BuildOpenerLine(szCommand, pszUrl, line))
        return uShellResult;
    return WinExec(line.c_str(), UINT(nShowCmd));
}
