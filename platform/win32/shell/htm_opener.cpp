#include "win32/htm_opener.h"

#include "win32/registry.h"
#include "win32/shell.h"

#include <cstring>
#include <optional>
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

namespace {

// Starts the "open" command of the class `pszClass` names with the target; `uFailure` when there is
// none or the target cannot be its one plain argument.
UINT RunOpenCommand(LPCSTR pszClass, LPCSTR pszTarget, int nShowCmd, UINT uFailure)
{
    char szCommand[520] = {};
    // At most 259 characters came from the registry, so the key's name fits.
    std::strcpy(szCommand, pszClass);
    std::strcat(szCommand, kCommandKey);
    if (win32::ReadRegistryDefault(HKEY_CLASSES_ROOT, szCommand, szCommand) != ERROR_SUCCESS)
        return uFailure;

    const win32::PlaceholderCut cut = win32::CutAtPlaceholder(szCommand);

    // A target that could not arrive as exactly one plain argument (or the end of one) is not run.
    std::string line;
    if (!win32::AppendDocumentArgument(szCommand, pszTarget, cut, line))
        return uFailure;
    return WinExec(line.c_str(), UINT(nShowCmd));
}

} // namespace

UINT win32::RunHtmOpener(LPCSTR pszTarget, int nShowCmd, UINT uFailure)
{
    char szClass[260] = {};
    if (ReadRegistryDefault(HKEY_CLASSES_ROOT, ".htm", szClass) != ERROR_SUCCESS)
        return uFailure;
    return RunOpenCommand(szClass, pszTarget, nShowCmd, uFailure);
}

void win32::RunHtmOpenerThen(LPCSTR pszTarget, int nShowCmd, UINT uFailure, std::function<void(UINT)> done)
{
    QueryDefaultValueThen(HKEY_CLASSES_ROOT, ".htm",
                          [strTarget = std::string(pszTarget ? pszTarget : ""),
                           bTarget = pszTarget != nullptr, nShowCmd, uFailure,
                           done = std::move(done)](std::optional<std::string> strClass) {
                              // As ReadRegistryDefault reads it: a value of 259 bytes at most, up to
                              // its first NUL.
                              if (!strClass || strClass->size() >= 260) {
                                  done(uFailure);
                                  return;
                              }
                              strClass->resize(std::strlen(strClass->c_str()));
                              done(RunOpenCommand(strClass->c_str(), bTarget ? strTarget.c_str() : nullptr,
                                                  nShowCmd, uFailure));
                          });
}
