/*
 * Gives the link tests windows that log application messages, and helpers to fill and draw a link
 * record. The log is one list for the whole process, so a test clears it before counting entries.
 * PrepareParams comes before DrawInto, which renders the text with that font and rectangle and
 * leaves the link's position in the record.
 */
#include "link_test_support.h"

#include "renderer/markup_renderer.h"
#include "tools/offscreen/draw_window.h"
#include "win32/gdi.h"

#include <cstring>

namespace links_test {
namespace {

LRESULT RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg >= WM_APP)
        Received().push_back({hWnd, uMsg, wParam, lParam});
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

} // namespace

std::vector<ReceivedMessage>& Received()
{
    static std::vector<ReceivedMessage> messages;
    return messages;
}

HWND CreateRecordingWindow(int x, int y, int cx, int cy)
{
    offscreen::DrawWindowKind kind;
    kind.proc = RecordingProc;
    kind.background = HBRUSH(std::uintptr_t(COLOR_WINDOW + 1));
    return offscreen::CreateDrawWindow(RECT{x, y, x + cx, y + cy}, kind, WS_POPUP | WS_VISIBLE);
}

void PrepareParams(MARKUP_DRAW_PARAMS& params, const RECT& rect, int nID)
{
    params.m_bUseLogFont = TRUE;
    // A negative height asks for the height of the characters without the internal leading.
    params.m_lf.lfHeight = -13;
    params.m_lf.lfWeight = FW_NORMAL;
    std::strcpy(params.m_lf.lfFaceName, "Arial");
    params.m_rect = rect;
    params.m_nID = nID;
}

void DrawInto(HWND hWnd, const char* pszText, MARKUP_DRAW_PARAMS& params, BOOL bHover)
{
    HDC hDC = GetDC(hWnd);
    CMarkupRenderer(1000).Draw(hDC, pszText, &params, bHover);
    ReleaseDC(hWnd, hDC);
}

} // namespace links_test
