#include "pending_fill.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ORVANE_FILL_AVX2 1
#endif

namespace win32::gdi {

namespace {

#ifdef ORVANE_FILL_AVX2
// Rows of a Draw's area are filled and copied by the hundred kilobytes: wider stores fill them
// in little more than half the time.
__attribute__((target("avx2"))) void FillAvx2(quint32* row, int n, quint32 pixel)
{
    const __m256i eight = _mm256_set1_epi32(int(pixel));
    for (; n >= 8; n -= 8, row += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row), eight);
    for (; n > 0; --n)
        *row++ = pixel;
}

// Rows of kept line pixels are short: a call of memcpy for each costs as much as the copy.
__attribute__((target("avx2"))) void CopyAvx2(quint32* to, const quint32* from, int n)
{
    int i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
    if (i < n && n >= 8) {
        // The last eight again, overlapping what is copied already.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 8),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 8)));
        return;
    }
    for (; i < n; ++i)
        to[i] = from[i];
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

void FillPixels(quint32* row, int n, quint32 pixel)
{
#ifdef ORVANE_FILL_AVX2
    if (n >= 16 && HasAvx2()) {
        FillAvx2(row, n, pixel);
        return;
    }
#endif
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(pixel));
    for (; n >= 4; n -= 4, row += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
#endif
    for (; n > 0; --n)
        *row++ = pixel;
}

namespace {

void FillRange(quint32* row, int begin, int end, quint32 pixel)
{
    if (begin < end)
        FillPixels(row + begin, end - begin, pixel);
}

} // namespace

void PendingFill::reset(const QImage& image, quint32 pixel)
{
    m_active = true;
    m_pixel = pixel;
    m_rows.assign(std::size_t(std::max(image.height(), 0)), Span{});
}

void PendingFill::prepare(QImage& image, QRect box, bool overwrite)
{
    if (!m_active)
        return;
    box &= image.rect();
    if (box.isEmpty())
        return;
    if (overwrite && box == image.rect()) {
        m_active = false;
        return;
    }
    // Most boxes of a line's glyphs lie where the glyphs before them made the rows real already:
    // the pixels are fetched only when a row needs the colour.
    uchar* bits = nullptr;
    qsizetype stride = 0;
    const auto row = [&](int y) {
        if (!bits) {
            bits = image.bits();
            stride = image.bytesPerLine();
        }
        return reinterpret_cast<quint32*>(bits + y * stride);
    };
    const int begin = box.left(), end = box.right() + 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        Span& s = m_rows[std::size_t(y)];
        if (begin >= s.begin && end <= s.end)
            continue;
        if (s.begin >= s.end) {
            if (!overwrite)
                FillRange(row(y), begin, end, m_pixel);
            s = Span{begin, end};
            continue;
        }
        // A row keeps one span: the colour also fills the gap between the box and the span.
        if (begin < s.begin)
            FillRange(row(y), overwrite ? end : begin, s.begin, m_pixel);
        if (end > s.end)
            FillRange(row(y), s.end, overwrite ? begin : end, m_pixel);
        s = Span{std::min(s.begin, begin), std::max(s.end, end)};
    }
}

bool PendingFill::untouched(const QRect& box) const
{
    if (!m_active)
        return false;
    const int begin = box.left(), end = box.right() + 1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        const Span& s = m_rows[std::size_t(y)];
        if (s.begin < s.end && begin < s.end && s.begin < end)
            return false;
    }
    return true;
}

void PendingFill::place(QImage& image, const QRect& box, const quint32* pixels, int pixelStride)
{
    prepare(image, box, true);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = box.top(); y <= box.bottom(); ++y, pixels += pixelStride) {
        quint32* row = reinterpret_cast<quint32*>(bits + y * stride) + box.left();
#ifdef ORVANE_FILL_AVX2
        if (HasAvx2())
            CopyAvx2(row, pixels, box.width());
        else
#endif
            std::memcpy(row, pixels, std::size_t(box.width()) * 4);
    }
}

void PendingFill::realise(QImage& image)
{
    if (!m_active)
        return;
    m_active = false;
    const int width = image.width();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < image.height(); ++y) {
        const Span& s = m_rows[std::size_t(y)];
        auto* row = reinterpret_cast<quint32*>(bits + y * stride);
        if (s.begin >= s.end) {
            FillRange(row, 0, width, m_pixel);
            continue;
        }
        FillRange(row, 0, s.begin, m_pixel);
        FillRange(row, s.end, width, m_pixel);
    }
}

quint32 PendingFill::at(const QImage& image, int x, int y) const
{
    if (m_active) {
        const Span& s = m_rows[std::size_t(y)];
        if (x < s.begin || x >= s.end)
            return m_pixel;
    }
    return reinterpret_cast<const quint32*>(image.constScanLine(y))[x];
}

void PendingFill::copyRow(const QImage& image, int y, int x0, int x1, quint32* out, bool opaque) const
{
    int begin = x0, end = x1;
    if (m_active) {
        const Span& s = m_rows[std::size_t(y)];
        begin = std::clamp(s.begin, x0, x1);
        end = std::clamp(s.end, x0, x1);
        if (begin >= end)
            begin = end = x1;
        // The colour is opaque already.
        FillRange(out, 0, begin - x0, m_pixel);
        FillRange(out, end - x0, x1 - x0, m_pixel);
    }
    const quint32* from = reinterpret_cast<const quint32*>(image.constScanLine(y)) + begin;
    quint32* to = out + (begin - x0);
    if (opaque) {
        for (int i = 0; i < end - begin; ++i)
            to[i] = from[i] | 0xFF000000u;
    } else if (end > begin) {
        std::memmove(to, from, std::size_t(end - begin) * 4);
    }
}

} // namespace win32::gdi
