/*
 * Tests the live cursor position against a draw record's link rectangle, counting a failed
 * position query as a miss.
 */
#include "links/link_hit_test.h"

#include "win32/cursor.h"
#include "win32/gdi.h"
#include "win32/user.h"

BOOL IsCursorOverLink(HWND hWnd, const MARKUP_DRAW_PARAMS* pParams)
{
    if (!pParams || !pParams->m_bHasLink || !hWnd || !IsWindow(hWnd))
        return FALSE;

    POINT pt;
    if (!GetCursorPos(&pt) || !ScreenToClient(hWnd, &pt))
        return FALSE;

    return PtInRect(&pParams->m_rectLink, pt);
}
