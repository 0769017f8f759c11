#pragma once

// What an output frame's last paint drew, run by run, for screen readers and magnifiers: each
// run's characters with the box of each, and the look it was drawn with. Recorded only while the
// frame has an accessible object (a reader has asked about it), so painting costs nothing more
// otherwise.

#include "win32/gdi.h"
#include "win32/recorder.h"

#include <QString>

#include <vector>

struct FRAME_RUN
{
    QString strText;         // the run's characters, as the frame's text holds them
    std::vector<int> aEdges; // strText.size() + 1 x positions of the character boundaries
    int nTop = 0;            // the characters' box, vertically (the run's line, sub- or superscript moved)
    int nHeight = 0;
    int nShift = 0;        // the sub- or superscript move, down positive
    LOGFONTA lf{};         // the run's font
    double dPointSize = 0; // its character height in points
    COLORREF crText = 0;
    COLORREF crBack = CLR_INVALID; // the colour behind the run; CLR_INVALID when the frame shows through
};

// The runs of one Draw, in the draw area's coordinates (its top-left is the record's m_rect's).
struct FRAME_RUNS
{
    bool bWanted = false; // the frame's accessible object exists
    std::vector<FRAME_RUN> aRuns;
};

// Records the runs of the Draw made while it lives into *pRuns (replacing what it held), when
// pRuns->bWanted; otherwise it leaves *pRuns empty. bBackdrop: the Draw fills its whole
// area first (it is not transparent). Whatever recorder was set before goes on seeing every call.
class CFrameRunRecorder : public win32::DrawRecorder
{
public:
    CFrameRunRecorder(FRAME_RUNS* pRuns, bool bBackdrop);
    ~CFrameRunRecorder() override;
    CFrameRunRecorder(const CFrameRunRecorder&) = delete;
    CFrameRunRecorder& operator=(const CFrameRunRecorder&) = delete;

    void onFillRect(HDC hdc, const RECT& rect, COLORREF color) override;
    void onDrawText(const TextCall& call) override;

private:
    FRAME_RUNS* m_pRuns;
    win32::DrawRecorder* m_pPrevious = nullptr;
    bool m_bRecording = false;
    bool m_bBackdropPending;
    COLORREF m_crBackdrop = CLR_INVALID;
    COLORREF m_crFill = CLR_INVALID; // filled behind the next run
};
