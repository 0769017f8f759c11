// System metrics and parameters: from the Qt style where it has the figure, else the classic values.

#include "window_record.h"

#include "win32/gdi.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QStyle>

#include <cstring>

namespace {

// Answers Win32 metric queries from a mix of live Qt data and fixed numbers. Screen and work-area
// sizes come from the primary screen at each call, the caption height from the application style
// and the message font from QApplication; the other figures are constants. SystemParametersInfoA
// uses the same helpers and takes its caption size from GetSystemMetrics, so the two agree.
int StyleMetric(QStyle::PixelMetric m, int fallback)
{
    QStyle* s = QApplication::style();
    int v = s ? s->pixelMetric(m) : 0;
    return v > 0 ? v : fallback;
}

QRect Screen(bool available)
{
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return QRect(0, 0, 1024, 768);
    return available ? s->availableGeometry() : s->geometry();
}

void MessageFont(LOGFONTA& lf)
{
    // The desktop's UI font, as a LOGFONT at the screen's DPI.
    lf = LOGFONTA{};
    QFont f = QApplication::font();
    QFontInfo info(f);
    int px = info.pixelSize() > 0 ? info.pixelSize() : 12;
    // A negative lfHeight asks for the character height and not the cell height, which is what a
    // pixel size means: a 13-pixel font gives -13.
    lf.lfHeight = -px;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    QByteArray face = info.family().toUtf8();
    // The copy stops one byte short of the field, and the structure was zeroed above, so a name
    // that is too long is cut but still terminated.
    std::strncpy(lf.lfFaceName, face.constData(), LF_FACESIZE - 1);
}

} // namespace

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
        return Screen(false).width();
    case SM_CYSCREEN:
        return Screen(false).height();
    case SM_CXFULLSCREEN:
        return Screen(true).width();
    case SM_CYFULLSCREEN:
        return Screen(true).height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYCAPTION:
        return StyleMetric(QStyle::PM_TitleBarHeight, 19);
    case SM_CYMENU:
        return 19;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT, LPVOID pv, UINT)
{
    if (!pv)
        return FALSE;
    switch (action) {
    case SPI_GETWORKAREA: {
        // RECT's right and bottom are exclusive, while QRect::right() is left + width - 1. Adding
        // the width gives 1920 for a 1920-pixel area at 0, where right() would give 1919.
        QRect r = Screen(true);
        *static_cast<RECT*>(pv) = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = static_cast<NONCLIENTMETRICSA*>(pv);
        // The caller must set cbSize beforehand; a structure of another size is refused before
        // anything is written to it.
        if (m->cbSize != sizeof(NONCLIENTMETRICSA))
            return FALSE;
        UINT size = m->cbSize;
        *m = NONCLIENTMETRICSA{};
        m->cbSize = size;
        m->iBorderWidth = 1;
        m->iScrollWidth = m->iScrollHeight = 16;
        m->iCaptionWidth = m->iCaptionHeight = GetSystemMetrics(SM_CYCAPTION);
        m->iSmCaptionWidth = m->iSmCaptionHeight = 15;
        m->iMenuWidth = m->iMenuHeight = 19;
        MessageFont(m->lfMessageFont);
        // The copies need the finished message font, and the bold weight must follow them, so that
        // only the caption font becomes bold.
        m->lfCaptionFont = m->lfSmCaptionFont = m->lfMenuFont = m->lfStatusFont = m->lfMessageFont;
        m->lfCaptionFont.lfWeight = FW_BOLD;
        return TRUE;
    }
    default:
        return FALSE;
    }
}
