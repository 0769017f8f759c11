#include "app/frame_runs.h"

#include "win32/text.h"

#include <cstring>

namespace {

// The bytes of the one character at the start of `bytes`, as the platform reads them.
int CharLength(const char* bytes, int nLength)
{
    for (int n = 1; n <= 4 && n <= nLength; ++n)
        if (win32::CharBoundary(bytes, nLength, n) == n)
            return n;
    return 1;
}

int ExtentOf(HDC hdc, const char* text, int nLength)
{
    SIZE size{};
    return nLength > 0 && GetTextExtentPoint32A(hdc, text, nLength, &size) ? int(size.cx) : 0;
}

} // namespace

CFrameRunRecorder::CFrameRunRecorder(FRAME_RUNS* pRuns, bool bBackdrop)
    : m_pRuns(pRuns), m_bBackdropPending(bBackdrop)
{
    if (!m_pRuns)
        return;
    m_pRuns->aRuns.clear();
    if (!m_pRuns->bWanted)
        return;
    m_bRecording = true;
    m_pPrevious = win32::SetDrawRecorder(this);
}

CFrameRunRecorder::~CFrameRunRecorder()
{
    if (m_bRecording)
        win32::SetDrawRecorder(m_pPrevious);
}

void CFrameRunRecorder::onFillRect(HDC hdc, const RECT& rect, COLORREF color)
{
    if (m_pPrevious)
        m_pPrevious->onFillRect(hdc, rect, color);
    if (m_bBackdropPending) {
        m_bBackdropPending = false;
        m_crBackdrop = color;
        return;
    }
    m_crFill = color;
}

void CFrameRunRecorder::onDrawText(const TextCall& call)
{
    if (m_pPrevious)
        m_pPrevious->onDrawText(call);
    m_bBackdropPending = false;
    const int nLength = call.length >= 0 ? call.length : int(std::strlen(call.text));

    FRAME_RUN run;
    run.lf = call.font;
    run.crText = call.textColor;
    run.crBack = call.bkMode == OPAQUE ? call.bkColor : m_crFill != CLR_INVALID ? m_crFill : m_crBackdrop;
    m_crFill = CLR_INVALID;

    // The pen position and each character's end, measured as the run was: with its font, from the
    // run's start, so the boxes end where the run's width does.
    const int x = call.rect.left;
    run.aEdges.push_back(x);
    for (int i = 0; i < nLength;) {
        const int n = CharLength(call.text + i, nLength - i);
        const QString ch = win32::DecodeAnsi(call.text + i, n);
        i += n;
        const int nEdge = x + ExtentOf(call.hdc, call.text, i);
        // A character outside the first plane is two units of the text, one box.
        for (qsizetype k = 0; k < ch.size(); ++k)
            run.aEdges.push_back(k + 1 < ch.size() ? run.aEdges.back() : nEdge);
        run.strText += ch;
    }

    // DT_VCENTER and DT_BOTTOM place the line inside the run's rectangle; otherwise it starts at
    // the top.
    TEXTMETRICA tm{};
    GetTextMetricsA(call.hdc, &tm);
    run.nHeight = int(tm.tmHeight);
    run.nShift = int(call.rect.top);
    const int nDpi = GetDeviceCaps(call.hdc, LOGPIXELSY);
    run.dPointSize = double(tm.tmHeight - tm.tmInternalLeading) * 72.0 / (nDpi > 0 ? nDpi : 96);
    const int nRectHeight = int(call.rect.bottom - call.rect.top);
    run.nTop = int(call.rect.top);
    if ((call.format & DT_SINGLELINE) && (call.format & DT_VCENTER))
        run.nTop += (nRectHeight - run.nHeight) / 2;
    else if ((call.format & DT_SINGLELINE) && (call.format & DT_BOTTOM))
        run.nTop += nRectHeight - run.nHeight;
    m_pRuns->aRuns.push_back(std::move(run));
}
