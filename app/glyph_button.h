#pragma once

// CGlyphButton: a push button whose caption is one character in a font of the button's own (a
// symbol, or a large "+" or "-"). Drawing and behaviour stay the standard push button's. The button
// owns its font (deleted when replaced and when the button is destroyed); the window only borrows
// it through WM_SETFONT.

#include "afx/afxwin.h"

class CGlyphButton : public CButton
{
public:
    // "WingDings" at height -30 and character 180; no font and no window yet.
    CGlyphButton();
    ~CGlyphButton() override;

    // Replaces the font and the character at once. A point size other than 0 wins over nHeight; a
    // null face leaves the face to the font mapper. Needs the button's window.
    void SetGlyph(int nHeight, int nPointSize, int nWeight, LPCSTR lpszFaceName, int nChar);
    // The caption becomes the one byte nChar & 0xFF (empty for 0).
    void SetChar(int nChar);
    // (Re)creates the font from m_lf, always with ClearType quality, and hands it to the window.
    void CreateGlyphFont();
    // The LOGFONT height (negative: a character height) of nPointSize points on the display.
    static int PointSizeToHeight(int nPointSize);
    // The same at a given resolution in pixels per logical inch, rounded to the nearest pixel.
    static int PointSizeToHeight(int nPointSize, int nLogPixelsY);

    LOGFONTA m_lf;
    int m_nChar;
    CFont m_font;

protected:
    void PreSubclassWindow() override;
};
