#include "links/link_handler.h"

#include "win32/crt.h"
#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kCommandKey[] = "\\shell\\open\\command";

// The opener's command line with the target appended as its last argument, in double quotes.
// A target holding a double quote could end the quotes early and add arguments of its own, and one
// that begins with a dash would be read as an option: neither is run. Trailing backslashes are
// doubled so that they do not escape the closing quote. The line is built in a string that grows,
// so a long target is never cut or written past a buffer. False when the target would not come
// out of the line as exactly one more argument (a command line that ends inside quotes).
bool BuildOpenerLine(const char* pszCommand, const char* pszTarget, std::string& line)
{
    if (std::strchr(pszTarget, '"') || *pszTarget == '-')
        return false;
    line = pszCommand;
    line += " \"";
    line += pszTarget;
    std::size_t nLength = std::strlen(pszTarget);
    for (std::size_t i = nLength; i > 0 && pszTarget[i - 1] == '\\'; --i)
        line += '\\';
    line += '"';

    std::vector<std::string> expected = win32::SplitCommandLine(pszCommand);
    expected.emplace_back(pszTarget);
    return win32::SplitCommandLine(line.c_str()) == expected;
}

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

    char* pszPlaceholder = _mbsstr(szCommand, "\"%1\"");
    if (!pszPlaceholder)
        pszPlaceholder = _mbsstr(szCommand, "%1");
    if (pszPlaceholder)
        *pszPlaceholder = '\0';

    std::string line;
    if (!BuildOpenerLine(szCommand, pszUrl, line))
        return FALSE;
    return WinExec(line.c_str(), UINT(nShowCmd)) > 32;
}
