#pragma once

// The drawing layer: device contexts, bitmaps, fonts, brushes and text, with the Win32 names and
// results. Drawing goes into images kept by the layer (bitmaps) or by windows (their surfaces, see
// win32/surface.h); this header knows nothing of windows beyond the HWND a DC belongs to.

#include "win32/types.h"

#include <string>
#include <string_view>

class QImage;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

// Brush and pen styles.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Pitch and family (LOGFONT lfPitchAndFamily).
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// GetPixel's answer outside the DC's clip.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// -1, a value no RGB colour has: a colour field holding it means "not chosen", which its owner
// reads as the system colour the field stands for (or, for a text background, as none).
constexpr COLORREF CLR_SYSTEM_DEFAULT = 0xFFFFFFFF;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct LOGBRUSH
{
    UINT lbStyle;
    COLORREF lbColor;
    std::uintptr_t lbHatch;
};

struct LOGPEN
{
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};

// GetCurrentObject kinds.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_DC = 3;
constexpr UINT OBJ_FONT = 6;
constexpr UINT OBJ_BITMAP = 7;
constexpr UINT OBJ_MEMDC = 10;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operation.
constexpr DWORD SRCCOPY = 0x00CC0020;

// GetClipBox results.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Font weights and text metric bits.
constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;
constexpr BYTE DEFAULT_CHARSET = 1;
// Font qualities: accepted and kept in the LOGFONT; Qt's own antialiasing decides the look.
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE ANSI_CHARSET = 0;

// DrawTextA formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// System colour indices.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_DESKTOP = COLOR_BACKGROUND;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_HOTLIGHT = 26;
constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
constexpr int COLOR_MENUHILIGHT = 29;
constexpr int COLOR_MENUBAR = 30;

// A memory DC starts with a 1 x 1 placeholder bitmap (which takes no drawing), SYSTEM_FONT,
// WHITE_BRUSH and BLACK_PEN selected, black text on white, OPAQUE.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
// An opaque black bitmap with the pixel format and device-pixel ratio of the DC's target; NULL for
// sizes of 0 or less or past 16384 per side.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy);
// Returns the object it replaced, NULL for a stale handle or a bitmap already selected elsewhere.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// FALSE for a stale handle and for an object still selected into a DC; stock objects stay and
// answer TRUE.
BOOL DeleteObject(HGDIOBJ h);
// A font gives its LOGFONTA, a bitmap a BITMAP (bmBits NULL), a brush a LOGBRUSH, a pen a LOGPEN;
// at most `c` bytes are copied; a NULL `pv` asks for the size. 0 for a stale handle.
int GetObjectA(HGDIOBJ h, int c, LPVOID pv);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);
HGDIOBJ GetStockObject(int i);
// SRCCOPY between any two DCs, in logical coordinates, clipped to both.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop);

HBRUSH CreateSolidBrush(COLORREF color);
// `hbr` may also be (HBRUSH)(COLOR_x + 1), the system colour's brush. A NULL brush answers 0.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr);

HPEN CreatePen(int style, int width, COLORREF color);
// Outlines with the pen (right and bottom exclusive) and fills the inside with the brush.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt);
// Draws from the current position up to, not including, (x, y), and moves there.
BOOL LineTo(HDC hdc, int x, int y);
// Returns the colour set, CLR_INVALID outside the clip.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT lppt);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// lfHeight < 0: the character (em) height in pixels; > 0: the cell height (the largest size whose
// cell is not taller); 0: a cell height of 16, the stock SYSTEM_FONT's. Faces are matched by the
// desktop's font configuration, with "MS Sans Serif", "MS Shell Dlg", "Arial" and "System" standing
// for Liberation Sans, "Times New Roman" for Liberation Serif, "Courier New" for Liberation Mono and
// "Comic Sans MS" for Comic Neue. The bitmap dialog face ("MS Sans Serif", "MS Shell Dlg") keeps
// its own cell (13 pixels for an em of 11) with Liberation Sans drawn a tenth smaller, as wide as
// its glyphs were. An empty face is Arial's stand-in (serif or monospace when
// lfPitchAndFamily asks for FF_ROMAN or FIXED_PITCH). Text is not kerned, as in GDI.
HFONT CreateFontIndirectA(const LOGFONTA* lplf);
// `c` bytes as win32/text.h reads them; cx is the advance width, cy the cell height.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl);
// tmPitchAndFamily has TMPF_TRUETYPE and TMPF_VECTOR for outline faces and, as in Win32, the
// inverted TMPF_FIXED_PITCH bit set for faces that are NOT fixed pitch.
BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* lptm);
// With DT_SINGLELINE one line, else one line per line break and, with DT_WORDBREAK, lines broken
// between words to fit the width. DT_LEFT / DT_CENTER / DT_RIGHT, DT_VCENTER and DT_BOTTOM (single
// line only), DT_NOPREFIX (without it "&&" is '&' and "&x" an underlined x), DT_CALCRECT (draws
// nothing, sets right and bottom), DT_END_ELLIPSIS (the line ends in "…" to fit the width, or
// shows no text when not even that fits), DT_NOCLIP; the DC's text colour, and in OPAQUE mode the
// text's cell box filled with the background colour. Returns the text's height, or with DT_VCENTER
// or DT_BOTTOM the offset from the rectangle's top to the bottom of the line, as Win32 does; 0 on
// failure. `cchText` -1 reads up to the NUL.
int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
// LOGPIXELSX/Y: the primary screen's logical DPI.
int GetDeviceCaps(HDC hdc, int index);

// The window of a DC made for a window; NULL for memory DCs and stale handles.
HWND WindowFromDC(HDC hdc);
// The drawable area in logical coordinates: NULLREGION when it is empty, SIMPLEREGION otherwise,
// RGN_ERROR for a stale handle.
int GetClipBox(HDC hdc, LPRECT lprect);

// From the application's palette where it has the colour, else the classic Windows scheme; a
// palette change shows at the next call.
DWORD GetSysColor(int nIndex);

// Rectangle helpers.
BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL CopyRect(LPRECT lprcDst, const RECT* lprcSrc);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL IsRectEmpty(const RECT* lprc);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);

// nNumber * nNumerator / nDenominator in 64 bits, rounded half away from zero; -1 when the
// denominator is 0 or the result does not fit.
int MulDiv(int nNumber, int nNumerator, int nDenominator);

namespace win32 {

// Live objects the program created and has not released, for leak checks. Stock objects are not counted.
struct GdiCounts
{
    int objects = 0; // bitmaps, fonts, brushes, pens
    int dcs = 0;     // memory DCs and window DCs not yet released or deleted
};
GdiCounts LiveGdiCounts();

// The brush of a system colour (GetSysColorBrush builds on it): one per COLOR_ index, kept for the
// process like a stock object, painting in the scheme's current colour. NULL for a bad index.
HBRUSH SystemColorBrush(int index);

// Drawings kept whole for their next exact repeat, within the text engine's bounds. A caller that
// composes an area in a memory DC and copies it out in one piece gives a key that holds every
// input of its pixels and of `note` (what it reports about them); the layer adds the bitmap's
// format and ratio. ShowKeptDrawing copies the pixels kept under the key to (x, y) of `hdc` (cx
// by cy), as BitBlt from a memory DC holding them would, and gives their note; false, with
// nothing drawn, when none are kept (the miss is noted). KeepDrawing keeps the pixels of
// `memoryDc`'s bitmap and `note` under the key when its miss was a repeat of one of the last few.
// Neither acts while a DrawRecorder is set: a recorder hears every call of a drawing.
bool ShowKeptDrawing(HDC hdc, int x, int y, int cx, int cy, std::string_view key, std::string* note);
void KeepDrawing(HDC memoryDc, std::string_view key, std::string_view note);

// Every system colour at once, as GetSysColor gives each: for a caller that keys on them.
void GetSysColors(COLORREF (&colors)[COLOR_MENUBAR + 1]);

// The image a DC draws into (a memory DC's bitmap, a window DC's surface), for tests and tools
// that read pixels; nullptr when it has none. Valid until the DC draws or changes its bitmap.
QImage* DcImage(HDC hdc);

} // namespace win32
