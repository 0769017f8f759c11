#pragma once

// QRect's and QRectF's tests and intersection, inline: every text run, fill and kept box takes
// several, and Qt's are calls.

#include <QRect>
#include <QRectF>

#include <algorithm>

namespace win32::gdi {

// Whether the non-empty `a` and `b` share a pixel.
inline bool Meet(const QRect& a, const QRect& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Whether the non-empty `inner` lies within `outer`.
inline bool Holds(const QRect& outer, const QRect& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

// `a & b`; Qt's own for a rectangle of negative size, which it normalises.
inline QRect Intersected(const QRect& a, const QRect& b)
{
    if (a.width() < 0 || a.height() < 0 || b.width() < 0 || b.height() < 0)
        return a & b;
    if (a.isNull() || b.isNull() || !Meet(a, b))
        return QRect();
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}

// QRectF::intersects of `a` and the pixels of `b`.
inline bool Intersects(const QRectF& a, const QRect& b)
{
    if (a.width() < 0 || a.height() < 0 || b.width() < 0 || b.height() < 0)
        return a.intersects(QRectF(b));
    const qreal l1 = a.x(), r1 = a.x() + a.width(), t1 = a.y(), b1 = a.y() + a.height();
    const qreal l2 = b.x(), r2 = b.x() + b.width(), t2 = b.y(), b2 = b.y() + b.height();
    return l1 != r1 && l2 != r2 && t1 != b1 && t2 != b2 && l1 < r2 && l2 < r1 && t1 < b2 && t2 < b1;
}

} // namespace win32::gdi
