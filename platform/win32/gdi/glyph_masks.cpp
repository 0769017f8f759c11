#include "glyph_masks.h"

#include "state.h"

#include <QPainter>

#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace win32::gdi {

namespace {

// Qt's byte multiplication of four channels at once, as its glyph blending does it.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

void MakeMasks(const TextLayout& layout, const QPointF& at, const QSize& size, COLORREF color);

#ifdef __SSE2__
// ByteMul in 16-bit lanes: (t + (t >> 8) + 0x80) >> 8 of t = x * a, which never passes 16 bits.
inline __m128i Mul(__m128i x, __m128i a, __m128i half)
{
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
}

// Four pixels, channel by channel in 16-bit lanes: the same products and roundings as ByteMul,
// and the same plain 32-bit addition.
inline void Blend4(quint32* px, const quint8* cov, __m128i color16)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    quint32 four;
    std::memcpy(&four, cov, 4);
    const __m128i a8 = _mm_cvtsi32_si128(int(four));
    const __m128i a16 = _mm_unpacklo_epi8(a8, zero);
    const __m128i inv16 = _mm_unpacklo_epi8(_mm_sub_epi8(_mm_set1_epi8(-1), a8), zero);
    // Each pixel's coverage repeated over its four channels.
    const __m128i a2 = _mm_unpacklo_epi16(a16, a16), inv2 = _mm_unpacklo_epi16(inv16, inv16);
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i invLo = _mm_unpacklo_epi32(inv2, inv2), invHi = _mm_unpackhi_epi32(inv2, inv2);
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i dLo = Mul(_mm_unpacklo_epi8(dst, zero), invLo, half);
    const __m128i dHi = Mul(_mm_unpackhi_epi8(dst, zero), invHi, half);
    const __m128i sLo = Mul(color16, aLo, half), sHi = Mul(color16, aHi, half);
    const __m128i sum = _mm_add_epi32(_mm_packus_epi16(sLo, sHi), _mm_packus_epi16(dLo, dHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), sum);
}
#endif

} // namespace

void BlendMasks(QImage& target, const std::vector<TextLayout::GlyphMask>& masks, const QPoint& at,
                const QRect& visible, COLORREF color)
{
    // Colour x coverage for every coverage, kept for the last colour (runs mostly share one).
    static quint32 s_table[256];
    static quint32 s_tableColor = 0;
    const quint32 c = 0xFF000000u | qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
    if (s_tableColor != c) {
        for (quint32 a = 0; a < 256; ++a)
            s_table[a] = ByteMul(c, a);
        s_tableColor = c;
    }
#ifdef __SSE2__
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(c)), _mm_setzero_si128());
#endif
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    for (const TextLayout::GlyphMask& mask : masks) {
        const QRect box = mask.box.translated(at);
        const QRect r = box & visible;
        if (r.isEmpty())
            continue;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* d = reinterpret_cast<quint32*>(bits + y * stride);
            const quint8* cov = mask.coverage.data() + std::size_t(y - box.top()) * std::size_t(box.width());
            // One formula for every coverage (0 leaves d, 255 gives c), without branches.
            const int from = r.left() - box.left(), to = r.right() - box.left();
            quint32* row = d + r.left();
            int i = from;
#ifdef __SSE2__
            for (; i + 3 <= to; i += 4, row += 4)
                Blend4(row, cov + i, color16);
#endif
            for (; i <= to; ++i, ++row)
                *row = s_table[cov[i]] + ByteMul(*row, 255u - cov[i]);
        }
    }
}

namespace {

// Draws each glyph alone in white onto transparency: the alpha of every pixel is then the
// coverage Qt blends with (255 x coverage / 255 rounds back to the coverage for every value).
void MakeMasks(const TextLayout& layout, const QPointF& at, const QSize& size, COLORREF color)
{
    QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
    if (scratch.isNull()) {
        layout.masksState = 0;
        return;
    }
    for (const QGlyphRun& run : layout.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            QGlyphRun one = run;
            one.setGlyphIndexes({glyphs[i]});
            one.setPositions({positions[i]});
            scratch.fill(0);
            {
                QPainter painter(&scratch);
                painter.setPen(Qt::white);
                painter.drawGlyphRun(at, one);
            }
            int left = size.width(), top = size.height(), right = -1, bottom = -1;
            for (int y = 0; y < size.height(); ++y) {
                const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    if (line[x]) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            }
            if (right < 0)
                continue; // a space
            TextLayout::GlyphMask mask;
            mask.box = QRect(QPoint(left, top), QPoint(right, bottom));
            mask.coverage.resize(std::size_t(mask.box.width()) * std::size_t(mask.box.height()));
            quint8* out = mask.coverage.data();
            for (int y = top; y <= bottom; ++y) {
                const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
                for (int x = left; x <= right; ++x)
                    *out++ = quint8(line[x] >> 24);
            }
            layout.masks.push_back(std::move(mask));
        }
    }
    if (layout.decorated) {
        // Qt draws underlines and strike-outs after the glyphs, opaque: one more mask, of the
        // opaque pixels the whole line has beyond its glyphs' own.
        scratch.fill(0);
        {
            QPainter painter(&scratch);
            painter.setPen(Qt::white);
            for (const QGlyphRun& run : layout.runs)
                painter.drawGlyphRun(at, run);
        }
        std::vector<quint8> glyphOpaque(std::size_t(size.width()) * std::size_t(size.height()), 0);
        for (const TextLayout::GlyphMask& m : layout.masks)
            for (int y = 0; y < m.box.height(); ++y)
                for (int x = 0; x < m.box.width(); ++x)
                    if (m.coverage[std::size_t(y) * std::size_t(m.box.width()) + std::size_t(x)] == 255)
                        glyphOpaque[std::size_t(m.box.top() + y) * std::size_t(size.width()) +
                                    std::size_t(m.box.left() + x)] = 1;
        // One mask per row, cropped to its opaque pixels: decorations are thin lines.
        for (int y = 0; y < size.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
            const quint8* glyphRow = glyphOpaque.data() + std::size_t(y) * std::size_t(size.width());
            int left = -1, right = -1;
            for (int x = 0; x < size.width(); ++x)
                if ((line[x] >> 24) == 255 && !glyphRow[x]) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
            if (left < 0)
                continue;
            TextLayout::GlyphMask decoration;
            decoration.box = QRect(left, y, right - left + 1, 1);
            for (int x = left; x <= right; ++x)
                decoration.coverage.push_back(((line[x] >> 24) == 255 && !glyphRow[x]) ? 255 : 0);
            layout.masks.push_back(std::move(decoration));
        }
    }
    // Some faces are not drawn through coverage masks (outlines filled as paths, colour glyphs):
    // keep the masks only if blending them gives exactly Qt's pixels on a varied background.
    QImage byQt(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(byQt.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 37 + y * 11) & 255, (x * 13 + y * 71) & 255, (x * 97 + y * 29) & 255);
    }
    QImage byMasks = byQt.copy();
    {
        QPainter painter(&byQt);
        painter.setPen(ToQColor(color));
        for (const QGlyphRun& run : layout.runs)
            painter.drawGlyphRun(at, run);
    }
    BlendMasks(byMasks, layout.masks, QPoint(0, 0), byMasks.rect(), color);
    layout.masksState = byQt == byMasks ? 1 : 0;
    if (!layout.masksState)
        layout.masks.clear();
}

} // namespace

const std::vector<TextLayout::GlyphMask>* MasksOf(const TextLayout& layout, const QPointF& origin,
                                                  const QRect& inkBox, COLORREF color)
{
    constexpr qint64 kMaxMaskPixels = 16 * 1024;
    const qreal baseline = origin.y() + layout.ascent;
    if (layout.masksState == 0 || origin.x() != std::floor(origin.x()) || baseline != std::floor(baseline) ||
        qint64(inkBox.width()) * inkBox.height() > kMaxMaskPixels)
        return nullptr;
    if (layout.masksState < 0)
        MakeMasks(layout, origin - QPointF(inkBox.topLeft()), inkBox.size(), color);
    return layout.masksState > 0 ? &layout.masks : nullptr;
}

} // namespace win32::gdi
