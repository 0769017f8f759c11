#pragma once

// Opening the target of a hyperlink label: the shell first, then the registered opener of ".htm"
// files with the target on its command line.

#include "win32/types.h"

// Opens `pszUrl` with the shell's verb "new" (bNewVerb) or "open"; when the shell cannot, starts the
// ".htm" opener (its "open" command) with the target and `nShowCmd`. Returns the shell's result
// when it opened the target or when the opener could not be used, else WinExec's result
// unchanged; above 32 means opened. An empty or null target returns 36 and opens nothing.
UINT OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb);
