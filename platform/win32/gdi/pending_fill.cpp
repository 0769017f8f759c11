#include "pending_fill.h"

#include "cpu_paths.h"
#include "fast_rects.h"

#include <algorithm>
#include <cstring>
#include <utility>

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
// in little more than half the time. Most pieces of a row are short: their ends are written with
// two stores that may overlap rather than pixel by pixel.
__attribute__((target("avx2"))) inline void FillAvx2(quint32* row, int n, quint32 pixel)
{
    if (n >= 8) {
        const __m256i eight = _mm256_set1_epi32(int(pixel));
        int i = 0;
        for (; i + 8 <= n; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), eight);
        if (i < n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + n - 8), eight);
    } else if (n >= 4) {
        const __m128i four = _mm_set1_epi32(int(pixel));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + n - 4), four);
    } else if (n >= 2) {
        const quint64 two = quint64(pixel) << 32 | pixel;
        std::memcpy(row, &two, 8);
        std::memcpy(row + n - 2, &two, 8);
    } else if (n == 1) {
        *row = pixel;
    }
}

// Rows of kept line pixels are short: a call of memcpy for each costs as much as the copy.
__attribute__((target("avx2"))) inline void CopyAvx2(quint32* to, const quint32* from, int n)
{
    if (n >= 8) {
        int i = 0;
        for (; i + 8 <= n; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
        // The last eight again, overlapping what is copied already.
        if (i < n)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + n - 8),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + n - 8)));
    } else if (n >= 4) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), head);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 4), tail);
    } else if (n >= 2) {
        quint64 head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 2, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 2, &tail, 8);
    } else if (n == 1) {
        *to = *from;
    }
}
#endif

} // namespace

void FillPixels(quint32* row, int n, quint32 pixel)
{
#ifdef ORVANE_FILL_AVX2
    // A run of 19 takes two stores of 8 and 3 single pixels; runs under 16 go straight to the
    // narrower loop below.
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

// `to` and `from` do not overlap.
void CopyPixels(quint32* to, const quint32* from, int n)
{
#ifdef ORVANE_FILL_AVX2
    if (HasAvx2()) {
        CopyAvx2(to, from, n);
        return;
    }
#endif
    std::memcpy(to, from, std::size_t(n) * 4);
}

// The writes of a row's pieces: a row of a Draw's area crosses a dozen of them, each too short to
// be worth a call.
struct PlainWrites
{
    static void fill(quint32* to, int n, quint32 pixel) { FillPixels(to, n, pixel); }
    static void copy(quint32* to, const quint32* from, int n) { std::memcpy(to, from, std::size_t(n) * 4); }
};

// Into an opaque image: alpha is forced opaque (the colour is opaque already).
struct OpaqueWrites
{
    static void fill(quint32* to, int n, quint32 pixel) { FillPixels(to, n, pixel); }
    static void copy(quint32* to, const quint32* from, int n)
    {
        for (int i = 0; i < n; ++i)
            to[i] = from[i] | 0xFF000000u;
    }
};

#ifdef ORVANE_FILL_AVX2
struct Avx2Writes
{
    __attribute__((target("avx2"))) static void fill(quint32* to, int n, quint32 pixel)
    {
        FillAvx2(to, n, pixel);
    }
    __attribute__((target("avx2"))) static void copy(quint32* to, const quint32* from, int n)
    {
        CopyAvx2(to, from, n);
    }
};
#endif

} // namespace

struct PendingFill::Row
{
    // The row is the colour but for its span and the blocks that cross it, which do not overlap:
    // each goes in turn from left to right, the colour into the gaps before them.
    template <typename Writes>
    [[gnu::always_inline]] static inline void copy(const PendingFill& f, const quint32* line, int y, int x0,
                                                   int x1, quint32* out)
    {
        int at = x0;
        const Span& s = f.m_rows[std::size_t(y)];
        bool spanDone = s.begin >= s.end;
        for (const Block& k : f.m_blocks) {
            if (k.box.left() >= x1)
                break;
            if (y < k.box.top() || y > k.box.bottom())
                continue;
            if (!spanDone && s.begin < k.box.left()) {
                put<Writes>(f, s.begin, s.end, line + s.begin, x0, x1, out, at);
                spanDone = true;
            }
            if (k.pixels)
                put<Writes>(f, k.box.left(), k.box.right() + 1,
                            k.pixels + std::size_t(y - k.box.top()) * std::size_t(k.stride), x0, x1, out, at);
            else
                put<Writes>(f, k.box.left(), k.box.right() + 1, nullptr, x0, x1, out, at, k.color);
        }
        if (!spanDone)
            put<Writes>(f, s.begin, s.end, line + s.begin, x0, x1, out, at);
        if (x1 > at)
            Writes::fill(out + (at - x0), x1 - at, f.m_pixel);
    }

    // Pixels [begin, end) of the row from `from` (the pixel at `begin`), or else all `color`,
    // within [x0, x1), after the pending colour from `at` on.
    template <typename Writes>
    [[gnu::always_inline]] static inline void put(const PendingFill& f, int begin, int end,
                                                  const quint32* from, int x0, int x1, quint32* out, int& at,
                                                  quint32 color = 0)
    {
        const int b = std::max(begin, x0), e = std::min(end, x1);
        if (b >= e)
            return;
        if (b > at)
            Writes::fill(out + (at - x0), b - at, f.m_pixel);
        if (from)
            Writes::copy(out + (b - x0), from + (b - begin), e - b);
        else
            Writes::fill(out + (b - x0), e - b, color);
        at = e;
    }

#ifdef ORVANE_FILL_AVX2
    __attribute__((target("avx2"))) static void copyAvx2(const PendingFill& f, const quint32* line, int y,
                                                         int x0, int x1, quint32* out)
    {
        copy<Avx2Writes>(f, line, y, x0, x1, out);
    }
#endif
};

void PendingFill::reset(const QImage& image, quint32 pixel)
{
    m_active = true;
    m_pixel = pixel;
    m_rows.assign(std::size_t(std::max(image.height(), 0)), Span{});
    m_drawn = QRect();
    m_blocks.clear();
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
        m_blocks.clear();
        return;
    }
    // Most boxes reach no block: that is found without making anything.
    bool reaches = false;
    if (!m_blocks.empty()) {
        int left = box.left(), right = box.right();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const Span& s = m_rows[std::size_t(y)];
            if (s.begin < s.end) {
                left = std::min(left, s.begin);
                right = std::max(right, s.end - 1);
            }
        }
        const QRect reach(QPoint(left, box.top()), QPoint(right, box.bottom()));
        for (const Block& k : m_blocks)
            reaches = reaches || Meet(k.box, reach);
    }
    if (!reaches) {
        own(image, box, overwrite);
        return;
    }
    const std::vector<Block> reached = takeReached(box);
    own(image, box, overwrite);
    for (const Block& block : reached) {
        // The caller writes over a block wholly inside the box.
        if (overwrite && Holds(box, block.box))
            continue;
        own(image, block.box, true);
        writeBlock(image, block);
    }
}

std::vector<PendingFill::Block> PendingFill::takeReached(const QRect& box)
{
    std::vector<Block> reached;
    if (m_blocks.empty())
        return reached;
    // The spans as they will be once the boxes are own, made when the first block is reached.
    std::vector<Span> grown;
    const auto reachOf = [&](const QRect& b) {
        // Its rows' spans will hold it and whatever lies between.
        int left = b.left(), right = b.right();
        for (int y = b.top(); y <= b.bottom(); ++y) {
            const Span& s = grown.empty() ? m_rows[std::size_t(y)] : grown[std::size_t(y)];
            if (s.begin < s.end) {
                left = std::min(left, s.begin);
                right = std::max(right, s.end - 1);
            }
        }
        return QRect(QPoint(left, b.top()), QPoint(right, b.bottom()));
    };
    const auto grow = [&](const QRect& b) {
        for (int y = b.top(); y <= b.bottom(); ++y) {
            Span& s = grown[std::size_t(y)];
            s = s.begin < s.end ? Span{std::min(s.begin, b.left()), std::max(s.end, b.right() + 1)}
                                : Span{b.left(), b.right() + 1};
        }
    };
    const QRect first = reachOf(box);
    grown = m_rows;
    grow(box);
    std::vector<QRect> todo;
    QRect reach = first;
    while (true) {
        for (std::size_t i = 0; i < m_blocks.size();) {
            if (!Meet(m_blocks[i].box, reach)) {
                ++i;
                continue;
            }
            todo.push_back(m_blocks[i].box);
            grow(m_blocks[i].box);
            reached.push_back(std::move(m_blocks[i]));
            m_blocks.erase(m_blocks.begin() + std::ptrdiff_t(i));
        }
        if (todo.empty())
            return reached;
        reach = reachOf(todo.back());
        todo.pop_back();
    }
}

inline void PendingFill::own(QImage& image, const QRect& box, bool overwrite)
{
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
    m_drawn |= box;
}

bool PendingFill::uniform(const QRect& box, quint32* pixel) const
{
    if (!m_active)
        return false;
    // Blocks lie apart from each other and from the spans: inside one, nothing else is there.
    for (const Block& b : m_blocks) {
        if (!Meet(b.box, box))
            continue;
        if (b.pixels || !Holds(b.box, box))
            return false;
        *pixel = b.color;
        return true;
    }
    if (!m_drawn.isEmpty() && Meet(box, m_drawn)) {
        const int begin = box.left(), end = box.right() + 1;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            const Span& s = m_rows[std::size_t(y)];
            if (s.begin < s.end && begin < s.end && s.begin < end)
                return false;
        }
    }
    *pixel = m_pixel;
    return true;
}

void PendingFill::fill(const QRect& box, quint32 pixel)
{
    place(Block{box, nullptr, 0, {}, pixel});
}

void PendingFill::defer(const QRect& box, std::shared_ptr<const void> keep, const quint32* pixels,
                        int pixelStride)
{
    place(Block{box, pixels, pixelStride, std::move(keep), 0});
}

void PendingFill::place(Block&& block)
{
    const QRect box = block.box;
    const auto around = std::find_if(m_blocks.begin(), m_blocks.end(),
                                     [&box](const Block& k) { return !k.pixels && Meet(k.box, box); });
    if (around != m_blocks.end()) {
        const QRect s = around->box;
        const quint32 color = around->color;
        m_blocks.erase(around);
        for (const QRect& r : {
                 QRect(QPoint(s.left(), s.top()), QPoint(s.right(), box.top() - 1)),
                 QRect(QPoint(s.left(), box.bottom() + 1), QPoint(s.right(), s.bottom())),
                 QRect(QPoint(s.left(), box.top()), QPoint(box.left() - 1, box.bottom())),
                 QRect(QPoint(box.right() + 1, box.top()), QPoint(s.right(), box.bottom())),
             })
            if (!r.isEmpty())
                insert(Block{r, nullptr, 0, {}, color});
    }
    insert(std::move(block));
}

void PendingFill::insert(Block&& block)
{
    const int left = block.box.left();
    const auto after = std::find_if(m_blocks.begin(), m_blocks.end(),
                                    [left](const Block& k) { return k.box.left() > left; });
    m_blocks.insert(after, std::move(block));
}

void PendingFill::writeBlock(QImage& image, const Block& block)
{
    const QRect& box = block.box;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const quint32* pixels = block.pixels;
    for (int y = box.top(); y <= box.bottom(); ++y, pixels += block.stride) {
        quint32* row = reinterpret_cast<quint32*>(bits + y * stride) + box.left();
        if (pixels)
            CopyPixels(row, pixels, box.width());
        else
            FillPixels(row, box.width(), block.color);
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
    // Blocks lie outside the spans, where the colour went just now.
    for (const Block& b : std::exchange(m_blocks, {}))
        writeBlock(image, b);
}

quint32 PendingFill::at(const QImage& image, int x, int y) const
{
    if (m_active) {
        for (const Block& b : m_blocks) {
            if (!b.box.contains(x, y))
                continue;
            if (!b.pixels)
                return b.color;
            return b
                .pixels[std::size_t(y - b.box.top()) * std::size_t(b.stride) + std::size_t(x - b.box.left())];
        }
        const Span& s = m_rows[std::size_t(y)];
        if (x < s.begin || x >= s.end)
            return m_pixel;
    }
    return reinterpret_cast<const quint32*>(image.constScanLine(y))[x];
}

void PendingFill::copyRow(const QImage& image, int y, int x0, int x1, quint32* out, bool opaque) const
{
    const quint32* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
    if (!m_active) {
        // Within one image a row may be copied onto itself.
        if (opaque)
            OpaqueWrites::copy(out, line + x0, x1 - x0);
        else if (x1 > x0)
            std::memmove(out, line + x0, std::size_t(x1 - x0) * 4);
        return;
    }
    // Pending pixels are read from another image than `out`.
    if (opaque)
        Row::copy<OpaqueWrites>(*this, line, y, x0, x1, out);
#ifdef ORVANE_FILL_AVX2
    else if (HasAvx2())
        Row::copyAvx2(*this, line, y, x0, x1, out);
#endif
    else
        Row::copy<PlainWrites>(*this, line, y, x0, x1, out);
}

} // namespace win32::gdi
