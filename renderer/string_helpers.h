#pragma once

// 8-bit string helpers: a case-insensitive search, a case-insensitive replace-all and a heap copy.
// Case is ignored as the runtime's _mbsnbicmp ignores it (see win32/crt.h).

// The first place in `pszString` at which the bytes of `pszFind` follow, compared without regard to
// case; NULL when there is none or `pszString` is NULL; `pszString` itself when `pszFind` is NULL or
// empty. A match needs strlen(pszFind) bytes before the terminating NUL.
const char* FindNoCase(const char* pszString, const char* pszFind);
char* FindNoCase(char* pszString, const char* pszFind);

// Replaces every occurrence of `pszFind` (found as FindNoCase finds them, never overlapping) by
// `pszReplace`, writes the result with its NUL to `pszOut` (when not NULL; the caller provides the
// room) and returns its length. Returns 0 and leaves `pszOut` untouched when nothing was replaced,
// and when any argument is NULL or `pszString` or `pszFind` is empty.
int ReplaceAllNoCase(const char* pszString, const char* pszFind, const char* pszReplace, char* pszOut);

// A heap copy of `pszSource` followed by at least 16 zero bytes; NULL for NULL. The caller owns it
// and releases it with free().
char* DupString(const char* pszSource);
