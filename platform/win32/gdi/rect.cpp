// The rectangle helpers, MulDiv and the device's capabilities.

#include "state.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc)
{
    if (!lprcDst || !lprcSrc)
        return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

// Negative amounts shrink, and the edges may cross: {0, 0, 10, 10} with dx = -6 gets left 6 and
// right 4, which IsRectEmpty reports as empty.
BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left -= dx;
    lprc->top -= dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    lprc->left += dx;
    lprc->top += dy;
    lprc->right += dx;
    lprc->bottom += dy;
    return TRUE;
}

// Null, zero-sized and inverted rectangles all count as empty.
BOOL IsRectEmpty(const RECT* lprc)
{
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top;
}

// The right and bottom edges are outside: {0, 0, 10, 10} holds (9, 9) but not (10, 10).
BOOL PtInRect(const RECT* lprc, POINT pt)
{
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2)
{
    if (!lprcDst)
        return FALSE;
    if (!lprcSrc1 || !lprcSrc2 || IsRectEmpty(lprcSrc1) || IsRectEmpty(lprcSrc2)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // Built in a local, so the destination may also be one of the sources. Rectangles that merely
    // touch, such as x ranges 0-10 and 10-20, give left = right = 10 and count as disjoint.
    RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
           std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL EqualRect(const RECT* lprc1, const RECT* lprc2)
{
    return lprc1 && lprc2 && lprc1->left == lprc2->left && lprc1->top == lprc2->top &&
           lprc1->right == lprc2->right && lprc1->bottom == lprc2->bottom;
}

int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    // The product of two 32-bit values always fits in 64 bits.
    std::int64_t product = std::int64_t(nNumber) * nNumerator;
    std::int64_t d = nDenominator;
    bool negative = (product < 0) != (d < 0);
    std::uint64_t p = product < 0 ? std::uint64_t(-product) : std::uint64_t(product);
    std::uint64_t q = d < 0 ? std::uint64_t(-d) : std::uint64_t(d);
    // Adding half the divisor to the magnitudes rounds halves away from zero: -5 * 1 / 2 becomes
    // (5 + 1) / 2 = 3, then -3.
    std::uint64_t result = (p + q / 2) / q;
    // The negative side reaches one further, to INT32_MIN. The -1 returned on overflow or a zero
    // divisor can also be a genuine result.
    if (result > (negative ? std::uint64_t(INT32_MAX) + 1 : std::uint64_t(INT32_MAX)))
        return -1;
    return negative ? int(-std::int64_t(result)) : int(result);
}

int GetDeviceCaps(HDC, int index)
{
    // The device context is ignored: answers describe the primary screen, with fixed fallbacks
    // when there is no application or screen yet. Sizes are in Qt's device-independent pixels.
    QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    switch (index) {
    case LOGPIXELSX:
        return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
    case LOGPIXELSY:
        return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    case HORZRES:
        return screen ? screen->geometry().width() : 0;
    case VERTRES:
        return screen ? screen->geometry().height() : 0;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    default:
        return 0;
    }
}
