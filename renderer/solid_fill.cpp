/*
 * Creates, uses and deletes one brush per call, keeping no handle.
 */
#include "renderer/solid_fill.h"

void FillSolid(HDC hDC, const RECT& rc, COLORREF cr)
{
    HBRUSH hBrush = CreateSolidBrush(cr);
    if (!hBrush)
        return;
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
}
