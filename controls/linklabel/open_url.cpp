#include "controls/linklabel/open_url.h"

#include "win32/htm_opener.h"
#include "win32/shell.h"

#include <cstdint>

namespace {

constexpr UINT kEmptyTargetResult = 36;

} // namespace

UINT OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb)
{
    if (!pszUrl || !*pszUrl)
        return kEmptyTargetResult;

    UINT uShellResult = UINT(reinterpret_cast<std::uintptr_t>(
        ShellExecuteA(nullptr, bNewVerb ? "new" : "open", pszUrl, nullptr, nullptr, nShowCmd)));
    if (uShellResult > 32)
        return uShellResult;

    // Whatever verb the shell was asked for, the fallback is the class's "open" command; when it
    // cannot be used, the shell's failure is the answer.
    return win32::RunHtmOpener(pszUrl, nShowCmd, uShellResult);
}
