#pragma once

// The drawing areas every case is measured in: the demo's frame (255 x 15, base height -11), a
// large one (800 x 40, height -28), each at device-pixel ratio 1 and 2.

#include <string>
#include <vector>

namespace bench {

struct Area
{
    int width;          // in logical pixels
    int height;
    int baseHeight;     // the LOGFONT height Draw gets (the peers' fonts: see PeerFontFor)
    int dpr;            // device pixels per logical pixel

    // What the area adds to a benchmark's name: "" for the frame at ratio 1 (the names of old
    // figures), else "/800x40", "/dpr2", "/800x40/dpr2".
    std::string Suffix() const;
    // "255x15/dpr1", for the summary.
    std::string Label() const;
    // The inverse of Label, for a child process; nullptr for an unknown label.
    static const Area* FromLabel(const std::string& label);
};

// The frame at ratio 1 first; registration and the summary follow this order.
const std::vector<Area>& Areas();
const Area& FrameArea();

} // namespace bench
