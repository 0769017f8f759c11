// System colours: the application's palette where it has the colour, else the classic scheme.

#include "state.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>

namespace {

constexpr int kColors = COLOR_MENUBAR + 1;

// The classic Windows scheme, for the colours a Qt palette has no role for.
constexpr std::array<COLORREF, kColors> kClassic = {
    RGB(200, 200, 200), // COLOR_SCROLLBAR
    RGB(0, 128, 128),   // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(223, 223, 223), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
    RGB(180, 180, 180), // 25, unused
    RGB(0, 0, 255),     // COLOR_HOTLIGHT
    RGB(16, 132, 208),  // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181), // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),     // COLOR_MENUHILIGHT
    RGB(192, 192, 192), // COLOR_MENUBAR
};

COLORREF FromQColor(const QColor& c)
{
    return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue()));
}

std::array<COLORREF, kColors> SchemeFrom(const QPalette& pal)
{
    std::array<COLORREF, kColors> s = kClassic;
    auto set = [&](int index, QPalette::ColorRole role) {
        s[index] = FromQColor(pal.color(QPalette::Active, role));
    };
    set(COLOR_WINDOW, QPalette::Base);
    set(COLOR_WINDOWTEXT, QPalette::Text);
    set(COLOR_BTNFACE, QPalette::Button);
    set(COLOR_BTNTEXT, QPalette::ButtonText);
    set(COLOR_HIGHLIGHT, QPalette::Highlight);
    set(COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText);
    set(COLOR_INFOBK, QPalette::ToolTipBase);
    set(COLOR_INFOTEXT, QPalette::ToolTipText);
    set(COLOR_3DDKSHADOW, QPalette::Shadow);
    set(COLOR_BTNSHADOW, QPalette::Dark);
    set(COLOR_BTNHIGHLIGHT, QPalette::Light);
    set(COLOR_3DLIGHT, QPalette::Midlight);
    set(COLOR_HOTLIGHT, QPalette::Link);
    set(COLOR_MENU, QPalette::Window);
    set(COLOR_MENUBAR, QPalette::Window);
    set(COLOR_MENUTEXT, QPalette::WindowText);
    set(COLOR_MENUHILIGHT, QPalette::Highlight);
    set(COLOR_APPWORKSPACE, QPalette::Mid);
    s[COLOR_GRAYTEXT] = FromQColor(pal.color(QPalette::Disabled, QPalette::Text));
    return s;
}

const std::array<COLORREF, kColors>& Scheme()
{
    if (!qGuiApp)
        return kClassic;
    // The palette's cache key changes with its contents, so a scheme change shows at the next call.
    static qint64 s_key = -1;
    static std::array<COLORREF, kColors> s_scheme = kClassic;
    QPalette pal = QGuiApplication::palette();
    if (pal.cacheKey() != s_key) {
        s_key = pal.cacheKey();
        s_scheme = SchemeFrom(pal);
    }
    return s_scheme;
}

} // namespace

DWORD GetSysColor(int nIndex)
{
    if (nIndex < 0 || nIndex >= kColors)
        return 0;
    return Scheme()[std::size_t(nIndex)];
}

namespace win32 {

void GetSysColors(COLORREF (&colors)[COLOR_MENUBAR + 1])
{
    const std::array<COLORREF, kColors>& scheme = Scheme();
    std::copy(scheme.begin(), scheme.end(), colors);
}

} // namespace win32
