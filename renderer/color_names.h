#pragma once

// Colour strings as FONT attributes write them: a name (140 web colours, 39 system colours), "#RRGGBB",
// or a decimal triple "R,G,B". Whatever cannot be read is black; there is no error.

#include "win32/types.h"

// A colour as stored: a COLORREF, or SYSTEM_COLOR_FLAG | a COLOR_ index, resolved when read out.
struct NAMED_COLOR
{
    DWORD dwValue;
    const char* pszName;
};

constexpr DWORD SYSTEM_COLOR_FLAG = 0x80000000;

// Rows 0..139 the web colours, 140..178 the system colours, each group alphabetical ignoring case.
extern const NAMED_COLOR g_aNamedColors[];
extern const int g_nNamedColors; // 179

class CColorNames
{
public:
    explicit CColorNames(const char* pszColor);
    virtual ~CColorNames();

    // Sets m_dwColor from the string; the object keeps no pointer to it.
    void ParseColor(const char* pszColor);

    // The colour ready for drawing: a system colour is asked of GetSysColor anew on every call.
    COLORREF GetRGB() const;

    DWORD m_dwColor = 0; // 0 (black) whenever the string could not be read
};
