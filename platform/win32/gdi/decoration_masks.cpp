#include "decoration_masks.h"

#include "glyph_masks.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <vector>

namespace win32::gdi {

namespace {

// Qt's byte multiplication.
inline int Mul(int x, int a)
{
    const int t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

} // namespace

// The decorations as drawText draws them after the glyphs: horizontal bands, each row of one
// coverage, found where the line differs from its glyphs alone.
bool FindDecorations(const TextLayout& layout, const LineScratch& s, qreal scale, CoverageMask* out)
{
    const QImage glyphs = DrawWhite(Undecorated(layout.runs()), s.origin, s.size, scale).copy();
    const QImage& whole = DrawLayoutWhite(layout, s.origin, s.size, scale);
    const QRect area(s.offset, s.box.size());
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
