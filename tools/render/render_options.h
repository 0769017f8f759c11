#pragma once

// The command line of orvanetest-render: what to draw, how, and what to write. Parsing is pure (no
// Qt, no windows), so bad options are answered before any window system is touched.

#include <optional>
#include <string>

struct RenderOptions
{
    std::string face = "MS Sans Serif"; // at most LF_FACESIZE - 1 bytes
    int fontHeight = -11;               // the LOGFONT height
    int width = 255;                    // the window's client area
    int height = 15;
    // Colour strings as CColorNames reads them, or "-1"; unset keeps the record's default.
    std::optional<std::string> textColor;
    std::optional<std::string> background;
    std::optional<std::string> linkColor;
    std::optional<std::string> textBackground;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool ellipsis = false;
    bool ignoreColorTag = false;
    bool transparent = false;
    bool hover = false;
    int maxText = 1000;
    unsigned format = 0x824;
    std::string output; // the PNG's path; empty: no image
    bool json = false;
    bool trace = false;
    bool help = false;
    std::string text; // the markup, unless it comes from standard input
    bool textFromStdin = false;
};

struct ParseResult
{
    RenderOptions options;
    std::string error; // empty when the command line was good
};

ParseResult ParseRenderOptions(int argc, const char* const* argv);

// The one-line usage and the full help, which explains every option.
std::string RenderUsage(const char* program);
std::string RenderHelp(const char* program);
