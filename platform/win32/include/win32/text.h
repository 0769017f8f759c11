#pragma once

// How the program's 8-bit strings read as characters. Bytes are UTF-8 (the ANSI code page of a
// Linux desktop); a byte that is not part of a valid UTF-8 sequence reads as its code page 1252
// character, which is how the renderer's entity characters show.

#include <QString>
#include <string>

namespace win32 {

// `length` bytes; a negative length reads up to the terminating NUL.
QString DecodeAnsi(const char* bytes, int length);
inline QString DecodeAnsi(const std::string& s)
{
    return DecodeAnsi(s.data(), int(s.size()));
}

// The UI's text as the program's bytes (UTF-8).
std::string EncodeAnsi(const QString& text);

// The length of the longest prefix of `bytes` (at most `limit` bytes) that does not split a UTF-8
// sequence. Bytes outside valid sequences count as one character each.
int CharBoundary(const char* bytes, int length, int limit);

// The character a byte stands for in code page 1252 (the bytes of the renderer's entity table).
// The five bytes that code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as U+0081 and
// so on, as Windows reads them.
char32_t Cp1252ToUnicode(unsigned char byte);

// Writes the UTF-8 form of `cp` (1 to 4 bytes) to `out` and returns the number of bytes written.
// A surrogate or a value past U+10FFFF is written as U+FFFD.
int EncodeUtf8(char32_t cp, char* out);

} // namespace win32
