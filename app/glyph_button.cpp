// The glyph button: its own font, and a caption of one character.

#include "app/glyph_button.h"

#include <cstring>

CGlyphButton::CGlyphButton() : m_lf{}, m_nChar(180)
{
    m_lf.lfHeight = -30;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfCharSet = DEFAULT_CHARSET;
    m_lf.lfQuality = CLEARTYPE_QUALITY;
    std::strcpy(m_lf.lfFaceName, "WingDings");
}

CGlyphButton::~CGlyphButton()
{
    m_font.DeleteObject();
}

// This runs as the window is being attached, the first moment at which the font and the caption
// have a window to go to.
void CGlyphButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    CreateGlyphFont();
    SetChar(m_nChar);
}

void CGlyphButton::SetGlyph(int nHeight, int nPointSize, int nWeight, LPCSTR lpszFaceName, int nChar)
{
    // Clearing the whole field supplies the terminator that strncpy leaves out when it copies the
    // full 31 bytes, and leaves an empty name for a null face.
    std::memset(m_lf.lfFaceName, 0, sizeof m_lf.lfFaceName);
    // A longer face is cut to the field, keeping its terminator.
    if (lpszFaceName)
        std::strncpy(m_lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    m_lf.lfHeight = nHeight;
    if (nPointSize != 0)
        m_lf.lfHeight = PointSizeToHeight(nPointSize);
    m_lf.lfWeight = nWeight;
    CreateGlyphFont();
    SetChar(nChar);
}

void CGlyphButton::SetChar(int nChar)
{
    m_nChar = nChar;
    const char szCaption[2] = {char(nChar & 0xFF), 0};
    SetWindowText(szCaption);
}

void CGlyphButton::CreateGlyphFont()
{
    // A CFont must be empty before a new font is created in it.
    if (m_font.GetSafeHandle())
        m_font.DeleteObject();
    m_lf.lfQuality = CLEARTYPE_QUALITY;
    m_font.CreateFontIndirect(&m_lf);
    SendMessage(WM_SETFONT, WPARAM(HFONT(m_font.GetSafeHandle())), TRUE);
}

int CGlyphButton::PointSizeToHeight(int nPointSize)
{
    HDC hDC = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    int nLogPixelsY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::DeleteDC(hDC);
    return PointSizeToHeight(nPointSize, nLogPixelsY);
}

int CGlyphButton::PointSizeToHeight(int nPointSize, int nLogPixelsY)
{
    // A point is 1/72 inch: 10 points at 96 pixels per inch is 13.33, rounded to 13 and returned
    // as -13.
    return -::MulDiv(nPointSize, nLogPixelsY, 72);
}
