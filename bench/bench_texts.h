#pragma once

// The texts the benchmark draws: each sample text as markup for Draw, and the same text translated
// by hand into Pango markup and into HTML for Qt's rich text, so that every contender draws the same
// words in the same faces, sizes and colours.

#include <string>
#include <vector>

namespace bench {

// The drawing area of one output frame.
inline constexpr int kAreaWidth = 255;
inline constexpr int kAreaHeight = 15;

// The base font: "MS Sans Serif" at height -11 for Draw; the peers get the face it maps to at the
// same pixel size.
inline constexpr const char* kBaseFace = "MS Sans Serif";
inline constexpr int kBaseHeight = -11;
inline constexpr const char* kPeerFace = "Liberation Sans";
inline constexpr int kPeerPixelSize = 11;

struct BenchText
{
    std::string name;   // sample0, sample1, sample2, sample1x4, sample1x16
    std::string markup; // for Draw
    std::string pango;  // Pango markup
    std::string html;   // for QTextDocument and QStaticText
};

// In the order the benchmarks are registered and the summary is printed.
const std::vector<BenchText>& BenchTexts();

} // namespace bench
