#pragma once

// Reading UTF-8 one character at a time, shared by the encoding and the multibyte string functions.

#include <cstddef>

namespace win32::detail {

// The length (2..4) of the valid UTF-8 sequence that starts at `s` and lies within `avail` bytes,
// with its code point in `cp`; 0 when there is none (an ASCII byte, a stray byte, an overlong form,
// a surrogate, a value past U+10FFFF, or a sequence cut by `avail`).
inline int DecodeUtf8Sequence(const unsigned char* s, std::size_t avail, char32_t& cp)
{
    unsigned char b0 = s[0];
    int len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (avail < std::size_t(len))
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The length of the sequence at `s` (with `avail` bytes readable) as a whole, including its
// continuation bytes even when the sequence runs past `avail`; 0 when `s` does not start a valid
// sequence. A copy limited to `avail` bytes uses it to see whether it would cut a character.
inline int Utf8SequenceLengthUnbounded(const unsigned char* s, char32_t& cp)
{
    // Continuation bytes are never 0, so reading stops at a terminating NUL.
    return DecodeUtf8Sequence(s, 4, cp);
}

} // namespace win32::detail
