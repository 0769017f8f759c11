#pragma once

// Realistic lines of markup, as users write them for the renderer: a sentence of everyday words
// with a few styled words in it (bold, italic, underline, strike-through, colours, background
// colours, size steps, other faces, a link, an entity), each with its Pango and HTML translation. Lines are
// made from their index alone, so every process makes the same ones and none has to be stored.

#include "bench_texts.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// The line with this index, for an area of this base height. Lines of different indices are
// nearly always different; DistinctLines drops the rare repeat.
BenchText MakeLine(std::uint64_t index, int baseHeight);

// The lines 0 to n - 1, made once per height; distinct.
const std::vector<BenchText>& DistinctLines(std::size_t n, int baseHeight);

} // namespace bench
