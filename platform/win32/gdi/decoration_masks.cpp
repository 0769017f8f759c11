#include "decoration_masks.h"

#include "byte_mul.h"
#include "quarter_scale.h"
#include "line_blend.h"
#include "text_engine.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace win32::gdi {

namespace {

inline int Mul(int x, int a)
{
    return int(ByteMul(quint32(x), quint32(a)));
}

// The device columns (from the origin's whole pixel) that drawText decorates for `layout` with its
// pen origin at `ox64` (64ths of a logical pixel): from the floor of the line's start to the
// floor of its end, in logical pixels. False when they cannot be told: a layout shaped by Qt's
// layout (whose line box is not kept), or an end that falls between device pixels.
bool DecoratedColumns(const TextLayout& layout, std::int64_t ox64, int qs, int* left, int* right)
{
    const qreal advance = layout.line.width() * 64;
    const std::int64_t advance64 = std::llround(advance);
    if (advance != qreal(advance64))
        return false;
    const std::int64_t x1 = ox64 >> 6, x2 = (ox64 + advance64) >> 6; // floors
    // Far out, Qt's arithmetic might round otherwise.
    constexpr std::int64_t kFar = 8192;
    if ((x1 * qs) % 4 != 0 || (x2 * qs) % 4 != 0 || x2 <= x1 || x1 < -kFar || x2 > kFar)
        return false;
    const std::int64_t whole = WholePixel(DeviceFraction(ox64, qs));
    *left = int(x1 * qs / 4 - whole);
    *right = int(x2 * qs / 4 - 1 - whole);
    return true;
}

} // namespace

// The decorations as drawText draws them after the glyphs: horizontal bands, each row of one
// coverage, found where the line differs from its glyphs alone.
bool FindDecorations(const TextLayout& layout, const LineScratch& s, std::int64_t ox64, int qs, CoverageMask* out)
{
    const qreal scale = qs / 4.0;
    const QImage glyphs =
        TextEngine::get().rasterizer.drawWhite(Undecorated(layout.runs()), s.origin, s.size, scale).copy();
    const QImage& whole = DrawLayoutWhite(layout, s.origin, s.size, scale);
    const QRect area(s.offset, s.box.size());
    // Where the glyphs cover a pixel (nearly) whole, a decoration over it changes no coverage of
    // the white drawing, yet it changes a colour by a rounding: the bands' ends are where drawText
    // draws them, when that is known, and a band that may go on unseen is none a mask can give.
    int columnLeft = 0, columnRight = -1;
    const bool columnsKnown = DecoratedColumns(layout, ox64, qs, &columnLeft, &columnRight);
    const int toScratch = s.offset.x() - s.box.left();
    struct Band
    {
        int y, from, to, coverage;
    };
    std::vector<Band> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* w = reinterpret_cast<const quint32*>(whole.constScanLine(y));
        const auto* g = reinterpret_cast<const quint32*>(glyphs.constScanLine(y));
        Band band{y, -1, -1, -1};
        for (int x = area.left(); x <= area.right(); ++x)
            if (w[x] != g[x]) {
                if (band.from < 0)
                    band.from = x;
                band.to = x;
                if (g[x] == 0)
                    band.coverage = int(w[x] >> 24);
            }
        if (band.from < 0)
            continue;
        if (band.coverage < 0)
            return false;
        if (columnsKnown) {
            const int from = std::max(area.left(), columnLeft + toScratch);
            const int to = std::min(area.right(), columnRight + toScratch);
            if (band.from < from || band.to > to)
                return false;
            band.from = from;
            band.to = to;
        } else {
            const auto unseen = [&](int x) { return area.left() <= x && x <= area.right() && w[x] == g[x] && g[x]; };
            if (unseen(band.from - 1) || unseen(band.to + 1))
                return false;
        }
        for (int x = band.from; x <= band.to; ++x) {
            const int under = int(g[x] >> 24);
            if (int(w[x] >> 24) != Mul(255, band.coverage) + Mul(under, 255 - band.coverage) ||
                w[x] != qRgba(w[x] >> 24, w[x] >> 24, w[x] >> 24, w[x] >> 24))
                return false;
        }
        bands.push_back(band);
    }
    *out = CoverageMask();
    if (bands.empty())
        return true;
    int left = bands[0].from, right = bands[0].to;
    for (const Band& b : bands) {
        left = std::min(left, b.from);
        right = std::max(right, b.to);
    }
    const int top = bands.front().y, bottom = bands.back().y;
    out->reset(QRect(QPoint(left, top), QPoint(right, bottom)).translated(s.box.topLeft() - area.topLeft()));
    for (const Band& b : bands)
        std::memset(out->row(b.y - top) + (b.from - left), b.coverage, std::size_t(b.to - b.from + 1));
    return true;
}

QList<QGlyphRun> Undecorated(const QList<QGlyphRun>& runs)
{
    QList<QGlyphRun> out = runs;
    for (QGlyphRun& run : out) {
        run.setUnderline(false);
        run.setOverline(false);
        run.setStrikeOut(false);
    }
    return out;
}

} // namespace win32::gdi
