#pragma once

// Each file of the benchmark registers its family of benchmarks, named <family>/<case><area>
// (see Area::Suffix). Without random interleaving, registration order is the order of the run.

#include "bench_area.h"
#include "bench_texts.h"
#include "win32/types.h"

#include <functional>
#include <string>
#include <vector>

namespace bench {

void RegisterDrawBenchmarks();
void RegisterPangoBenchmarks();
void RegisterQtTextBenchmarks();
void RegisterChangingBenchmarks(); // typing, lines1000, the first draw, memory
void RegisterLabelBenchmarks();    // MarkupLabel's repaint against QLabel's

// One contender's whole path for a text it has not drawn before: for Draw the call itself, for
// Pango a new layout from markup and its show, for QTextDocument setHtml and drawContents. Made
// outside the timed loop, with its target surface (the window's, for Draw) but nothing drawn yet.
// Answers whether the text came out (false: nothing was drawn, the case is void).
using Drawer = std::function<bool(const std::string& text)>;

struct Contender
{
    const char* family; // Draw, PangoMarkup, QTextDocument
    Lang lang;
    // An empty Drawer and a message in *error when it cannot draw.
    Drawer (*make)(const Area& area, HDC window, const char** error);
};

Drawer MakeDrawDrawer(const Area& area, HDC window, const char** error);
Drawer MakePangoDrawer(const Area& area, HDC window, const char** error);
Drawer MakeQTextDocumentDrawer(const Area& area, HDC window, const char** error);

// The three above, in the order of the summary's pairings.
const std::vector<Contender>& FullPathContenders();
const Contender* FindContender(const std::string& family);

// The memory100k cases: a contender in an area, on lines of English words or (memory100k_world)
// of the world's other scripts.
struct MemoryCase
{
    const char* family;
    const Area* area;
    Words words = Words::Latin;

    // BM_Draw/memory100k_world/800x40/dpr2
    std::string Name() const;
};
const std::vector<MemoryCase>& MemoryCases();

} // namespace bench
