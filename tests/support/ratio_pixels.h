#pragma once

// Comparing a surface drawn at the screen's device-pixel ratio with the same drawing on a ratio-1
// bitmap: each device pixel must show the colour of the logical pixel it belongs to.

#include <QImage>
#include <QRect>

#include <cmath>
#include <functional>
#include <string>

namespace orvane::testing {

// The logical pixel a device pixel belongs to: the raster engine rounds each logical edge to the
// nearest device pixel, so logical pixel x covers [round(x r), round((x + 1) r)).
inline int LogicalOf(int device, qreal ratio)
{
    int x = int(std::floor((device + 0.5) / ratio));
    while (x > 0 && std::lround(x * ratio) > device)
        --x;
    while (std::lround((x + 1) * ratio) <= device)
        ++x;
    return x;
}

// "" when every device pixel of `drawn` inside `area` (logical) for which `compared` answers true
// (given the reference colour at its logical pixel and its own colour) shows its logical pixel's
// colour in `reference`; else how many differ and where the first is.
inline std::string RatioDifference(const QImage& drawn, const QImage& reference, const QRect& area,
                                   const std::function<bool(QRgb want, QRgb got)>& compared = {})
{
    const qreal ratio = drawn.devicePixelRatio();
    int wrong = 0;
    std::string first;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QPoint logical(LogicalOf(x, ratio), LogicalOf(y, ratio));
            if (!area.contains(logical) || !reference.rect().contains(logical))
                continue;
            const QRgb want = reference.pixel(logical) | 0xFF000000u, got = drawn.pixel(x, y) | 0xFF000000u;
            if (want == got || (compared && !compared(want, got)))
                continue;
            if (wrong++ == 0)
                first = "device (" + std::to_string(x) + ", " + std::to_string(y) + ") of logical (" +
                        std::to_string(logical.x()) + ", " + std::to_string(logical.y()) + ")";
        }
    return wrong ? std::to_string(wrong) + " pixels, the first at " + first : std::string();
}

} // namespace orvane::testing
