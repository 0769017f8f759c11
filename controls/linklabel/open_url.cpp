#include "controls/linklabel/open_url.h"

#include "win32/htm_opener.h"
#include "win32/shell.h"

#include <cstdint>
#include <string>

namespace {

constexpr UINT kEmptyTargetResult = 36;

} // namespace

void OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb, std::function<void(UINT)> done)
{
    if (!pszUrl || !*pszUrl) {
        done(kEmptyTargetResult);
        return;
    }

    ShellExecuteThen(
        nullptr, bNewVerb ? "new" : "open", pszUrl, nullptr, nullptr, nShowCmd,
        [strUrl = std::string(pszUrl), nShowCmd, done = std::move(done)](HINSTANCE hResult) mutable {
            const UINT uShellResult = UINT(reinterpret_cast<std::uintptr_t>(hResult));
            if (uShellResult > 32) {
                done(uShellResult);
                return;
            }
            // Whatever verb the shell was asked for, the fallback is the class's "open"
            // command; when it cannot be used, the shell's failure is the answer.
            win32::RunHtmOpenerThen(strUrl.c_str(), nShowCmd, uShellResult, std::move(done));
        });
}
