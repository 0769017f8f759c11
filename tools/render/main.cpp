// orvanetest-render: draws one line of markup with the renderer into an off-screen window and
// writes a PNG, the record's outputs (--json) or the painted runs (--trace).

#include "offscreen_render.h"
#include "render_options.h"
#include "tools/offscreen/offscreen_qt.h"
#include "win32/qt_start.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr const char* kProgram = "orvanetest-render";

// Reads up to `limit` bytes in all, appending to `text`.
void ReadUpTo(std::string& text, std::size_t limit)
{
    std::size_t length = text.size();
    text.resize(limit);
    while (length < limit) {
        const std::size_t n = std::fread(text.data() + length, 1, limit - length, stdin);
        if (n == 0)
            break;
        length += n;
    }
    text.resize(length);
}

// The length of the UTF-8 sequence a lead byte starts (as the platform reads one), 1 for any other.
std::size_t SequenceLength(unsigned char lead)
{
    return lead >= 0xC2 && lead <= 0xDF   ? 2
           : lead >= 0xE0 && lead <= 0xEF ? 3
           : lead >= 0xF0 && lead <= 0xF4 ? 4
                                          : 1;
}

// Where the sequence that holds byte `pos` starts, if `pos` is a continuation byte of one that
// starts at most three bytes earlier; else `pos`.
std::size_t SequenceStart(const std::string& text, std::size_t pos)
{
    std::size_t start = pos;
    while (start > 0 && pos - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start + SequenceLength(static_cast<unsigned char>(text[start])) > pos ? start : pos;
}

// The renderer draws at most `maxText` bytes, so more is never read: an endless or huge input ends
// the reading there instead of filling memory. The one byte more keeps a line end after a text of
// exactly `maxText` bytes from being taken for part of it; a character the limit falls in is read
// whole (up to three bytes more), so that the renderer's cut falls before it, as for an argument,
// rather than on a sequence the reading cut short.
std::string ReadStandardInput(int maxText)
{
    const std::size_t limit = std::size_t(maxText) + 1;
    std::string text;
    ReadUpTo(text, limit);
    if (text.size() == limit && maxText > 0) {
        const std::size_t start = SequenceStart(text, std::size_t(maxText) - 1);
        const std::size_t end = start + SequenceLength(static_cast<unsigned char>(text[start]));
        if (end > limit)
            ReadUpTo(text, end);
    }
    // `echo TEXT |` adds a line end that nobody means to draw.
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    ParseResult parsed = ParseRenderOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << kProgram << ": " << parsed.error << "\n" << RenderUsage(kProgram);
        return 2;
    }
    RenderOptions& options = parsed.options;
    if (options.help) {
        std::cout << RenderHelp(kProgram);
        return 0;
    }
    const std::string text = options.textFromStdin ? ReadStandardInput(options.maxText) : options.text;

    // The caller's scale settings are taken (QT_SCALE_FACTOR=2 renders at ratio 2), unless they ask
    // for images of no size or of gigabytes.
    if (const std::string error = win32::qt_start::CheckScaleSettings(); !error.empty()) {
        std::cerr << kProgram << ": " << error << "\n";
        return 1;
    }
    // A screen large enough for the window, whose client area is then exactly the size asked for.
    offscreen::QtOptions qtOptions;
    qtOptions.screens = {{std::max(1024, options.width), std::max(768, options.height), 1}};
    qtOptions.callersScale = true; // QT_SCALE_FACTOR=2 renders at ratio 2
    offscreen::QtStart qt(argv[0], qtOptions);

    RenderOutput out = RenderMarkup(options, text);
    if (!out.error.empty()) {
        std::cerr << kProgram << ": " << out.error << "\n";
        return 1;
    }
    for (const std::string& line : out.trace)
        std::cout << line << "\n";
    if (options.json)
        std::cout << out.recordJson << "\n";
    std::cout.flush();
    if (!options.output.empty() && !out.image.save(QString::fromLocal8Bit(options.output.c_str()), "PNG")) {
        std::cerr << kProgram << ": cannot write " << options.output << "\n";
        return 1;
    }
    return 0;
}
