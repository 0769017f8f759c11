#pragma once

// Qt started offscreen for a fuzz target, for the whole run: libFuzzer never returns to a place
// that could end it, and ends the process with exit(), when Qt can no longer be torn down. Its
// scratch folder is removed then all the same.

#include "tools/offscreen/offscreen_qt.h"

#include <cstdlib>

inline void StartQtForFuzzing(char* argv0, const offscreen::QtOptions& options = {})
{
    static auto* s_qt = new offscreen::QtStart(argv0, options);
    static const int s_atExit = std::atexit([] { s_qt->RemoveScratch(); });
    (void)s_atExit;
}
