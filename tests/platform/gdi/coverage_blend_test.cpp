// Coverage blended onto premultiplied pixels: every coverage on varied pixels gives what Qt's
// glyph blend gives (colour x coverage + pixel x (255 - coverage), each product rounded as Qt's
// byte multiplication rounds it), for colours whose channels take the shortcuts (0 and 255) and
// for others, in rows of every length the vector code splits differently.

#include "coverage_blend.h"

#include <QColor>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win32::gdi::BlendCoverage;
using win32::gdi::BlendCoverageBox;

// Divides x * a by 255, rounded, without a division. For 255 and 255, t is 65025 and (65025 + 254
// + 128) >> 8 is 255; for 34 and 97 it is 3438 >> 8, or 13.
int QtByteMul(int x, int a)
{
    const int t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// Alpha is blended like the colour channels. The two rounded products add up to at most 255, since
// 255 * a gives exactly a, so no sum carries into the next channel. Colour 34 on pixel 200 at
// coverage 97 gives 13 + 124 = 137.
quint32 QtBlend(quint32 pixel, quint32 color, int a)
{
    quint32 out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out += quint32(QtByteMul(int(color >> shift & 255), a) + QtByteMul(int(pixel >> shift & 255), 255 - a))
               << shift;
    return out;
}

struct BlendCase
{
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    quint32 color;
};

class CoverageBlendTest : public ::testing::TestWithParam<BlendCase>
{
};

TEST_P(CoverageBlendTest, EveryCoverageOnVariedPixels)
{
    const quint32 color = GetParam().color;
    for (int n : {1, 7, 8, 9, 16, 23, 256}) {
        // The offsets carry k over at least 0 to 255 for each length, so even rows of one pixel
        // meet every coverage.
        for (int offset = 0; offset < 256; offset += n) {
            std::vector<quint32> row(std::size_t(n) + 1), before;
            std::vector<quint8> coverage(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) {
                const int k = offset + i;
                // 97 is odd, so 256 consecutive k give each coverage once, in scattered order: 0,
                // 97, 194, 35.
                coverage[std::size_t(i)] = quint8((k * 97) & 255);
                row[std::size_t(i)] = qRgb((k * 37) & 255, (k * 13 + 5) & 255, (k * 71 + 9) & 255);
            }
            row[std::size_t(n)] = 0x12345678u; // past the row: left alone
            before = row;
            BlendCoverage(row.data(), coverage.data(), n, color);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(row[std::size_t(i)], QtBlend(before[std::size_t(i)], color, coverage[std::size_t(i)]))
                    << "n " << n << ", pixel " << offset + i << ", coverage " << int(coverage[std::size_t(i)]);
            ASSERT_EQ(row[std::size_t(n)], 0x12345678u);
        }
    }
}

TEST_P(CoverageBlendTest, BoxBlendsEachRowInPlace)
{
    const quint32 color = GetParam().color;
    // Both strides exceed the width and differ from each other, so mixing them up or running past
    // a row shows.
    constexpr int kWidth = 13, kHeight = 5, kStride = 20, kCoverageStride = 16;
    std::vector<quint32> pixels(kStride * kHeight);
    std::vector<quint8> coverage(kCoverageStride * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = qRgb(int(i * 11) & 255, int(i * 29) & 255, int(i * 53) & 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        coverage[i] = quint8((i * 41) & 255);
    const std::vector<quint32> before = pixels;
    // The pixel stride is in bytes, 20 pixels of 4 bytes; a coverage value is one byte, so its
    // stride needs no factor.
    BlendCoverageBox(pixels.data(), kStride * 4, coverage.data(), kCoverageStride, kWidth, kHeight, color);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kStride; ++x) {
            // Columns 13 to 19 are the gap between rows and must keep their old pixels. At x 2, y
            // 1 the pixel index is 22 and the coverage index 18.
            const std::size_t i = std::size_t(y * kStride + x);
            const quint32 want =
                x < kWidth ? QtBlend(before[i], color, coverage[std::size_t(y * kCoverageStride + x)]) : before[i];
            ASSERT_EQ(pixels[i], want) << "x " << x << ", y " << y;
        }
}

// Black, White and Blue have only channels of 0 and 255; ForestGreen has neither outside its
// alpha, and DodgerBlue mixes 255 with others.
const BlendCase kColors[] = {
    {"Black", 0xFF000000u},      {"White", 0xFFFFFFFFu}, {"Blue", 0xFF0000FFu},
    {"ForestGreen", 0xFF228B22u}, {"DodgerBlue", 0xFF1E90FFu},
};

INSTANTIATE_TEST_SUITE_P(Colors, CoverageBlendTest, ::testing::ValuesIn(kColors),
                         [](const ::testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

} // namespace
