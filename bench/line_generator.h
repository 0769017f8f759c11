#pragma once

// Realistic lines of markup, as users write them for the renderer: a sentence of everyday words
// with a few styled words in it (bold, italic, underline, strike-through, colours, background
// colours, size steps, other faces, a link, an entity), each with its Pango and HTML translation. Lines are
// made from their index alone, so every process makes the same ones and none has to be stored.
// The words are English, or of the world's other scripts: Cyrillic, Greek, Central European and
// Vietnamese, one language per line, with now and then a Hebrew or Arabic word in it.

#include "bench_texts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// The line with this index, for an area of this base height. Lines of different indices are
// nearly always different; DistinctLines drops the rare repeat.
BenchText MakeLine(std::uint64_t index, int baseHeight, Words words = Words::Latin);

// The first n distinct lines, made once per height and words.
const std::vector<BenchText>& DistinctLines(std::size_t n, int baseHeight, Words words = Words::Latin);

} // namespace bench
