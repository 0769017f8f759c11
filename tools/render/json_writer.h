#pragma once

// The JSON the tool prints: the record's outputs (--json) and one line per painted run (--trace).

#include "win32/types.h"

#include <string>

class QString;
struct MARKUP_DRAW_PARAMS;

// A JSON string of raw bytes: printable ASCII as it is, '"' and '\' escaped, every other byte as
// \u00XX, so a link target shows exactly the bytes the record holds (marker pairs included).
void AppendJsonBytes(std::string& out, const char* bytes, std::size_t length);

// A JSON string of characters, written as UTF-8; '"', '\' and control characters are escaped.
void AppendJsonText(std::string& out, const QString& text);

// {"hasLink":0,"linkHot":0,"url":null,"rectLink":[l,t,r,b],"rightX":n}
std::string RecordJson(const MARKUP_DRAW_PARAMS& params);

// "#RRGGBB", red first.
std::string HexColour(COLORREF colour);

// [l,t,r,b]
void AppendJsonRect(std::string& out, const RECT& rect);
