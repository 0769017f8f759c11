#pragma once

// How the program's 8-bit strings read as characters. Bytes are UTF-8 (the ANSI code page of a
// Linux desktop); a byte that is not part of a valid UTF-8 sequence reads as its code page 1252
// character, which is how the renderer's entity characters show.

#include <QString>
#include <string>

namespace win32 {

QString DecodeAnsi(const char* bytes, int length);
inline QString DecodeAnsi(const std::string& s) { return DecodeAnsi(s.data(), int(s.size())); }

// The UI's text as the program's bytes (UTF-8).
std::string EncodeAnsi(const QString& text);

// The length of the longest prefix of `bytes` (at most `limit` bytes) that does not split a UTF-8
// sequence. Bytes outside valid sequences count as one character each.
int CharBoundary(const char* bytes, int length, int limit);

} // namespace win32
