#pragma once

// Every fill and text call the drawing layer paints, in order, with what it takes to draw them
// again: the DC, the rectangle, the bytes, the format and the DC's font, colours and mode.

#include "win32/recorder.h"

#include <string>
#include <vector>

namespace qt_drawing {

struct Call
{
    HDC hdc;
    bool text; // else a fill
    RECT rect;
    COLORREF color; // the fill's, or the text colour
    std::string bytes;
    UINT format;
    LOGFONTA font;
    COLORREF bkColor;
    int bkMode;
};

// Records while it lives: it is the process's recorder from construction on and gives the
// previous one back when destroyed.
class CallRecorder : public win32::DrawRecorder
{
public:
    CallRecorder();
    ~CallRecorder() override;
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    void onFillRect(HDC hdc, const RECT& rect, COLORREF color) override;
    void onDrawText(const TextCall& call) override;

    std::vector<Call> calls;

private:
    win32::DrawRecorder* m_previous;
};

} // namespace qt_drawing
