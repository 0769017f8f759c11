/*
 * Puts rectangle edges in order and computes the smallest rectangle around two others, leaving
 * empty or null inputs out of the union.
 */
#include "afx/geometry.h"

#include <algorithm>
#include <utility>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

BOOL CRect::UnionRect(const RECT* a, const RECT* b)
{
    // An empty rectangle is ignored wherever it lies, so {50, 50, 50, 50} does not stretch the
    // union.
    bool ea = !a || ::IsRectEmpty(a), eb = !b || ::IsRectEmpty(b);
    if (ea && eb) {
        SetRectEmpty();
        return FALSE;
    }
    if (ea) {
        *this = CRect(*b);
        return TRUE;
    }
    if (eb) {
        *this = CRect(*a);
        return TRUE;
    }
    *this = CRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                  std::max(a->bottom, b->bottom));
    return TRUE;
}
