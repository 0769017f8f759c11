#pragma once

// The face and pixel size a peer draws a run in: those that Draw's font for the same LOGFONT
// height in the base face resolves to on this platform, so that every contender draws the same
// glyphs at the same size.

#include <string>

namespace bench {

struct PeerFont
{
    std::string family;
    int pixelSize;
};

// lfHeight is a LOGFONT height in the base face, as Draw's runs get it (-11, a size step -13, ...).
// Needs the QApplication.
const PeerFont& PeerFontFor(int lfHeight);

} // namespace bench
