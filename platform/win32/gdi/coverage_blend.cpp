/*
 * Blends one colour into rows of 32-bit pixels by a coverage byte per pixel: each channel becomes
 * colour x coverage + pixel x (255 - coverage), both over 255. BlendCoverageBox asks once for the
 * active path and takes the AVX2, SSE2 or scalar code, and BlendCoverage is a box of one row. The
 * paths must give identical pixels, so a change to the arithmetic of one has to be made in all of
 * them. Nothing is clipped here: the caller's box has to lie within both buffers.
 */
#include "coverage_blend.h"

#include "byte_mul.h"
#include "cpu_paths.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace win32::gdi {

namespace {

#ifdef __SSE2__
// ByteMul in 16-bit lanes: (t + (t >> 8) + 0x80) >> 8 of t = x * a, which never passes 16 bits.
inline __m128i Mul(__m128i x, __m128i a, __m128i half)
{
    // The largest sum is 65025 + 254 + 128 = 65407, so unsigned 16-bit lanes hold it. For x = 200
    // and a = 128, t is 25600, and (25600 + 100 + 128) >> 8 gives 100.
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), half), 8);
}

// Four pixels, channel by channel in 16-bit lanes: the same products and roundings as Qt's byte
// multiplication, and the same plain 32-bit addition.
inline void Blend4(quint32* px, quint32 four, __m128i color16)
{
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80);
    const __m128i a8 = _mm_cvtsi32_si128(int(four));
    const __m128i a16 = _mm_unpacklo_epi8(a8, zero);
    // Subtracting from 255 byte by byte gives the weight of the old pixel; bytes past the fourth
    // are not used.
    const __m128i inv16 = _mm_unpacklo_epi8(_mm_sub_epi8(_mm_set1_epi8(-1), a8), zero);
    // Each pixel's coverage repeated over its four channels.
    const __m128i a2 = _mm_unpacklo_epi16(a16, a16), inv2 = _mm_unpacklo_epi16(inv16, inv16);
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i invLo = _mm_unpacklo_epi32(inv2, inv2), invHi = _mm_unpackhi_epi32(inv2, inv2);
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    const __m128i dLo = Mul(_mm_unpacklo_epi8(dst, zero), invLo, half);
    const __m128i dHi = Mul(_mm_unpackhi_epi8(dst, zero), invHi, half);
    const __m128i sLo = Mul(color16, aLo, half), sHi = Mul(color16, aHi, half);
    // The two weights add up to 255, so a channel's sum stays within 255 (255 over 255 gives a +
    // (255 - a)) and the 32-bit addition carries nothing into the next channel.
    const __m128i sum = _mm_add_epi32(_mm_packus_epi16(sLo, sHi), _mm_packus_epi16(dLo, dHi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), sum);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The target attribute lets these functions use AVX2 while the rest is built for the baseline
// processor, so they may run only when the active path is Avx2.
#define ORVANE_BLEND_AVX2 1
// Eight pixels at a time, the same arithmetic as Blend4 in lanes twice as wide. Unpacking works
// within each 128-bit half, so the coverages are spread to match: the low unpack holds pixels
// 0, 1 | 4, 5 and the high one 2, 3 | 6, 7.
__attribute__((target("avx2"))) inline __m256i Mul8(__m256i x, __m256i a)
{
    const __m256i t = _mm256_mullo_epi16(x, a);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), _mm256_set1_epi16(0x80)), 8);
}

// What depends on the colour alone, worked out once per box and reused for each group of eight
// pixels.
struct Avx2Colour
{
    __m256i pixel, color16, spreadLo, spreadHi, spreadBytes;
    // Every channel 0 or 255: colour x coverage is then 0 or the coverage itself, exactly.
    bool pure;
};

__attribute__((target("avx2"))) inline Avx2Colour Avx2ColourOf(quint32 color)
{
    // A shuffle index with its high bit set writes 0, so each coverage byte comes out already
    // widened to a 16-bit lane.
    const char z = char(0x80);
    bool pure = true;
    for (int shift = 0; shift < 32; shift += 8) {
        const quint32 channel = (color >> shift) & 255;
        // 0xFF0000FF passes, while 0xFF800000 fails on its 0x80 channel and needs the real
        // multiplication.
        pure = pure && (channel == 0 || channel == 255);
    }
    return Avx2Colour{_mm256_set1_epi32(int(color)),
                      _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256()),
                      _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z, //
                                       4, z, 4, z, 4, z, 4, z, 5, z, 5, z, 5, z, 5, z),
                      _mm256_setr_epi8(2, z, 2, z, 2, z, 2, z, 3, z, 3, z, 3, z, 3, z, //
                                       6, z, 6, z, 6, z, 6, z, 7, z, 7, z, 7, z, 7, z),
                      _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, //
                                       4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7),
                      pure};
}

// kPure is a template parameter so that the choice of source arithmetic costs no test per group.
template <bool kPure>
__attribute__((target("avx2"))) inline void Blend8(quint32* px, quint64 eight, const Avx2Colour& c)
{
    if (eight == 0)
        return;
    // Both shortcuts are exact: a product with 255 returns the channel itself and one with 0
    // returns 0, so the full arithmetic would store the same pixels.
    if (eight == ~quint64(0)) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), c.pixel);
        return;
    }
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
    // The shuffles cannot cross 128-bit halves, so all eight coverages are repeated in both; the
    // upper half can then pick bytes 4 to 7.
    const __m256i cov = _mm256_set1_epi64x(qint64(eight));
    const __m256i aLo = _mm256_shuffle_epi8(cov, c.spreadLo), aHi = _mm256_shuffle_epi8(cov, c.spreadHi);
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
    const __m256i dLo = Mul8(_mm256_unpacklo_epi8(dst, zero), _mm256_sub_epi16(full, aLo));
    const __m256i dHi = Mul8(_mm256_unpackhi_epi8(dst, zero), _mm256_sub_epi16(full, aHi));
    // The packs put the pixels back in order: 0, 1 from the low unpack, 2, 3 from the high one...
    const __m256i source = kPure ? _mm256_and_si256(_mm256_shuffle_epi8(cov, c.spreadBytes), c.pixel)
                                  : _mm256_packus_epi16(Mul8(c.color16, aLo), Mul8(c.color16, aHi));
    const __m256i sum = _mm256_add_epi32(source, _mm256_packus_epi16(dLo, dHi));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(px), sum);
}

template <bool kPure>
__attribute__((target("avx2"))) inline void BlendRowAvx2(quint32* row, const quint8* coverage, int n,
                                                         const Avx2Colour& c)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 eight;
        std::memcpy(&eight, coverage + i, 8);
        Blend8<kPure>(row + i, eight, c);
    }
    // With n = 11, pixels 0 to 7 are done above and 3 remain. Working on local copies keeps the
    // eight-wide load and store from touching memory past the end of the row.
    if (i < n) {
        // The last pixels go through the same path, padded with coverage 0 (which leaves a pixel).
        quint32 pixels[8] = {};
        quint8 cov[8] = {};
        const int rest = n - i;
        std::memcpy(pixels, row + i, std::size_t(rest) * 4);
        std::memcpy(cov, coverage + i, std::size_t(rest));
        quint64 eight;
        std::memcpy(&eight, cov, 8);
        if (eight != 0) {
            Blend8<kPure>(pixels, eight, c);
            // Only the real pixels go back, not the padding.
            std::memcpy(row + i, pixels, std::size_t(rest) * 4);
        }
    }
}

__attribute__((target("avx2"))) void BlendBoxAvx2(quint32* pixels, qsizetype stride, const quint8* coverage,
                                                  qsizetype coverageStride, int n, int height, quint32 color)
{
    const Avx2Colour c = Avx2ColourOf(color);
    auto* bytes = reinterpret_cast<uchar*>(pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(bytes + y * stride);
        if (c.pure)
            BlendRowAvx2<true>(row, coverage + y * coverageStride, n, c);
        else
            BlendRowAvx2<false>(row, coverage + y * coverageStride, n, c);
    }
}
#endif


void BlendRowScalar(quint32* row, const quint8* coverage, int n, quint32 color)
{
    // The plain form of the blend. A channel of 200 over 100 at coverage 128 gives 100 + 50 = 150.
    for (int i = 0; i < n; ++i)
        row[i] = ByteMul(color, coverage[i]) + ByteMul(row[i], 255u - coverage[i]);
}

#ifdef __SSE2__
void BlendRowSse2(quint32* row, const quint8* coverage, int n, quint32 color)
{
    // Two copies of the colour widened to 16 bits, to match the two pixels in each unpacked half
    // of Blend4.
    const __m128i color16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), _mm_setzero_si128());
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        quint32 four;
        std::memcpy(&four, coverage + i, 4);
        // Glyph boxes are mostly empty or solid.
        if (four == 0)
            continue;
        // Full coverage replaces the pixel outright, alpha byte included; the colour's own alpha
        // does not weaken the blend.
        if (four == 0xFFFFFFFFu) {
            row[i] = row[i + 1] = row[i + 2] = row[i + 3] = color;
            continue;
        }
        Blend4(row + i, four, color16);
    }
    // One to three pixels are left here, too few for Blend4 to load and store in place.
    if (i < n) {
        // The last pixels go through the same path, padded with coverage 0 (which leaves a pixel).
        quint32 pixels[4] = {};
        quint8 cov[4] = {};
        const int rest = n - i;
        std::memcpy(pixels, row + i, std::size_t(rest) * 4);
        std::memcpy(cov, coverage + i, std::size_t(rest));
        quint32 four;
        std::memcpy(&four, cov, 4);
        if (four != 0) {
            Blend4(pixels, four, color16);
            std::memcpy(row + i, pixels, std::size_t(rest) * 4);
        }
    }
}
#endif

} // namespace

void BlendCoverage(quint32* row, const quint8* coverage, int n, quint32 color)
{
    // The strides can be 0 because only row 0 is visited.
    BlendCoverageBox(row, 0, coverage, 0, n, 1, color);
}

void BlendCoverageBox(quint32* pixels, qsizetype stride, const quint8* coverage, qsizetype coverageStride, int n,
                      int height, quint32 color)
{
    const BlendPath path = ActiveBlendPath();
#ifdef ORVANE_BLEND_AVX2
    if (path == BlendPath::Avx2) {
        BlendBoxAvx2(pixels, stride, coverage, coverageStride, n, height, color);
        return;
    }
#endif
    // The pixel stride counts bytes, not pixels, hence the step through a byte pointer.
    auto* bytes = reinterpret_cast<uchar*>(pixels);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<quint32*>(bytes + y * stride);
#ifdef __SSE2__
        if (path == BlendPath::Sse2) {
            BlendRowSse2(row, coverage + y * coverageStride, n, color);
            continue;
        }
#endif
        // Also serves a path whose vector code was not compiled in, so each row is drawn whichever
        // path is active.
        BlendRowScalar(row, coverage + y * coverageStride, n, color);
    }
}

} // namespace win32::gdi
