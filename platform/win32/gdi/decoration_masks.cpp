#include "decoration_masks.h"

#include "byte_mul.h"
#include "quarter_scale.h"
#include "line_blend.h"
#include "text_engine.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace win32::gdi {

namespace {

inline int Mul(int x, int a)
{
    return int(ByteMul(quint32(x), quint32(a)));
}

constexpr int kPredictionsBeforeTrust = 2;
constexpr int kDrawingsToLearnFrom = 6;
constexpr int kUsesBetweenChecks = 256;

// nullptr for a layout whose glyphs are not all of one face (each face's decorations differ).
DecorationRows* DecorationRowsOf(const TextLayout& layout, int qs, std::int64_t subY)
{
    if (!layout.face.isValid() || layout.glyphs.empty() || layout.glyphs[0].face < 0 || qs > 255)
        return nullptr;
    const unsigned flags = (layout.font.underline() ? 1u : 0u) | (layout.font.strikeOut() ? 2u : 0u) |
                           (layout.font.overline() ? 4u : 0u);
    const std::uint64_t key = std::uint64_t(std::uint32_t(layout.glyphs[0].face)) << 24 |
                              std::uint64_t(qs) << 16 | std::uint64_t(subY) << 8 | flags;
    return &TextEngine::get().decorationRows[key];
}

std::vector<std::pair<int, quint8>> RowsOf(const CoverageMask& mask)
{
    std::vector<std::pair<int, quint8>> rows;
    for (int y = 0; y < mask.box.height(); ++y) {
        const quint8* row = mask.row(y);
        const quint8 coverage = *std::max_element(row, row + mask.stride);
        if (coverage)
            rows.emplace_back(mask.box.top() + y, coverage);
    }
    return rows;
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
    // Far out, Qt's arithmetic might round otherwise than it did where the rows were learned.
    constexpr std::int64_t kFar = 8192;
    if ((x1 * qs) % 4 != 0 || (x2 * qs) % 4 != 0 || x2 <= x1 || x1 < -kFar || x2 > kFar)
        return false;
    const std::int64_t whole = WholePixel(DeviceFraction(ox64, qs));
    *left = int(x1 * qs / 4 - whole);
    *right = int(x2 * qs / 4 - 1 - whole);
    return true;
}

// The decorations `rows` give for `layout` with its pen origin at `ox64` (64ths of a logical
// pixel); false when they cannot say: a line end that falls between device pixels is rounded in
// a way not learned here.
bool Predict(const DecorationRows& rows, const TextLayout& layout, std::int64_t ox64, int qs,
             CoverageMask* out)
{
    int left, right;
    if (rows.rows.empty() || !DecoratedColumns(layout, ox64, qs, &left, &right))
        return false;
    const int top = rows.rows.front().first, bottom = rows.rows.back().first;
    out->reset(QRect(QPoint(left, top), QPoint(right, bottom)));
    for (const auto& [y, coverage] : rows.rows)
        std::memset(out->row(y - top), coverage, std::size_t(right - left + 1));
    return true;
}

// Whether `mask` (relative to the origin's whole pixel, within the scratch's box) blended over the
// glyphs' coverage gives the whole line's.
bool Composes(const QImage& glyphs, const QImage& whole, const LineScratch& s, const CoverageMask& mask)
{
    const QRect area(s.offset, s.box.size());
    const QPoint shift = s.offset - s.box.topLeft();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* w = reinterpret_cast<const quint32*>(whole.constScanLine(y));
        const auto* g = reinterpret_cast<const quint32*>(glyphs.constScanLine(y));
        const int my = y - shift.y() - mask.box.top();
        const quint8* row = my >= 0 && my < mask.box.height() ? mask.row(my) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int mx = x - shift.x() - mask.box.left();
            const int c = row && mx >= 0 && mx < mask.box.width() ? row[mx] : 0;
            if (!c) {
                if (w[x] != g[x])
                    return false;
                continue;
            }
            const int a = Mul(255, c) + Mul(int(g[x] >> 24), 255 - c);
            if (w[x] != qRgba(a, a, a, a))
                return false;
        }
    }
    return true;
}

// The decorations as drawText draws them after the glyphs: horizontal bands, each row of one
// coverage, found where the line differs from its glyphs alone. False when the pixels do not
// follow from such bands. With `rows`, what they predict for this layout (at `ox64` and the
// quarter scale) is checked against the same pixels, and they learn from it.
bool FindByDrawing(const TextLayout& layout, const LineScratch& s, qreal scale, CoverageMask* out,
                   DecorationRows* rows, std::int64_t ox64, int qs)
{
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
    if (rows && rows->state != DecorationRows::State::Wrong) {
        if (rows->rows.empty())
            rows->rows = RowsOf(*out);
        CoverageMask predicted;
        // A line cut off at the DC's edge cannot tell.
        if (Predict(*rows, layout, ox64, qs, &predicted) && s.box.contains(predicted.box)) {
            if (!Composes(glyphs, whole, s, predicted))
                rows->state = DecorationRows::State::Wrong;
            else if (++rows->held >= kPredictionsBeforeTrust)
                rows->state = DecorationRows::State::Trusted;
        }
    }
    return true;
}

} // namespace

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

DecorationMaker::DecorationMaker(const TextLayout& layout, std::int64_t ox64, std::int64_t oy64,
                                 int quarterScale)
    : m_layout(layout), m_ox64(ox64), m_qs(quarterScale)
{
    if (!layout.decorated)
        return;
    m_rows = DecorationRowsOf(layout, m_qs, DeviceFraction(oy64, m_qs) & 255);
    if (!m_rows)
        return;
    if (m_rows->state == DecorationRows::State::Trusted) {
        m_drawNow = ++m_rows->uses % kUsesBetweenChecks == 0;
        m_predicted = !m_drawNow && Predict(*m_rows, layout, ox64, m_qs, &m_prediction);
    } else if (m_rows->state == DecorationRows::State::Learning && m_rows->tries < kDrawingsToLearnFrom) {
        m_drawNow = true;
        ++m_rows->tries;
    }
}

bool DecorationMaker::make(const LineScratch& scratch, CoverageMask* out)
{
    if (m_predicted) {
        *out = std::move(m_prediction);
        m_predicted = false;
        return true;
    }
    return FindByDrawing(m_layout, scratch, m_qs / 4.0, out, m_rows, m_ox64, m_qs);
}

} // namespace win32::gdi
