#pragma once

// Opening the target of a hyperlink label: the shell first, then the registered opener of ".htm"
// files with the target on its command line.

#include "win32/types.h"

#include <functional>

// Opens `pszUrl` with the shell's verb "new" (bNewVerb) or "open"; when the shell cannot, starts the
// ".htm" opener (its "open" command) with the target and `nShowCmd`. `done` gets the result exactly
// once: the shell's when it opened the target or when the opener could not be used, else WinExec's
// unchanged; above 32 means opened. An empty or null target gives 36 and opens nothing.
// The result comes before OpenUrl returns when it is known at once; when the desktop's opener has
// still to show whether it can open the target, it comes later, from the event loop
// (ShellExecuteThen), and the fallback runs there; so it does when finding the ".htm" opener waits
// for the desktop's answer (xdg-mime).
void OpenUrl(LPCSTR pszUrl, int nShowCmd, BOOL bNewVerb, std::function<void(UINT uResult)> done);
