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

// lfHeight is a LOGFONT height as Draw's runs get it (-11, a size step -13, ...), in the base
// face or in the face a FONT FACE names. Needs the QApplication.
const PeerFont& PeerFontFor(int lfHeight);
const PeerFont& PeerFontFor(int lfHeight, const std::string& face);

} // namespace bench
