#include "bench_texts.h"

#include "res/sample_texts.h"

namespace bench {

namespace {

// Sample text 1 as the renderer draws it with the base font -11: the "+6" size step is a 17-pixel
// character height, the link is blue (the record's default link colour) and not underlined,
// &sup2; is U+00B2. Pango sizes are in 1024ths of a point at 96 DPI: 1 px = 768 units.
constexpr const char* kPangoSample =
    "<span size=\"13056\"><b>Deep</b></span> in the <u>ancient</u>&#178; "
    "<span foreground=\"#228B22\">forest</span> the <span background=\"#98FB98\">wood</span> "
    "<span foreground=\"#0000FF\">nymphs</span> sleep in a lake of "
    "<span foreground=\"#1E90FF\">blue</span> diamonds.";

constexpr const char* kHtmlSample =
    "<span style=\"font-size:17px; font-weight:bold\">Deep</span> in the <u>ancient</u>&#178; "
    "<span style=\"color:#228B22\">forest</span> the <span style=\"background-color:#98FB98\">wood</span> "
    "<span style=\"color:#0000FF\">nymphs</span> sleep in a lake of "
    "<span style=\"color:#1E90FF\">blue</span> diamonds.";

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    out.reserve(s.size() * n);
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::vector<BenchText> MakeTexts()
{
    // The three samples differ only in the link target, which the peers have no use for: a link
    // is a coloured span for them, so their translations are the same.
    std::vector<BenchText> texts;
    for (int i = 0; i < 3; ++i)
        texts.push_back({"sample" + std::to_string(i), g_aSampleTexts[i], kPangoSample, kHtmlSample});
    for (int n : {4, 16}) {
        texts.push_back({"sample1x" + std::to_string(n), Repeat(g_aSampleTexts[1], n),
                         Repeat(kPangoSample, n), Repeat(kHtmlSample, n)});
    }
    return texts;
}

} // namespace

const std::vector<BenchText>& BenchTexts()
{
    static const std::vector<BenchText> texts = MakeTexts();
    return texts;
}

} // namespace bench
