/*
 * Holds the fixed table of drawing areas and converts between an area and the text that names it.
 */
#include "bench_area.h"

namespace bench {

std::string Area::Suffix() const
{
    std::string s;
    if (width != FrameArea().width || height != FrameArea().height) {
        s += '/';
        s += std::to_string(width);
        s += 'x';
        s += std::to_string(height);
    }
    if (dpr != FrameArea().dpr) {
        s += "/dpr";
        s += std::to_string(dpr);
    }
    return s;
}

// Leaves out baseHeight, so two areas differing only in that would share a label and FromLabel
// would return the first.
std::string Area::Label() const
{
    return std::to_string(width) + "x" + std::to_string(height) + "/dpr" + std::to_string(dpr);
}

const Area* Area::FromLabel(const std::string& label)
{
    for (const Area& area : Areas()) {
        if (area.Label() == label)
            return &area;
    }
    return nullptr;
}

const std::vector<Area>& Areas()
{
    // The frame must stay first: FrameArea returns front(), and Suffix omits whatever equals it.
    static const std::vector<Area> areas = {
        {255, 15, -11, 1},
        {800, 40, -28, 1},
        {255, 15, -11, 2},
        {800, 40, -28, 2},
    };
    return areas;
}

const Area& FrameArea()
{
    return Areas().front();
}

} // namespace bench
