#pragma once

// The named character entities of the markup. Before the text is scanned, each entity is replaced
// by a marker pair (the byte 0x01 and the entity's code), which holds none of the bytes the tag
// scanner acts on; each drawn run turns its marker pairs back into characters.

#include "win32/types.h"

struct MARKUP_ENTITY
{
    const char* pszName; // as written in the markup, with its '&' and ';'
    BYTE cCode;          // assigned by InitEntityCodes: the row's position + 2
    BYTE cChar;          // the character, as a code page 1252 byte
};

// 24 rows in alphabetical order, then an end row whose pszName is NULL. Process-wide; the codes are
// filled in place by InitEntityCodes.
extern MARKUP_ENTITY g_aEntities[];

constexpr BYTE ENTITY_MARKER = 0x01;

// Gives every row its code (position + 2, so 2..25). Running it again writes the same values.
void InitEntityCodes();

// Replaces every entity in `pszText` (in place; the text only gets shorter) by its marker pair,
// row by row in table order, so "&amp;lt;" ends as the pair of "&amp;" followed by "lt;".
void ReplaceEntities(char* pszText);

// The cChar of the row with code `cCode`; a space when no row has it.
BYTE GetEntityChar(BYTE cCode);

// Turns the marker pairs within the first `nLen` bytes of the NUL-terminated `pszRun` back into
// characters, in place, and ends the result with a NUL. Each character is written in UTF-8 (1 to 3
// bytes for a 2-byte pair), so that it reads as itself whatever stands beside it. The result can
// therefore grow by up to one byte per pair: the buffer must hold strlen(pszRun) + strlen(pszRun) / 2
// + 1 bytes, and nothing beyond that is written. A pair whose marker lies within nLen is taken whole;
// a marker with no code after it is dropped. Nothing changes when `pszRun` is NULL or holds no marker.
void ExpandEntityCodes(char* pszRun, int nLen);
