#include "trace_recorder.h"

#include "json_writer.h"
#include "win32/gdi.h"
#include "win32/text.h"

#include <cstring>

namespace {

// The width the renderer measured and moved the pen by. DrawTextA's own extent leaves out the
// mnemonic '&'s of a format without DT_NOPREFIX, which the measured width counts.
int MeasuredWidth(const win32::DrawRecorder::TextCall& call)
{
    SIZE size{};
    const int length = call.length >= 0 ? call.length : int(std::strlen(call.text));
    return GetTextExtentPoint32A(call.hdc, call.text, length, &size) ? int(size.cx) : call.width;
}

} // namespace

void TraceRecorder::onFillRect(HDC, const RECT& rect, COLORREF)
{
    if (m_skipFill) {
        m_skipFill = false;
        return;
    }
    m_pendingFill = rect;
}

void TraceRecorder::onDrawText(const TextCall& call)
{
    // A run is a painted DrawTextA; the backdrop fill, if any, has come before the first one.
    m_skipFill = false;
    const int length = call.length >= 0 ? call.length : int(std::strlen(call.text));
    const LOGFONTA& lf = call.font;
    const std::size_t faceLength = strnlen(lf.lfFaceName, sizeof lf.lfFaceName);

    std::string line = "{\"text\":";
    AppendJsonText(line, win32::DecodeAnsi(call.text, length));
    line += ",\"x\":" + std::to_string(call.rect.left) + ",\"width\":" + std::to_string(MeasuredWidth(call)) +
            ",\"face\":";
    AppendJsonText(line, win32::DecodeAnsi(lf.lfFaceName, int(faceLength)));
    line +=
        ",\"height\":" + std::to_string(lf.lfHeight) + ",\"weight\":" + std::to_string(lf.lfWeight) +
        ",\"italic\":" + std::to_string(lf.lfItalic) + ",\"underline\":" + std::to_string(lf.lfUnderline) +
        ",\"strikeOut\":" + std::to_string(lf.lfStrikeOut) + ",\"textColor\":\"" + HexColour(call.textColor) +
        "\",\"bkMode\":\"" + (call.bkMode == TRANSPARENT ? "transparent" : "opaque") + "\",\"fill\":";
    if (m_pendingFill)
        AppendJsonRect(line, *m_pendingFill);
    else
        line += "null";
    line += ",\"shift\":" + std::to_string(call.rect.top) + '}';
    m_lines.push_back(std::move(line));
    m_pendingFill.reset();
}
