#pragma once

// Draws one text with CMarkupRenderer::Draw into a real top-level window of the requested size,
// as the demo's frames are drawn, and reads the window's pixels back.

#include "render_options.h"
#include "win32/types.h"

#include <QImage>

#include <string>
#include <vector>

struct RenderOutput
{
    QImage image;                   // the window's client area after the Draw
    std::string recordJson;         // the record's outputs, as --json prints them
    std::vector<std::string> trace; // one line per painted run, when asked
    std::string error;              // empty on success
};

// Needs a QApplication. `text` is the markup's bytes (NUL-terminated for Draw).
RenderOutput RenderMarkup(const RenderOptions& options, const std::string& text);
