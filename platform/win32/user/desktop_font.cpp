// The face of everything the program shows through Qt itself: menus, message boxes, tooltips and
// Qt's controls use the dialog font, as a classic desktop's menu, message and status fonts were the
// dialog face.

#include "window_record.h"

#include "win32/gdi.h"
#include "win32/gdi_font.h"

#include <QApplication>

namespace win32::user {

void UseDialogFontForDesktop()
{
    static bool done = false;
    if (done || !QApplication::instance())
        return;
    done = true;
    QApplication::setFont(win32::QtFontOf(HFONT(GetStockObject(DEFAULT_GUI_FONT))));
}

} // namespace win32::user
