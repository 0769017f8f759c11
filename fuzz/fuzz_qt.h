#pragma once

// Qt started offscreen for a fuzz target, for the whole run: libFuzzer never returns to a place
// that could end it.

#include "tools/offscreen/offscreen_qt.h"

inline void StartQtForFuzzing(char* argv0, const offscreen::QtOptions& options = {})
{
    static auto* s_qt = new offscreen::QtStart(argv0, options);
    (void)s_qt;
}
