#pragma once

// Qt started offscreen for a fuzz target, for the whole run: libFuzzer never returns to a place
// that could end it.

#include "tools/offscreen/offscreen_qt.h"

inline void StartQtForFuzzing(char* argv0)
{
    static auto* s_qt = new offscreen::QtStart(argv0);
    (void)s_qt;
}
