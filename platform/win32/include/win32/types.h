#pragma once

// The Win32 base types, records and handle kinds that the rest of the program is written against.
// Handles are opaque values looked up in the layer's tables; nothing ever dereferences one.

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using CHAR = char;
using UCHAR = unsigned char;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using COLORREF = DWORD;

// Macros rather than constants: other C headers (glib among them) define them the same way.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t v) { return WORD((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(std::uintptr_t v) { return BYTE(v & 0xFF); }

struct RECT
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT
{
    LONG x;
    LONG y;
};
using LPPOINT = POINT*;

struct SIZE
{
    LONG cx;
    LONG cy;
};
using LPSIZE = SIZE*;

constexpr int LF_FACESIZE = 32;

// The 8-bit LOGFONT: five 32-bit fields, eight bytes, a 32-byte face name.
struct LOGFONTA
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;
static_assert(sizeof(LOGFONTA) == 60);

struct TEXTMETRICA
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;

#define ORVANE_DECLARE_HANDLE(name)                                                                          \
    struct name##__                                                                                          \
    {                                                                                                        \
        int unused;                                                                                          \
    };                                                                                                       \
    using name = name##__*

ORVANE_DECLARE_HANDLE(HWND);
ORVANE_DECLARE_HANDLE(HDC);
ORVANE_DECLARE_HANDLE(HBITMAP);
ORVANE_DECLARE_HANDLE(HFONT);
ORVANE_DECLARE_HANDLE(HBRUSH);
ORVANE_DECLARE_HANDLE(HPEN);
ORVANE_DECLARE_HANDLE(HRGN);
ORVANE_DECLARE_HANDLE(HICON);
ORVANE_DECLARE_HANDLE(HACCEL);
ORVANE_DECLARE_HANDLE(HMENU);
ORVANE_DECLARE_HANDLE(HKEY);
ORVANE_DECLARE_HANDLE(HINSTANCE);
using HGDIOBJ = void*;
using HCURSOR = HICON;
using HMODULE = HINSTANCE;
using HANDLE = void*;

#undef ORVANE_DECLARE_HANDLE

namespace win32 {

// Handle values are a table index and a generation, so a stale handle is told from a live one and a
// value is not handed out again soon. The kind tag keeps the tables' values apart.
enum class HandleKind : std::uint8_t
{
    Gdi = 1,
    Dc = 2,
    Window = 3,
    Cursor = 4,
    Accel = 5,
    Menu = 6,
    Key = 7,
    Module = 8,
};

constexpr std::uintptr_t MakeHandleValue(HandleKind kind, std::uint32_t index, std::uint32_t generation)
{
    return (std::uintptr_t(kind) << 56) | (std::uintptr_t(generation & 0xFFFFFF) << 32) | index;
}
constexpr HandleKind HandleKindOf(std::uintptr_t v) { return HandleKind(v >> 56); }
constexpr std::uint32_t HandleIndexOf(std::uintptr_t v) { return std::uint32_t(v & 0xFFFFFFFF); }
constexpr std::uint32_t HandleGenerationOf(std::uintptr_t v) { return std::uint32_t((v >> 32) & 0xFFFFFF); }

} // namespace win32
