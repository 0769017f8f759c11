#pragma once

// The fallback both link openers take when the shell cannot open a target: the registered opener
// of ".htm" files, read from HKEY_CLASSES_ROOT, started with the target on its command line.

#include "win32/registry.h"

#include <functional>

namespace win32 {

// The default value of `pszSubKey` under `hRoot` into `pszOut` (at least 260 bytes; emptied first,
// filled only on success). Returns the Win32 error code, 0 on success.
LONG ReadRegistryDefault(HKEY hRoot, LPCSTR pszSubKey, LPSTR pszOut);

// Starts the "open" command of the ".htm" class with `pszTarget` as its document and `nShowCmd`,
// and returns WinExec's result unchanged. Returns `uFailure`, starting nothing, when either
// registry read fails or the target cannot arrive as exactly one plain argument: each caller
// says what such a failure answers.
UINT RunHtmOpener(LPCSTR pszTarget, int nShowCmd, UINT uFailure);
// The same, its result handed to `done` exactly once: before this returns when the registry
// answers at once, else from the event loop, once the desktop's lookup (xdg-mime) has answered.
void RunHtmOpenerThen(LPCSTR pszTarget, int nShowCmd, UINT uFailure, std::function<void(UINT uResult)> done);

} // namespace win32
