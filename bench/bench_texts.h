#pragma once

// The texts the benchmark draws: each as markup for Draw, and the same text translated into Pango
// markup and into HTML for Qt's rich text, so that every contender draws the same words in the
// same faces, sizes and colours. The translations depend on the area's base height, since the
// markup's size steps are relative and the peers' sizes absolute (see PeerFontFor).

#include "bench_area.h"

#include <string>
#include <vector>

namespace bench {

// The base font: "MS Sans Serif" at the area's height for Draw; the peers get the face and size
// it resolves to (PeerFontFor).
inline constexpr const char* kBaseFace = "MS Sans Serif";

struct BenchText
{
    std::string name;   // sample0, sample1, sample2, sample1x4, sample1x16, or a line's number
    std::string markup; // for Draw
    std::string pango;  // Pango markup
    std::string html;   // for QTextDocument and QStaticText
};

enum class Lang { Markup, Pango, Html };

// The words of a line: English, or those of the world's other scripts (see line_generator.h).
enum class Words { Latin, World };

const std::string& In(const BenchText& text, Lang lang);

// The sample texts, in the order the benchmarks are registered and the summary is printed.
const std::vector<BenchText>& BenchTexts(int baseHeight);
// Sample text 1 for the area: the line of the cases that draw the same line at every size.
const BenchText& SameLine(const Area& area);

// Sample text 1's line in the world's other scripts: Cyrillic, Greek, Polish, Vietnamese, Hebrew,
// Arabic and Czech words in its styles.
const BenchText& WorldLine(const Area& area);

// The cases in which the text changes at every draw, in the order of the summary:
// typing (a counter after "forest", on screen), typing_beyond (a counter after "diamonds.",
// beyond the area's right edge), lines1000 (1,000 distinct lines, cycled), stream (numbered
// lines, each drawn once, as a log view or a list being filled draws them), and typing_world,
// lines1000_world and stream_world, the same in the world's other scripts (typing after
// "лесу" in WorldLine).
const std::vector<std::string>& ChangingCases();

// The text of each draw of a changing case, in one language. Next() is cheap next to a draw and
// the same for every contender. The position (the typing counter, the next line) lives as long as
// the process and goes on from one feed of the same case, area (a stream's: any area) and
// language to the next, since Google Benchmark runs a case many times: a restart would repeat
// texts already drawn.
class TextFeed
{
public:
    TextFeed(const std::string& changingCase, const Area& area, Lang lang);

    const std::string& Next();
    // A stream makes its lines in batches: when one is spent, Next() must wait for Refill(), which
    // is slow next to a draw and belongs outside the timed loop. Other feeds are never spent.
    bool Spent() const;
    void Refill();

private:
    std::string m_before; // typing: the text up to the counter, and after it
    std::string m_after;
    std::string m_text;
    std::size_t* m_position;
    const std::vector<BenchText>* m_lines = nullptr; // lines1000
    std::vector<std::string> m_batch;                // stream
    std::size_t m_next = 0;
    bool m_stream = false;
    Lang m_lang;
    Words m_words;
    int m_baseHeight;
};

} // namespace bench
