#pragma once

// Qt's byte multiplication, x * a / 255 with Qt's rounding ((t + (t >> 8) + 0x80) >> 8 of
// t = x * a), channel by channel: what it blends glyph coverage with. The vector blends do the
// same in their lanes.

#include <QtGlobal>

namespace win32::gdi {

// Each of the four byte channels of `x` times `a` (0 to 255). Of a single value below 256, that
// value times `a`.
inline quint32 ByteMul(quint32 x, quint32 a)
{
    quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
    t &= 0x00ff00ff00ff00ffULL;
    return quint32(t) | quint32(t >> 24);
}

} // namespace win32::gdi
