/*
 * Turns each fill or text callback into one Call in a single list, which keeps the paint order; a
 * text's bytes are copied into its Call.
 */
#include "tools/qt_drawing/call_recorder.h"

namespace qt_drawing {

CallRecorder::CallRecorder() : m_previous(win32::SetDrawRecorder(this)) {}

CallRecorder::~CallRecorder()
{
    // Recorders that nest must end in reverse order, or this would reinstate one that is already
    // gone.
    win32::SetDrawRecorder(m_previous);
}

void CallRecorder::onFillRect(HDC hdc, const RECT& rect, COLORREF color)
{
    calls.push_back({hdc, false, rect, color, {}, 0, {}, 0, 0});
}

void CallRecorder::onDrawText(const TextCall& c)
{
    calls.push_back({c.hdc, true, c.rect, c.textColor, std::string(c.text, std::size_t(c.length)), c.format,
                     c.font, c.bkColor, c.bkMode});
}

} // namespace qt_drawing
