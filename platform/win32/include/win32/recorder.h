#pragma once

// A process-wide observer of what the drawing layer paints, for tools that report what was drawn
// (the render tool's trace) and for tests. It sees calls, not pixels; with no recorder set the
// drawing path pays one pointer test.

#include "win32/types.h"

namespace win32 {

class DrawRecorder
{
public:
    virtual ~DrawRecorder() = default;

    // A FillRect that painted (a real brush on a DC with a target).
    virtual void onFillRect([[maybe_unused]] HDC hdc, [[maybe_unused]] const RECT& rect,
                            [[maybe_unused]] COLORREF color)
    {
    }

    // A DrawTextA that painted (not DT_CALCRECT): the bytes as given, the rectangle, the format, and
    // the DC state the text was drawn with.
    struct TextCall
    {
        HDC hdc;
        const char* text; // not NUL-terminated
        int length;
        int width; // the text's extent in the DC's font, before any ellipsis
        RECT rect;
        UINT format;
        LOGFONTA font;
        COLORREF textColor;
        COLORREF bkColor;
        int bkMode;
    };
    virtual void onDrawText([[maybe_unused]] const TextCall& call) {}
};

// Sets the recorder (nullptr for none) and returns the previous one. The caller keeps ownership.
DrawRecorder* SetDrawRecorder(DrawRecorder* recorder);

} // namespace win32
