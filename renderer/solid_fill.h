#pragma once

// Fills a rectangle of a DC with one colour through a brush made for the call; a brush that
// cannot be created fills nothing.

#include "win32/gdi.h"

void FillSolid(HDC hDC, const RECT& rc, COLORREF cr);
