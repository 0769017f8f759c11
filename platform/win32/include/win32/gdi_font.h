#pragma once

// The Qt font a font handle draws with, so that Qt's own controls and windows (buttons, menus,
// message boxes, tooltips) show their text in the same face and size as GDI text.

#include "win32/types.h"

#include <QFont>

namespace win32 {

// The resolved font of `font`; the application's font for NULL or a handle that is no font.
QFont QtFontOf(HFONT font);

} // namespace win32
