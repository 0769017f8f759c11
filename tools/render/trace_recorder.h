#pragma once

// Collects what one Draw painted, run by run, for --trace. Set it with win32::SetDrawRecorder
// around the Draw only: it takes every FillRect and DrawTextA it sees as the renderer's.

#include "win32/recorder.h"

#include <optional>
#include <string>
#include <vector>

class TraceRecorder : public win32::DrawRecorder
{
public:
    // backdropFilled: the Draw fills the whole area before its first run (it is not transparent);
    // that fill belongs to no run.
    explicit TraceRecorder(bool backdropFilled) : m_skipFill(backdropFilled) {}

    void onFillRect(HDC hdc, const RECT& rect, COLORREF color) override;
    void onDrawText(const TextCall& call) override;

    // One JSON object per painted run, in order, each on its own line.
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    bool m_skipFill;
    std::optional<RECT> m_pendingFill; // filled since the previous run
    std::vector<std::string> m_lines;
};
