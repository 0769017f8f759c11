#pragma once

// The icons of message boxes, drawn for the device pixels they show on: the style has them as
// 32-pixel images only, which scaled up to the icon size and the screen's ratio are blurred.

#include <QMessageBox>
#include <QPixmap>

namespace win32::user {

// The icon of `kind` at the style's message box icon size, for the device pixels of `box` (its
// device-pixel ratio set); a null pixmap for NoIcon.
QPixmap MessageBoxIcon(const QWidget& box, QMessageBox::Icon kind);

} // namespace win32::user
