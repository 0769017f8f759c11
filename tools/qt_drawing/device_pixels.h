#pragma once

// Reading back what a window shows, and comparing two drawings pixel by pixel.

#include "win32/types.h"

#include <QImage>
#include <QSize>

#include <string>

namespace qt_drawing {

// The window's device pixels of `size` logical pixels from its client area's top left, as RGB32.
// Read through BitBlt, so a colour the surface still holds pending reads as it shows.
QImage DevicePixels(HWND hwnd, QSize size);

// "" when the images are the same, else how many pixels differ and where the first one is, with
// its colour in each (`drawn` first).
std::string Difference(const QImage& drawn, const QImage& expected);

} // namespace qt_drawing
